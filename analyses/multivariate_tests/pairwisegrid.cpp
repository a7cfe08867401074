#include "pairwisegrid.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <cmath>

#include <app/mainUnit.h>
#include <app/windowkit.h>
#include <platform/grid.h>

namespace vemra {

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
  auto* column = new QVBoxLayout(panel);
  column->addWidget(tab.pairwiseCombo);
  column->addStretch();
  tab.pairGrid = results.addgrid(QStringLiteral("Pairwise"), panel);
  tab.pairGrid->setdefaultsizes(20, 80);
  return tab;
}

void fillstringgrid(Tgrid& grid, const QStringList& names, const Tpairwise& pairs, int view,
                    const Tpairgridformat& format) {
  const std::int32_t k = pairs.k;
  grid.beginupdate();
  grid.setrowcount(k + 1);
  grid.setcolcount(k + 1);
  for (std::int32_t g = 1; g <= k; ++g) {
    grid.setcell(g, 0, names.value(g - 1));
    grid.setcell(0, g, names.value(g - 1));
  }
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) grid.setcellcolor(a, b, plaincolor);
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) {
      if (a == b) continue;
      if (!pairs.computed(a, b)) {
        grid.setcell(a, b, format.notcomputed);
        continue;
      }
      const double p = pairs.pvals[a][b];
      double shown = p;
      bool significant = false;
      switch (view) {
        case 0: significant = p < 0.05; break;
        case 1: significant = pairs.seqbonfsig[a][b]; break;
        case 2:
          shown = pairs.bonfvals[a][b];
          significant = shown < 0.05;
          break;
        default: shown = pairs.stats[a][b]; break;
      }
      grid.setcell(a, b, std::isnan(shown) ? QStringLiteral("N/A") : mainForm->myfloat(shown, format.precision, 2));
      if (significant) grid.setcellcolor(a, b, significantcolor);
    }
  grid.endupdate();
}

}  // namespace vemra
