/*
 * Turns a finished shape PCA run into grids of numbers, a scatter of the scores and a scree plot.
 * The result is only read, and the scores are worked out from it again for each table or plot, so
 * a change of the eigenvalue scale needs no new run. Rows, columns and components count from 1 as
 * in the result, which leaves row 0 and column 0 of each grid to the headings.
 */
#include "shapepcaviews.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <algorithm>

#include <analyses/ordination/pcaplots.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

namespace vemra {

namespace {

QString shapenumber(double x, int precision, QChar separator) {
  return ismissing(x) ? QStringLiteral("?") : generalfloattext(x, precision, 2, separator);
}

// Empties g to rows + 1 rows and a column per component, headed "PC c".
void shapecomponentgrid(Tgrid& g, std::int32_t numcomp, std::int32_t rows) {
  g.setcolcount(numcomp + 1);
  g.setrowcount(rows + 1);
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  for (std::int32_t c = 1; c <= numcomp; ++c) g.setcell(c, 0, QStringLiteral("PC %1").arg(c));
}

}  // namespace

void fillshapesummary(Tgrid& g, const Tshapepcaresult& r) {
  const TarrayD pct = shapepercent(r);
  const QChar separator = decimalseparator();
  g.beginupdate();
  g.setcolcount(r.bootn > 0 ? 5 : 3);
  g.setrowcount(r.numcomp + 1);
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  const QStringList header = {"PC", "Eigenvalue", "% variance", "Eig 2.5%", "Eig 97.5%"};
  // The grid's width bounds the loop, not the list: without a bootstrap the last two of the five
  // headings go unused.
  for (std::int32_t k = 0; k < g.colcount(); ++k) g.setcell(k, 0, header[k]);
  for (std::int32_t c = 1; c <= r.numcomp; ++c) {
    g.setcell(0, c, QString::number(c));
    // d is in the squared unit of the decomposition, so it is brought back to the data's own scale
    // here. The percentages need no such step, since the unit cancels in the ratio.
    g.setcell(1, c, shapenumber(owneigenvalue(r.d[c], r.unitexponent), 6, separator));
    g.setcell(2, c, shapenumber(pct[c], 5, separator));
    // bootn is tested first, so that the limits are not read when there was no bootstrap. A
    // missing lower limit leaves both cells empty; when only the upper one is missing, as after a
    // single replicate, it shows as a question mark.
    if (r.bootn == 0 || ismissing(r.booteiglo[c])) continue;
    g.setcell(3, c, shapenumber(r.booteiglo[c], 5, separator));
    g.setcell(4, c, shapenumber(r.booteighi[c], 5, separator));
  }
  g.endupdate();
}

void fillshapescores(Tgrid& g, const Tshapepcaresult& r, const QStringList& rownames, bool eigenvaluescale,
                     QChar separator) {
  g.beginupdate();
  shapecomponentgrid(g, r.numcomp, r.M);
  for (std::int32_t i = 1; i <= r.M; ++i) {
    // value() gives an empty name where the list is shorter than the rows, instead of reading past
    // its end.
    g.setcell(0, i, rownames.value(i - 1));
    for (std::int32_t c = 1; c <= r.numcomp; ++c) g.setcell(c, i, shapenumber(shapescore(r, i, c, eigenvaluescale), 5, separator));
  }
  g.endupdate();
}

void fillshapeloadings(Tgrid& g, const Tshapepcaresult& r, const QStringList& colnames, QChar separator) {
  g.beginupdate();
  shapecomponentgrid(g, r.numcomp, r.N);
  for (std::int32_t j = 1; j <= r.N; ++j) {
    g.setcell(0, j, colnames.value(j - 1));
    // These are the unit eigenvectors themselves, without shapeloadingfactor, so the eigenvalue
    // scale does not alter this table.
    for (std::int32_t c = 1; c <= r.numcomp; ++c) g.setcell(c, j, shapenumber(r.V[j][c], 5, separator));
  }
  g.endupdate();
}

QStringList shapecomponentitems(const Tshapepcaresult& r, std::int32_t most) {
  QStringList items;
  // The item at position k of the list, counted from 0, stands for component k + 1.
  for (std::int32_t c = 1; c <= std::min(r.listed, most); ++c) items << QStringLiteral("PC %1").arg(c);
  return items;
}

void shapescatterplot(grcontext& g, const Tshapepcaresult& r, const Tmyarray& data, const Tshapescatter& o) {
  cleargraph(g);
  updatescale(g);
  g.legend = o.overlays.grouplegend;
  g.xlabeltext = QStringLiteral("Component ") + QString::number(o.a);
  g.ylabeltext = QStringLiteral("Component ") + QString::number(o.b);
  const double fa = shapescorefactor(r, o.a, o.eigenvaluescale), fb = shapescorefactor(r, o.b, o.eigenvaluescale);
  const TarrayD x = shapescores(r, o.a, o.eigenvaluescale), y = shapescores(r, o.b, o.eigenvaluescale);
  plotordinationrows(g, x, y, data, r.distmat, o.overlays, [&] {
    if (!o.biplot) return;
    // Scaled by the range of the vertical scores alone.
    const auto [ymin, ymax] = std::minmax_element(y.begin() + 1, y.end());
    // With vertical scores from -2 to 3, k is 3.5, and a loading of 0.4 with factor 1 ends at 1.4.
    const double k = 0.7 * (*ymax - *ymin);
    TarrayD vx(r.N + 1), vy(r.N + 1);
    for (std::int32_t j = 1; j <= r.N; ++j) {
      vx[j] = k * fa * r.V[j][o.a];
      vy[j] = k * fb * r.V[j][o.b];
    }
    plotordinationvectors(g, vx, vy, data.colnames, 0xFF008000u, 0xFF0000FFu);
  });
  // Comes after the points and vectors have been added and before the graph is drawn.
  autoscale(g, true, true);
  plot(g);
}

void shapescreeplot(grcontext& g, const Tshapepcaresult& r, bool brokenstick) {
  Tscreeoptions o;
  o.brokenstick = brokenstick;
  o.brokenstickdash = TStrokeDash::DashDot;
  if (r.bootn > 0)
    percentscreeplot(g, shapepercent(r), r.booteiglo, r.booteighi, o);
  else
    percentscreeplot(g, shapepercent(r), TarrayD(), TarrayD(), o);
}

QWidget* shapescreepage(QWidget* owner, TpaintBox*& box, QCheckBox*& brokenstick) {
  box = plotpaintbox(owner, QSize(480, 414));
  box->panzoom = false;
  QVBoxLayout* c;
  QWidget* page = plotpage(box, c);
  brokenstick = addcheck(c, "Broken stick");
  setdisplayonly({brokenstick});
  c->addStretch();
  return page;
}

}  // namespace vemra
