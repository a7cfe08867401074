#pragma once
// How result tables and texts show statistics, the same in every window: a
// number through the document's decimal setting, "N/A" where a statistic does
// not exist (a test with zero degrees of freedom), and the symmetric table of
// pairwise comparisons with the probabilities below 0.05 marked.

#include <QString>
#include <QStringList>

#include <numerics/arrays.h>

namespace vemra {

class Tgrid;

// The background of a result cell whose probability is below 0.05, and of
// every other data cell of a refreshed table.
inline constexpr TalphaColor significantcolor = 0xFFFAEBD7u;
inline constexpr TalphaColor plaincolor = 0xFFFFFFFFu;

// myfloat(x, precision, 2), or "N/A" when x is not a finite number.
QString statistictext(double x, int precision);

// A table of the L = names.size() levels compared in pairs: L + 1 rows and
// columns, one fixed row and column holding the names, the value of each pair
// i < j (values[i][j], from index 1, as statistictext at the precision) in
// both cells (i, j) and (j, i), the diagonal empty. A cell whose probability
// probs[i][j] is below 0.05 gets significantcolor, every other data cell
// plaincolor. Filled inside one grid update.
void fillpairwisegrid(Tgrid& g, const QStringList& names, const TarrayDD& values, const TarrayDD& probs, int precision);

}  // namespace vemra
