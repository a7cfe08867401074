#include "divfamilyUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <cmath>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <numerics/series.h>
#include <platform/grid.h>

#include "rarefactframe.h"

#include "divfamily.h"

namespace vemra {

TdivfamilyForm::TdivfamilyForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this,
          diversityframetraits(QStringLiteral("Diversity profiles"), QSize(381, 345), QStringLiteral("diversityprofiles.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            g.axes = true;
            g.legend = true;
            g.mintick = 10;
            g.xlabeltext = QStringLiteral("alpha");
            g.ylabeltext = QStringLiteral("Diversity");
          }) {
  bootCheck = frame.addoption(QStringLiteral("95% confidence"));
  frame.optionsColumn->addStretch();
  profileGrid = frame.results->addgrid(QStringLiteral("Numbers"));
}

void TdivfamilyForm::execute() {
  TmyarrayP fresh = fetchaccepted([](const Tmyarray& a) {
    return a.numrows < 2 ? QStringLiteral("At least two rows must be selected") : QString();
  });
  if (!fresh) return;
  imputecolmeans(fresh->arr);
  arr = std::move(fresh);
  m = arr->numrows;
  n = arr->numcolumns;
  dxy = divfamilyprofiles(arr->arr, m, n);
  haveboot = false;
  computed = true;
  columnsplot();
  fillgrid();
  frame.showwindow();
}

void TdivfamilyForm::bootdivfamily() {
  divfamilybootstrap(arr->arr, m, n, bootlo, boothi);
  haveboot = true;
  fillgrid();
}

void TdivfamilyForm::columnsplot() {
  if (!computed) return;
  const bool limits = bootCheck->isChecked();
  if (limits && !haveboot) bootdivfamily();
  grcontext& g = frame.startgraph();
  g.legend = true;
  TarrayCol palette;
  grouppalette(palette, n, g.discretecolorscheme);
  updatescale(g);
  g.legendstringlist = arr->colnames;
  g.legendcolors = TarrayCol(n + 1);
  TarrayD x(divfamilyorders + 1), y(divfamilyorders + 1), lo(divfamilyorders + 1), hi(divfamilyorders + 1);
  for (std::int32_t r = 1; r <= divfamilyorders; ++r) x[r] = divfamilyalpha(r);
  bool drawn = false;
  for (std::int32_t i = 1; i <= n; ++i) {
    const TalphaColor color = palette[i - 1];
    g.legendcolors[i] = color;
    if (std::isnan(dxy[1][i])) continue;  // no profile
    drawn = true;
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) y[r] = dxy[r][i];
    addpolyline(g, x, y, 2, color, TStrokeDash::Solid, false, -1);
    if (!limits || std::isnan(bootlo[1][i])) continue;
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) {
      lo[r] = bootlo[r][i];
      hi[r] = boothi[r][i];
    }
    addpolyline(g, x, lo, 2, color, TStrokeDash::Dash, false, -1);
    addpolyline(g, x, hi, 2, color, TStrokeDash::Dash, false, -1);
  }
  autoscale(g, true, true);
  frame.plotBox->hint = drawn ? QString() : QStringLiteral("Every sample sums to 0,\nso no sample has a profile");
  frame.endgraph();
}

void TdivfamilyForm::fillgrid() {
  if (!computed) return;
  const auto f = [](double x) { return std::isnan(x) ? QString() : myfloat(x, 5, 2); };
  const std::int32_t per = haveboot ? 3 : 1;
  Tgrid& g = *profileGrid;
  g.beginupdate();
  g.setrowcount(divfamilyorders + 1);
  g.setcolcount(per * n + 1);
  g.clearcells(0, 0, per * n, divfamilyorders);
  g.setcell(0, 0, QStringLiteral("alpha"));
  for (std::int32_t r = 1; r <= divfamilyorders; ++r) g.setcell(0, r, f(divfamilyalpha(r)));
  for (std::int32_t i = 1; i <= n; ++i) {
    const int c = per * (i - 1) + 1;
    g.setcell(c, 0, arr->colnames[i - 1]);
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) g.setcell(c, r, f(dxy[r][i]));
    if (!haveboot) continue;
    g.setcell(c + 1, 0, QStringLiteral("Boot lo"));
    g.setcell(c + 2, 0, QStringLiteral("Boot hi"));
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) {
      g.setcell(c + 1, r, f(bootlo[r][i]));
      g.setcell(c + 2, r, f(boothi[r][i]));
    }
  }
  g.endupdate();
}

}  // namespace vemra
