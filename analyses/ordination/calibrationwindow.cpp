/*
 * Builds and fills the window parts shared by the calibration methods. A selection is fetched and
 * checked before it reaches the caller, and a refusal is shown and closes the window. The frame
 * puts a plot page with its error labels beside three grids, and ties the overlay boxes to the
 * caller's replot function. The remaining functions fill or empty these parts from arrays that
 * count from 1, while grid header rows and name lists count from 0.
 */
#include "calibrationwindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "reconstructionplot.h"

namespace vemra {

// The caller's split is written only on acceptance, so after a null result it still describes the
// earlier selection.
TmyarrayP fetchcalibration(Tcalibrationkind kind, Tcalibrationsplit& split, QWidget& window) {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return nullptr;
  const bool weighted = kind == Tcalibrationkind::weightedaveraging;
  // Weighted averaging accepts a selection without downcore rows, and split.nodowncore then lets
  // warnnodowncore tell the user. For the other kinds the same case is a refusal.
  Tcalibrationsplit s = splitcalibration(*fresh, !weighted);
  // Runs only after the split is accepted, as the totals are taken over its nmod modern rows.
  if (s.refusal.isEmpty() && weighted) s.refusal = calibrationtotalrefusal(*fresh, s.nmod);
  if (!s.refusal.isEmpty()) {
    refusecalibration(s.refusal, window);
    return nullptr;
  }
  split = s;
  return fresh;
}

void refusecalibration(const QString& refusal, QWidget& window) {
  dialogs().showerror(refusal);
  window.close();
}

void warnnodowncore(const Tcalibrationsplit& split) {
  if (split.nodowncore) dialogs().showwarning(QStringLiteral("No downcore samples specified"));
}

Tcalibrationplotpage calibrationplotpage(QWidget* owner) {
  Tcalibrationplotpage p;
  p.box = plotpaintbox(owner, QSize(469, 416));
  p.box->panzoom = false;
  p.page = plotpage(p.box, p.column);
  p.overlays = addoverlaychecks(p.column, {Toverlaybox::rowlabels, Toverlaybox::ellipses, Toverlaybox::hulls});
  p.r2Label = addvaluerow(p.column, QStringLiteral("R2:"));
  return p;
}

bool calibrationplot(Tcalibrationplotpage& tab, grcontextP& grc, QWidget* owner, const std::function<void()>& rebuild,
                     const Tmyarray& data, const TarrayD& observed, const TarrayD& estimated,
                     const std::function<QString(double)>& format) {
  double r = 0;
  if (!plotreconstruction(grc, *tab.box, owner, rebuild, data, observed, estimated, overlayoptions(tab.overlays), r)) {
    // Without a plot the label is emptied, so that the R2 of an earlier plot does not stay beside
    // it.
    tab.r2Label->clear();
    return false;
  }
  tab.r2Label->setText(format(r * r));
  return true;
}

Tcalibrationframe calibrationframe(QWidget* window, const QList<QWidget*>& controls, const QString& helppage,
                                   const grcontextP& graph, const std::function<void()>& replot) {
  Tcalibrationframe f;
  f.results = new Tresultarea(window);
  f.plottab = calibrationplotpage(window);
  QVBoxLayout* c = f.plottab.column;
  // Inserting at 0, 1, 2 and so on keeps the caller's order and pushes the overlay boxes and the
  // R2 row below the controls. The RMSE and RMSEP rows are appended at the end.
  for (int i = 0; i < controls.size(); ++i) c->insertWidget(i, controls[i]);
  f.rmseLabel = addvaluerow(c, QStringLiteral("RMSE:"));
  f.rmsepLabel = addvaluerow(c, QStringLiteral("RMSEP:"));
  c->addStretch();
  TpaintBox* box = f.plottab.box;
  // The bitmap is looked up when the function is called, not now, so it is the one the box holds
  // at that time.
  f.results->addpage(f.plottab.page, QStringLiteral("Plot"), [box] { return box->bitmap; });
  f.optimaGrid = f.results->addgrid(QStringLiteral("Optima"));
  f.reconGrid = f.results->addgrid(QStringLiteral("Reconstructions"));
  f.crossvalGrid = f.results->addgrid(QStringLiteral("Cross validation"));

  f.buttons = new Tstandardbuttons(window, f.results, helppage);
  f.buttons->setgraphsettings(graphsettings(graph));
  f.busy = new Tbusystate(window, QList<QWidget*>{f.buttons->closeButton} + controls);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(f.results, 1);
  layout->addLayout(buttonrow(f.buttons, f.busy));
  // The pointer is copied for the lambdas because f is a local that is returned by value; a
  // reference to it would dangle when a box is toggled later.
  Tbusystate* busy = f.busy;
  for (QCheckBox* box : f.plottab.overlays.all())
    QObject::connect(box, &QCheckBox::toggled, window, [busy, replot] { busy->whenidle(replot); });
  return f;
}

// Each grid keeps its columns and one empty header row, so the fill functions set the sizes again.
void clearcalibration(Tcalibrationframe& frame) {
  for (QLabel* label : {frame.rmseLabel, frame.rmsepLabel, frame.plottab.r2Label}) label->clear();
  for (Tgrid* grid : {frame.optimaGrid, frame.reconGrid, frame.crossvalGrid}) {
    grid->beginupdate();
    grid->clearcells(0, 0, grid->colcount() - 1, grid->rowcount() - 1);
    grid->setrowcount(1);
    grid->endupdate();
  }
  frame.plottab.box->blank();
}

// Infinite and NaN results get the same "?" as a missing estimate, so a failed fit never shows as
// a number.
QString calibrationvalue(double value, int precision, int digits) {
  return ismissing(value) || !std::isfinite(value) ? QStringLiteral("?") : myfloat(value, precision, digits);
}

void fillcalibrationrecon(Tgrid& g, const Tmyarray& data, std::int32_t nmod, std::int32_t npal,
                          const TarrayD& estimates, bool bootstrap) {
  const int cols = bootstrap ? 3 : 2;
  g.beginupdate();
  g.setcolcount(cols);
  g.setrowcount(npal + 1);
  // Old text is wiped first because a shorter or narrower result may follow another one. The cells
  // under the bootstrap caption stay empty here.
  g.clearcells(0, 0, cols - 1, npal);
  g.setcell(0, 0, QStringLiteral("Sample"));
  g.setcell(1, 0, data.colnames.value(0));
  if (bootstrap) {
    g.setcell(2, 0, QStringLiteral("Bootstrap RMSEP"));
    g.setcolwidth(2, 130);  // the caption shows whole
  }
  for (std::int32_t j = 1; j <= npal; ++j) {
    // Downcore row j is data row nmod + j: with nmod = 20 the first has name index 20. The
    // estimates count downcore rows only, so they are read at j.
    g.setcell(0, j, data.rownames.value(nmod + j - 1));
    g.setcell(1, j, calibrationvalue(estimates[j], 4, 2));
  }
  g.endupdate();
}

void fillcalibrationcrossval(Tgrid& g, const Tmyarray& data, std::int32_t nmod, const TarrayD& observed,
                             const TarrayD& estimates) {
  g.beginupdate();
  g.setcolcount(4);
  g.setrowcount(nmod + 1);
  g.clearcells(0, 0, 3, nmod);
  g.setcell(1, 0, data.colnames.value(0));
  g.setcell(2, 0, QStringLiteral("Reconstructed"));
  g.setcell(3, 0, QStringLiteral("Residual"));
  // A residual within rounding of the observed values' magnitude is 0, as
  // calibrationrms takes it: an estimate that reproduces its observed value.
  const double magnitude = largestpresent(observed, nmod);
  for (std::int32_t i = 1; i <= nmod; ++i) {
    g.setcell(0, i, data.rownames.value(i - 1));
    g.setcell(1, i, myfloat(observed[i], 5, 2));
    g.setcell(2, i, calibrationvalue(estimates[i], 5, 2));
    // The missing test looks at the estimate before the subtraction, since the difference would no
    // longer carry the missing marker and would appear as a large residual. The sign is estimate
    // minus observed: 12 against 10 gives 2.
    g.setcell(3, i, ismissing(estimates[i]) ? QStringLiteral("?")
                                            : calibrationvalue(withoutresidue(estimates[i] - observed[i], magnitude), 5, 2));
  }
  g.endupdate();
}

}  // namespace vemra
