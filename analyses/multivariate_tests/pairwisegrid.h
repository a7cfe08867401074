#pragma once
// The pairwise tab of the multivariate test windows: the combo box that
// chooses what the grid shows (uncorrected p values, p values marked by
// sequential Bonferroni, Bonferroni-corrected p values, or the pairs'
// statistic) and the grid of groups against groups that shows it.

#include <QString>
#include <QStringList>

#include <app/resulttables.h>

#include "permutation.h"

class QComboBox;

namespace vemra {

class Tgrid;
class Tresultarea;

// What the pairwise combo offers, in its order: "p-values, uncorrected
// significance", "p-values, sequential Bonferroni significance",
// "Bonferroni-corrected p values", then the statistic's item (such as
// "R values").
QStringList pairwiseitems(const QString& statisticitem);

// The combo box and grid of a "Pairwise" tab.
struct Tpairwisetab {
  QComboBox* pairwiseCombo = nullptr;
  Tgrid* pairGrid = nullptr;
};
// Adds the "Pairwise" tab (the combo at the grid's right, first item chosen,
// columns 80 pixels wide) to a window's result area.
Tpairwisetab addpairwisetab(Tresultarea& results, const QString& statisticitem);

// How a pairwise grid writes its numbers: myfloat(x, precision, 2); a pair
// not computed shows `notcomputed`.
struct Tpairgridformat {
  int precision = 4;
  QString notcomputed;
};

// Writes the pairwise results into the grid for the combo's item `view`
// (0 to 3, as pairwiseitems), inside one grid update: k + 1 rows and columns
// with the group names (names[g - 1]) in row 0 and column 0; every cell of
// groups against groups reset to white; each off-diagonal cell of a computed
// pair showing p (0 and 1), the Bonferroni p (2) or the statistic (3, "N/A"
// where there is none), marked $FFFAEBD7 when p < 0.05 (0), the pair is
// flagged (1) or the Bonferroni p < 0.05 (2). Diagonal cells are not written.
void fillstringgrid(Tgrid& grid, const QStringList& names, const Tpairwise& pairs, int view,
                    const Tpairgridformat& format = {});

}  // namespace vemra
