#pragma once
// How result tables and texts show statistics, the same in every window: a
// number through the document's decimal setting, "N/A" where a statistic does
// not exist (a test with zero degrees of freedom), and the symmetric tables of
// pairwise comparisons with their significant pairs marked.
//
// A pairwise tab shows one Tpairwise by the item of its combo box:
//
//   combo->addItems(rawpairitems(QStringLiteral("Mann-Whitney U")));
//   fillpairwisegrid(*grid, names, pairs, combo->currentIndex());

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

#include <numerics/arrays.h>
#include <numerics/pairwise.h>
#include <platform/alphacolors.h>

namespace vemra {

class Tgrid;

// The background of a result cell whose probability is below 0.05, and of
// every other data cell of a refreshed table.
inline constexpr TalphaColor significantcolor = claAntiquewhite;
inline constexpr TalphaColor plaincolor = 0xFFFFFFFFu;

// myfloat(x, precision, 2), or "N/A" when x is not a finite number.
QString statistictext(double x, int precision);

// A table of rows of cell texts as a computation returns it: as many grid
// rows as rows and columns as the longest row has cells, every cell written
// (a short row's missing cells emptied), inside one grid update. Fixed rows,
// columns and spans are left to the caller.
void setgridrows(Tgrid& g, const std::vector<QStringList>& rows);

// Row and column counts L + 1 for the L = names.size() levels, one fixed row
// and column, and the names in row 0 and column 0 (cell (0, 0) empty).
void setpairgridheads(Tgrid& g, const QStringList& names);
// A pairwise table with no data cells: the heads as setpairgridheads, every
// other cell empty and plaincolor (inside one grid update).
void emptypairgrid(Tgrid& g, const QStringList& names);

// A table of the L = names.size() levels compared in pairs: L + 1 rows and
// columns, one fixed row and column holding the names, the value of each pair
// i < j (values[i][j], from index 1, as statistictext at the precision) in
// both cells (i, j) and (j, i), the diagonal empty. A cell whose probability
// probs[i][j] is below 0.05 gets significantcolor, every other data cell
// plaincolor. Filled inside one grid update.
void fillpairwisegrid(Tgrid& g, const QStringList& names, const TarrayDD& values, const TarrayDD& probs, int precision);

// The views of a Tpairwise, in the order of the items of its combo box.
enum Tpairview : int { pairrawp, pairseqbonferroni, pairbonferroni, pairstatistic };
// The combo items of the pairwise tables of raw p values, in view order:
// "Raw p values, uncorrected significance", "Raw p values, sequential
// Bonferroni significance", "Bonferroni corrected p values" and the
// statistic's item (such as "Mann-Whitney U").
QStringList rawpairitems(const QString& statisticitem);

// myfloat(x, precision, 2), or "N/A" when x is not a number (an infinite
// statistic reads "INF"). With a decimal separator given, the general format
// with that separator in place of myfloat (a window that writes its tables in
// the locale's format rather than the document's).
QString pairvaluetext(double x, int precision, QChar decimalseparator = QChar());

// How a Tpairwise table writes its numbers: the p values and the statistic at
// their precisions through pairvaluetext; a pair not computed shows
// `notcomputed`.
struct Tpairgridformat {
  int precision = 4;
  int statprecision = 4;
  QString notcomputed;
  QChar decimalseparator;  // null: the document's (myfloat)
};

// Writes the pairwise results for the view (a Tpairview) inside one grid
// update: k + 1 rows and columns with the group names (names[g - 1]) in row 0
// and column 0; every cell of groups against groups reset to plaincolor; each
// off-diagonal cell of a computed pair showing p (pairrawp and
// pairseqbonferroni), the Bonferroni p or the statistic ("N/A" where there is
// none), marked significantcolor when p < 0.05 (pairrawp), the pair is
// flagged by sequentialbonferroni (pairseqbonferroni) or the Bonferroni p <
// 0.05 (pairbonferroni). Diagonal cells are not written.
void fillpairwisegrid(Tgrid& g, const QStringList& names, const Tpairwise& pairs, int view,
                      const Tpairgridformat& format = {});

// Tukey's pairwise table of L = names.size() means inside one grid update:
// the heads as setpairgridheads; for each pair i < j, Q (q[i][j]) below the
// diagonal (column i, row j) and p (p[i][j]) above it (column j, row i), both
// at precision 4 ("N/A" for NaN), the diagonal empty; every data cell
// plaincolor but the p cells below 0.05, which get significantcolor. The
// numbers as pairvaluetext with the decimal separator given.
void filltukeygrid(Tgrid& g, const QStringList& names, const TarrayDD& q, const TarrayDD& p,
                   QChar decimalseparator = QChar());

}  // namespace vemra
