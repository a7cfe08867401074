#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <analyses/univariate/onewayrepmeasUnit.h>
#include <kit/commands.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class OnewayRepmeasWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Six subjects under the treatments a, b, c and d (columns 0 to 3); f is
  // constant, h has a missing value.
  void fillsubjects() {
    filldata(0, QStringLiteral("a"), {"12.1", "10.4", "14.8", "9.7", "11.3", "13.5"});
    filldata(1, QStringLiteral("b"), {"14.3", "11.9", "15.2", "12.5", "11", "16.1"});
    filldata(2, QStringLiteral("c"), {"13", "12.2", "17.9", "11.1", "13.6", "14.4"});
    filldata(3, QStringLiteral("d"), {"15.8", "13.1", "18.4", "14.9", "12.7", "17.2"});
    filldata(4, QStringLiteral("f"), {"5", "5", "5", "5", "5", "5"});
    filldata(5, QStringLiteral("h"), {"13.1", "11.4", "15.8", "10.7", "12.3", "?"});
  }
  // The command, and the window once its tests are in.
  TonewayrepmeasForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRepmeasClick")));
    TonewayrepmeasForm* form = existingform<TonewayrepmeasForm>(mainForm);
    if (form) finish(form);
    return form;
  }
  static void finish(TonewayrepmeasForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
};

TEST_F(OnewayRepmeasWindow, FourTabsFromOneSelection) {
  fillsubjects();
  selectdata(0, 3, 6);
  TonewayrepmeasForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Several-sample repeated measures tests");
  ASSERT_EQ(form->results->count(), 4);
  EXPECT_EQ(form->results->tabText(1), "Tukey's pairwise");
  const QString anova = form->anova_HTMLText->markup();
  EXPECT_TRUE(anova.contains("<b>Between groups:</b><ind x=\"150\">34.4812<ind x=\"250\">3<ind x=\"300\">11.4937"
                             "<ind x=\"400\">11.72<ind x=\"500\">0.0003247<br>"))
      << anova.toStdString();
  EXPECT_TRUE(anova.contains("<b>Huynh-Feldt epsilon:</b><ind x=\"225\">0.5445")) << anova.toStdString();
  // Tukey: Q below the diagonal, p above, the p cells below 0.05 coloured.
  Tgrid& tukey = *form->tukeyGrid;
  EXPECT_EQ(tukey.cells(1, 0), "a");
  EXPECT_EQ(tukey.cells(1, 4), "8.37");
  EXPECT_EQ(tukey.cells(4, 1), "0.0001489");
  EXPECT_EQ(tukey.cellcolor(4, 1), significantcolor);
  EXPECT_EQ(tukey.cellcolor(2, 1), plaincolor);
  EXPECT_TRUE(form->friedman_HTMLText->markup().contains("<b><i>p</i> (same), exact:</b><ind x=\"200\">0.00093<br>"));
  // Wilcoxon: the combo's views of the pairs.
  Tgrid& wilcox = *form->wilcoxGrid;
  EXPECT_EQ(wilcox.cells(2, 1), "0.0625");
  EXPECT_EQ(wilcox.cells(1, 2), "0.0625");
  EXPECT_EQ(wilcox.cellcolor(4, 1), significantcolor);
  form->mannwhitCombo->setCurrentIndex(pairbonferroni);
  EXPECT_EQ(wilcox.cells(4, 1), "0.1875");
  EXPECT_EQ(wilcox.cellcolor(4, 1), plaincolor);
  form->mannwhitCombo->setCurrentIndex(pairstatistic);
  EXPECT_EQ(wilcox.cells(4, 3), "18.5");
  // Copy takes the tab in front.
  form->results->setCurrentIndex(1);
  EXPECT_TRUE(form->results->copytext().contains("8.37"));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(OnewayRepmeasWindow, RefusalsKeepTheWindowAndFailedAnovaShowsTheRankTests) {
  fillsubjects();
  selectdata(0, 3, 2);  // two subjects: a new window stays hidden
  TonewayrepmeasForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isVisible());
  selectdata(0, 3, 6);
  run();
  form->mannwhitCombo->setCurrentIndex(pairstatistic);
  const QString anova = form->anova_HTMLText->markup();
  const QString friedman = form->friedman_HTMLText->markup();
  selectdata(0, 0, 6);  // one treatment
  run();
  selectdata(0, 5, 6);  // a missing value
  run();
  EXPECT_EQ(form->anova_HTMLText->markup(), anova);
  EXPECT_EQ(form->friedman_HTMLText->markup(), friedman);
  EXPECT_EQ(form->wilcoxGrid->colcount(), 5);

  // A constant treatment: the ANOVA fails, the rank tests are the new selection's.
  selectdata(3, 4, 6);
  run();
  EXPECT_EQ(form->anova_HTMLText->markup(), "ANOVA failed");
  EXPECT_EQ(form->tukeyGrid->colcount(), 3);
  EXPECT_TRUE(form->tukeyGrid->cells(1, 2).isEmpty());
  EXPECT_EQ(form->tukeyGrid->cells(1, 0), "d");
  EXPECT_NE(form->friedman_HTMLText->markup(), friedman);
  EXPECT_EQ(form->wilcoxGrid->cells(2, 1), "21");  // the combo's view kept
  // Consistent differences (y = x + 1): no error, the same.
  filldata(0, QStringLiteral("x"), {"1", "4", "2"});
  filldata(1, QStringLiteral("y"), {"2", "5", "3"});
  selectdata(0, 1, 3);
  run();
  EXPECT_EQ(form->anova_HTMLText->markup(), "ANOVA failed");
  EXPECT_TRUE(form->friedman_HTMLText->markup().contains("<b>chi<sup>2</sup>:</b><ind x=\"200\">3<"));
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Need at least two columns and three rows for repeated-measures ANOVA",
                         "Need at least two columns and three rows for repeated-measures ANOVA",
                         "Missing values not supported for repeated measures ANOVA",
                         "Column contains all equal values (no variance)",
                         "Zero error sum-of-squares, can not continue"}));
}

// Stop during the permutations of a new selection keeps the tabs and the
// selection shown; the window closes.
TEST_F(OnewayRepmeasWindow, StopKeepsTheEarlierResults) {
  fillsubjects();
  selectdata(0, 3, 6);
  TonewayrepmeasForm* form = run();
  const QString anova = form->anova_HTMLText->markup(), friedman = form->friedman_HTMLText->markup();
  const Tmyarray* held = form->arr.get();
  for (int c = 0; c < 4; ++c)
    fillgenerated(c, QStringLiteral("t%1").arg(c), 30000, [c](int i) { return i % (50 + c) + 0.1 * c; });
  selectdata(0, 3, 30000);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRepmeasClick")));
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_EQ(form->anova_HTMLText->markup(), anova);
  EXPECT_EQ(form->friedman_HTMLText->markup(), friedman);
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
