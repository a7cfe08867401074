#pragma once
// The pairwise tab of the multivariate test windows: the combo box that
// chooses what the grid shows (uncorrected p values, p values marked by
// sequential Bonferroni, Bonferroni-corrected p values, or the pairs'
// statistic) and the grid of groups against groups that shows it, filled by
// fillpairwisegrid of kit/resulttables.h.

#include <QString>
#include <QStringList>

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

}  // namespace vemra
