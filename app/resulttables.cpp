/*
 * Turns statistics into cell text and lays out pairwise comparisons as a symmetric grid. Each
 * value passes through statistictext, which needs mainForm to exist for finite numbers.
 */
#include "resulttables.h"

#include <cmath>

#include <platform/grid.h>

#include "mainUnit.h"

namespace vemra {

QString statistictext(double x, int precision) {
  if (!std::isfinite(x)) return QStringLiteral("N/A");
  return mainForm->myfloat(x, precision, 2);
}

void fillpairwisegrid(Tgrid& g, const QStringList& names, const TarrayDD& values, const TarrayDD& probs,
                      int precision) {
  const int L = static_cast<int>(names.size());
  g.beginupdate();
  g.setrowcount(L + 1);
  g.setcolcount(L + 1);
  g.setfixedrows(1);
  g.setfixedcols(1);
  g.clearcells(0, 0, L, L);
  for (int i = 1; i <= L; ++i) {
    g.setcell(i, 0, names[i - 1]);
    g.setcell(0, i, names[i - 1]);
    g.setcellcolor(i, i, plaincolor);
    // Only entries above the diagonal are read: with L = 3 these are (1,2), (1,3) and (2,3).
    for (int j = i + 1; j <= L; ++j) {
      const QString text = statistictext(values[i][j], precision);
      // A NaN probability compares false, so its pair stays plain.
      const TalphaColor color = probs[i][j] < 0.05 ? significantcolor : plaincolor;
      g.setcell(j, i, text);
      g.setcell(i, j, text);
      g.setcellcolor(j, i, color);
      g.setcellcolor(i, j, color);
    }
  }
  g.endupdate();
}

}  // namespace vemra
