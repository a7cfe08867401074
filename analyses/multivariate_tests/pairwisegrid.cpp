/*
 * Builds the "Pairwise" tab as a grid with a combo box beside it and hands both back to the
 * calling window. Nothing is connected or filled here: the window links the combo to its own
 * redraw and fills the grid.
 */
#include "pairwisegrid.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <kit/displayonly.h>
#include <kit/windowkit.h>
#include <platform/grid.h>

namespace vemra {

// The order is a contract: windows pass the combo's index on as the choice of what the grid shows,
// so the statistic must stay at index 3.
QStringList pairwiseitems(const QString& statisticitem) {
  return {QStringLiteral("p-values, uncorrected significance"),
          QStringLiteral("p-values, sequential Bonferroni significance"),
          QStringLiteral("Bonferroni-corrected p values"), statisticitem};
}

Tpairwisetab addpairwisetab(Tresultarea& results, const QString& statisticitem) {
  Tpairwisetab tab;
  auto* panel = new QWidget;
  tab.pairwiseCombo = new QComboBox(panel);
  tab.pairwiseCombo->addItems(pairwiseitems(statisticitem));
  // Narrower than its longest item, leaving the width to the grid.
  tab.pairwiseCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  tab.pairwiseCombo->setMinimumContentsLength(18);
  setdisplayonly({tab.pairwiseCombo});
  auto* column = new QVBoxLayout(panel);
  column->addWidget(tab.pairwiseCombo);
  // The stretch takes the spare height, keeping the combo at the top.
  column->addStretch();
  tab.pairGrid = results.addgrid(QStringLiteral("Pairwise"), panel);
  tab.pairGrid->setdefaultsizes(20, 80);
  return tab;
}

}  // namespace vemra
