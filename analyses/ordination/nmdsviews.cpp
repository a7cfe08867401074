// The non-metric scaling window's displays: the scatter plot, the Shepard
// plot with its labels and the persona's verdict, the scores and the
// group spread.

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QCheckBox>

#include <algorithm>
#include <cmath>

#include <kit/document.h>
#include <kit/persona.h>
#include <graph/builders.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/statbuilders.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>

#include "nmdsUnit.h"

namespace vemra {

namespace {

// Up to this many pairs the Shepard plot shows each as a dot (63 rows give
// 1953); beyond, the dots would run together into a solid block and the plot
// shows their density in shepardcells x shepardcells cells instead.
constexpr std::int64_t shepardlargestdots = 2000;
constexpr int shepardcells = 100;

QString nmdsnumber(double x, int precision) { return myfloat(x, precision, 2); }

// The score vectors of the result, axes 1..dims.
const TarrayD& nmdsaxis(const Tnmdsresult& r, std::int32_t a) {
  // Every a other than 1 and 2 gives the third vector, so callers keep a within 1..dims.
  return a == 1 ? r.vec1 : a == 2 ? r.vec2 : r.vec3;
}
const TarrayD& nmdsenvaxis(const Tnmdsresult& r, std::int32_t a) {
  return a == 1 ? r.envcorr1 : a == 2 ? r.envcorr2 : r.envcorr3;
}

}  // namespace

// The limits are tested from the top down and are exclusive: a stress of exactly 0.2 reads "OK but
// not great", and exactly 0.1 "almost ideal".
QString nmdsnote(double stress) {
  QString s = QStringLiteral("<i>Oltra says:</i> The stress value is ") + nmdsnumber(stress, 4) + QStringLiteral(". ");
  if (stress > 0.2)
    s += QStringLiteral("This is bad. The NMDS distances ") +
         QStringLiteral("do not reflect well the original distances, and the Shepard plot is very scattered.");
  else if (stress > 0.15)
    s += QStringLiteral("This is OK but not great. The NMDS distances ") +
         QStringLiteral("partly reflect the original distances, and the Shepard plot is somewhat scattered.");
  else if (stress > 0.1)
    s += QStringLiteral("This is good. The NMDS distances ") +
         QStringLiteral("reflect the original distances quite well, and the Shepard plot is not very scattered.");
  else
    s += QStringLiteral("This is almost ideal. The NMDS distances ") +
         QStringLiteral("reflect the original distances almost perfectly, and the Shepard plot shows very little scatter.");
  return s;
}

void TnmdsForm::plotplot() {
  if (!grc) {
    // Made once and kept; later drawings clear the same context and fill it again. The callback
    // lets the graph ask for a fresh drawing.
    grc = newboxgraph(*scatterBox, this, [this] { plotplot(); });
    grc->axes = true;
  }
  grcontext& g = *grc;
  cleargraph(g);
  // "2+3" counts only for a three-dimensional result; otherwise axis 3 would be read where there
  // is none.
  const bool ax23 = computed && result.dims == 3 && ax23Radio->isChecked();
  const std::int32_t a = ax23 ? 2 : 1, b = a + 1;
  g.xlabeltext = QStringLiteral("Coordinate %1").arg(a);
  g.ylabeltext = QStringLiteral("Coordinate %1").arg(b);
  updatescale(g);
  g.legend = overlays.grouplegend->isChecked();
  // The cleared plot still has to be repainted, but arr and result may not be read.
  if (!computed) {
    scatterBox->update();
    return;
  }
  const TarrayD& x = nmdsaxis(result, a);
  const TarrayD& y = nmdsaxis(result, b);
  plotordinationrows(g, x, y, *arr, result.carr, overlayoptions(overlays, Toverlayorder::ellipsesfirst));

  if (result.envn > 0) {
    // The vectors are sized to the plot: s is 0.7 of the range of the vertical scores. With y from
    // -0.5 to 1.5, s is 1.4 and a value of 0.5 is drawn as 0.7. One factor serves both
    // coordinates, so the directions are kept.
    double L = y[1], H = y[1];
    for (std::int32_t i = 2; i <= result.M; ++i) {
      L = std::min(L, y[i]);
      H = std::max(H, y[i]);
    }
    const double s = 0.7 * (H - L);
    TarrayD ex(result.envn + 1), ey(result.envn + 1);
    for (std::int32_t e = 1; e <= result.envn; ++e) {
      ex[e] = s * nmdsenvaxis(result, a)[e];
      ey[e] = s * nmdsenvaxis(result, b)[e];
    }
    // The environmental columns come first in the selection, so the full list of names already
    // starts with theirs.
    plotordinationvectors(g, ex, ey, arr->colnames, claGreen);
  }
  if (speciesCheck->isChecked()) {
    TarrayD cx(result.P + 1), cy(result.P + 1);
    for (std::int32_t j = 1; j <= result.P; ++j) {
      cx[j] = result.colscores[j][a];
      cy[j] = result.colscores[j][b];
    }
    plotxy(g, cx, cy, claPurple, false);
    // Names count from 0 and begin with the environmental ones: with envn 2, column score 1 takes
    // entry 2, the third name.
    for (std::int32_t j = 1; j <= result.P; ++j)
      addtext(g, cx[j], cy[j], 1, claPurple, arr->colnames.value(result.envn + j - 1), true);
  }
  // Scaled after everything is added, so that vectors and column scores count towards the axes
  // too.
  autoscale(g, true, true);
  plot(g);
  scatterBox->update();
}

void TnmdsForm::plotshepard() {
  if (!grc2) {
    grc2 = newboxgraph(*shepardBox, this, [this] { plotshepard(); });
    grc2->axes = true;
    grc2->xlabeltext = QStringLiteral("Target rank");
    grc2->ylabeltext = QStringLiteral("Obtained rank");
  }
  grcontext& g = *grc2;
  cleargraph(g);
  const bool threed = result.dims == 3;
  stressLabel->setText(computed ? nmdsnumber(result.beststress, 4) : QString());
  // An R² can be missing even in a successful result.
  const auto r2 = [](double x) { return ismissing(x) ? QStringLiteral("N/A") : nmdsnumber(x, 4); };
  R2Label1->setText(computed ? r2(result.ax1r2) : QString());
  R2Label2->setText(computed ? r2(result.ax2r2) : QString());
  R2Label3->setText(computed && threed ? r2(result.ax3r2) : QString());
  R2Label3->setVisible(threed);
  axis3Label->setVisible(threed);
  updatescale(g);
  // The context outlives each drawing, so a density plot drawn before may have left the colour
  // scale on.
  g.colorscale = false;
  if (computed) {
    // Element 0 is unused, so the number of pairs is one less than the length; 64 rows give 2016
    // pairs and already go to the density plot.
    if (result.shepvec1.length() - 1 <= shepardlargestdots) {
      plotxy(g, result.shepvec1, result.shepvec2, claBlack, false);
    } else {
      g.colorscale = true;
      g.colorscaletitle = QStringLiteral("Pairs");
      g.colorscalemin = 0;
      g.colorscalemax = plotdensity(g, result.shepvec1, result.shepvec2, shepardcells);
    }
    autoscale(g, false, false);
    // Without a result the previous note is left in place; execute has disabled it.
    persona->setnote(nmdsnote(result.beststress));
  }
  plot(g);
  shepardBox->update();
}

void TnmdsForm::fillscores() {
  Tgrid& g = *scoresGrid;
  g.beginupdate();
  // Without a result the table shows the headings of two axes and no rows.
  const std::int32_t dims = computed ? result.dims : 2;
  g.setcolcount(dims + 1);
  const std::int32_t choice = dataCombo->currentIndex();
  // The choice sets both the row count here and the source of names and values below; the three
  // must agree on the order of the entries in dataCombo.
  const std::int32_t rows = !computed ? 0 : choice == 0 ? result.M : choice == 1 ? result.P : result.envn;
  g.setrowcount(rows + 1);
  // Another choice or a smaller result may leave old values in the cells.
  g.clearcells(0, 0, dims, rows);
  g.setcell(0, 0, QStringLiteral("Name"));
  for (std::int32_t a = 1; a <= dims; ++a) g.setcell(a, 0, QStringLiteral("Axis %1").arg(a));
  for (std::int32_t i = 1; i <= rows; ++i) {
    // With envn 2, the first column score is named by entry 2 of colnames and the first
    // environmental variable by entry 0.
    const QString name = choice == 0   ? arr->rownames.value(i - 1)
                         : choice == 1 ? arr->colnames.value(result.envn + i - 1)
                                       : arr->colnames.value(i - 1);
    g.setcell(0, i, name);
    for (std::int32_t a = 1; a <= dims; ++a) {
      const double v = choice == 0 ? nmdsaxis(result, a)[i] : choice == 1 ? result.colscores[i][a]
                                                                           : nmdsenvaxis(result, a)[i];
      g.setcell(a, i, nmdsnumber(v, 5));
    }
  }
  g.endupdate();
}

// One column per group of the first group column: each row's distance from
// its group's centroid, in row order.
void TnmdsForm::fillvariance() {
  Tgrid& g = *varianceGrid;
  g.beginupdate();
  // Without a result G and M are 0, so the loops below do nothing and the groups are not read.
  const std::int32_t G = computed ? arr->numgroups1 : 0;
  const std::int32_t M = computed ? result.M : 0;
  // Rows per group, with index 0 unused; the largest group sets the height of the table.
  std::vector<std::int32_t> size(G + 1, 0);
  for (std::int32_t i = 1; i <= M; ++i)
    if (arr->group1nums[i] >= 1 && arr->group1nums[i] <= G) ++size[arr->group1nums[i]];
  // Without groups the range is empty and has no largest element to read.
  const std::int32_t largest = G > 0 ? *std::max_element(size.begin() + 1, size.end()) : 0;
  const TarrayD distance = computed ? nmdscentroiddistances(result, arr->group1nums, G) : TarrayD();
  g.setfixedcols(0);
  // Keeps one empty column when there is no group.
  g.setcolcount(std::max(G, 1));
  g.setrowcount(largest + 1);
  g.clearcells(0, 0, g.colcount() - 1, largest);
  std::vector<std::int32_t> filled(G + 1, 0);
  for (std::int32_t k = 1; k <= G; ++k) g.setcell(k - 1, 0, arr->group1names.value(k - 1));
  for (std::int32_t i = 1; i <= M; ++i) {
    const std::int32_t k = arr->group1nums[i];
    // A row whose number is outside 1..G belongs to no group and is left out, just as in the count
    // above.
    if (k < 1 || k > G) continue;
    // Counting up first puts a group's first row below the heading. With group numbers 2, 1, 2 the
    // table has 3 rows: rows 1 and 3 fill cells 1 and 2 of the second column, and row 2 fills cell
    // 1 of the first.
    g.setcell(k - 1, ++filled[k], nmdsnumber(distance[i], 5));
  }
  g.endupdate();
}

}  // namespace vemra
