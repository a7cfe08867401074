/*
 * Turns numbers into cell texts and fills result grids, mostly square tables comparing groups pair
 * by pair. Grid cells are addressed column first, then row. In the pair tables row 0 and column 0
 * hold the names, so group numbers and the value arrays' indices run from 1. The fills set the
 * size and headings before the values, between beginupdate and endupdate, and color a cell as
 * significant only for p strictly below 0.05 or by a flag computed beforehand.
 */
#include "resulttables.h"

#include <algorithm>
#include <cmath>

#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "document.h"

namespace vemra {

// Infinite values become "N/A" here as well as NaN, whereas pairvaluetext replaces only NaN.
QString statistictext(double x, int precision) {
  if (!std::isfinite(x)) return QStringLiteral("N/A");
  return myfloat(x, precision, 2);
}

QString pairvaluetext(double x, int precision, QChar decimalseparator) {
  if (std::isnan(x)) return QStringLiteral("N/A");
  // A null separator means the caller chose none, and the text then comes from myfloat instead of
  // the variant that takes a separator.
  if (decimalseparator.isNull()) return myfloat(x, precision, 2);
  return generalfloattext(x, precision, 2, decimalseparator);
}

// The longest row sets the column count, and shorter rows are filled up with empty cells, because
// value() gives an empty string past the end. Rows of 3 and 5 texts make 5 columns, the first row
// ending in 2 empty cells.
void setgridrows(Tgrid& g, const std::vector<QStringList>& rows) {
  qsizetype columns = 0;
  for (const QStringList& row : rows) columns = std::max(columns, row.size());
  g.beginupdate();
  g.setrowcount(static_cast<int>(rows.size()));
  g.setcolcount(static_cast<int>(columns));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < columns; ++c) g.setcell(c, r, rows[static_cast<std::size_t>(r)].value(c));
  g.endupdate();
}

// Has no update bracket of its own, so callers open one first. Three names give a 4 by 4 grid with
// an empty corner.
void setpairgridheads(Tgrid& g, const QStringList& names) {
  const int L = static_cast<int>(names.size());
  g.setrowcount(L + 1);
  g.setcolcount(L + 1);
  g.setfixedrows(1);
  g.setfixedcols(1);
  g.setcell(0, 0, QString());
  for (int i = 1; i <= L; ++i) {
    g.setcell(i, 0, names[i - 1]);
    g.setcell(0, i, names[i - 1]);
  }
}

void emptypairgrid(Tgrid& g, const QStringList& names) {
  const int L = static_cast<int>(names.size());
  g.beginupdate();
  setpairgridheads(g, names);
  g.clearcells(1, 1, L, L);
  // Colors are reset along with the texts, so no significance color remains from an earlier
  // result.
  for (int i = 1; i <= L; ++i)
    for (int j = 1; j <= L; ++j) g.setcellcolor(i, j, plaincolor);
  g.endupdate();
}

void fillpairwisegrid(Tgrid& g, const QStringList& names, const TarrayDD& values, const TarrayDD& probs,
                      int precision) {
  const int L = static_cast<int>(names.size());
  g.beginupdate();
  setpairgridheads(g, names);
  g.clearcells(1, 1, L, L);
  for (int i = 1; i <= L; ++i) {
    g.setcellcolor(i, i, plaincolor);
    // Only entries with i below j are read, and each is written to both mirrored cells, so the
    // arrays need no lower half. A NaN probability fails the comparison and leaves the cell plain.
    for (int j = i + 1; j <= L; ++j) {
      const QString text = statistictext(values[i][j], precision);
      const TalphaColor color = probs[i][j] < 0.05 ? significantcolor : plaincolor;
      g.setcell(j, i, text);
      g.setcell(i, j, text);
      g.setcellcolor(j, i, color);
      g.setcellcolor(i, j, color);
    }
  }
  g.endupdate();
}

QStringList rawpairitems(const QString& statisticitem) {
  return {QStringLiteral("Raw p values, uncorrected significance"),
          QStringLiteral("Raw p values, sequential Bonferroni significance"),
          QStringLiteral("Bonferroni corrected p values"), statisticitem};
}

// The headings size the grid from names while the loops run to pairs.k, so the two counts must
// agree. Both halves are read from the arrays separately, not mirrored.
void fillpairwisegrid(Tgrid& g, const QStringList& names, const Tpairwise& pairs, int view,
                      const Tpairgridformat& format) {
  const std::int32_t k = pairs.k;
  g.beginupdate();
  setpairgridheads(g, names);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) g.setcellcolor(a, b, plaincolor);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) {
      if (a == b) continue;
      // Tested before the arrays are read; the cell keeps the plain color set above.
      if (!pairs.computed(a, b)) {
        g.setcell(a, b, format.notcomputed);
        continue;
      }
      const double p = pairs.pvals[a][b];
      double shown = p;
      int precision = format.precision;
      bool significant = false;
      switch (view) {
        case pairrawp: significant = p < 0.05; break;
        // Shows the raw p value and takes only the coloring from the flag, so a p of 0.03 may stay
        // plain.
        case pairseqbonferroni: significant = pairs.seqbonfsig[a][b]; break;
        case pairbonferroni:
          shown = pairs.bonfvals[a][b];
          significant = shown < 0.05;
          break;
        // Any other view shows the statistic with its own precision and never colors it.
        default:
          shown = pairs.stats[a][b];
          precision = format.statprecision;
          break;
      }
      g.setcell(a, b, pairvaluetext(shown, precision, format.decimalseparator));
      if (significant) g.setcellcolor(a, b, significantcolor);
    }
  g.endupdate();
}

void filltukeygrid(Tgrid& g, const QStringList& names, const TarrayDD& q, const TarrayDD& p,
                   QChar decimalseparator) {
  const int L = static_cast<int>(names.size());
  g.beginupdate();
  setpairgridheads(g, names);
  g.clearcells(1, 1, L, L);
  for (int i = 1; i <= L; ++i) {
    g.setcellcolor(i, i, plaincolor);
    for (int j = i + 1; j <= L; ++j) {
      // Column i, row j with i below j lies under the diagonal, so q goes there and p above it.
      // For groups 1 and 3, q is in column 1, row 3, and p in column 3, row 1.
      g.setcell(i, j, pairvaluetext(q[i][j], 4, decimalseparator));
      g.setcellcolor(i, j, plaincolor);
      g.setcell(j, i, pairvaluetext(p[i][j], 4, decimalseparator));
      g.setcellcolor(j, i, p[i][j] < 0.05 ? significantcolor : plaincolor);
    }
  }
  g.endupdate();
}

}  // namespace vemra
