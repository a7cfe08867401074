#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/univariate/anovaUnit.h>
#include <kit/commands.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>
#include <plots/histogramcontrols.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class AnovaWindow : public test::ProgramTest {
 protected:
  // Three samples without ties (the fixture of oneway_test.cpp).
  void fillsamples() {
    filldata(0, QStringLiteral("a"), {"4.2", "5.1", "3.9", "6.0", "5.5"});
    filldata(1, QStringLiteral("b"), {"6.8", "7.1", "5.9", "8.2"});
    filldata(2, QStringLiteral("c<1>"), {"5.0", "4.4", "6.1", "5.7", "4.9", "5.3"});
    selectdata(0, 2, 6);
  }
  // The command, and the window once its run has ended.
  TanovaForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemANOVAsClick")));
    TanovaForm* form = existingform<TanovaForm>(mainForm);
    if (form) finish(form);
    return form;
  }
  static void finish(TanovaForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  std::size_t drawn(const TanovaForm* form) const { return form->grc ? form->grc->grobjects.size() : 0; }

  test::TdialogScope scope;
};

// The numbers are those of oneway_test.cpp and kruskal_test.cpp (R); here the
// tabs show them. R: shapiro.test(y - ave(y, g)) gives W = 0.9581065400261,
// p = 0.659530383542.
TEST_F(AnovaWindow, TabsShowTheTests) {
  fillsamples();
  TanovaForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Several-sample tests");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  QStringList tabs;
  for (int i = 0; i < form->results->count(); ++i) tabs << form->results->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"One-way ANOVA", "Effects", "Tukey's pairwise", "Residuals", "Kruskal-Wallis",
                               "Mann-Whitney pairwise", "Dunn's post hoc"}));

  const QString text = form->anova_HTMLText->markup();
  EXPECT_TRUE(text.startsWith(
      "<b>Test for equal means</b><br><br><b><ind x=\"120\">Sum of sqrs<ind x=\"210\">df<ind x=\"250\">Mean square"
      "<ind x=\"350\"><i>F</i><ind x=\"450\"><i>p</i> (same)<ind x=\"550\">Critical <i>F</i> (p=0.05)</b><br>"
      "<b>Between groups:</b><ind x=\"120\">10.824<ind x=\"210\">2<ind x=\"250\">5.412<ind x=\"350\">8.517"
      "<ind x=\"450\">0.004985<ind x=\"550\">3.885<br><b>Within groups:</b><ind x=\"120\">7.62533"
      "<ind x=\"210\">12<ind x=\"250\">0.635444<ind x=\"450\"><b>Permutation <i>p</i> (n=99999)</b><br>"
      "<b>Total:</b><ind x=\"120\">18.4493<ind x=\"210\">14<ind x=\"450\">"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(
      "<br><br><b>Components of variance (only for random effects):</b><br><b>Var(group):</b><ind x=\"100\">"
      "0.968221<ind x=\"200\"><b>Var(error):</b><ind x=\"300\">0.635444<ind x=\"400\"><b>ICC:</b>"
      "<ind x=\"450\">0.603755<br><br><b><i>omega</i><sup>2</sup>:</b><ind x=\"100\">0.5006<br><br>"
      "<b>Levene´s test for homogeneity of variance, from means<ind x=\"350\"><i>p</i> (same):</b>"
      "<ind x=\"450\">0.6109<br><b>Levene´s test, from medians<ind x=\"350\"><i>p</i> (same):</b>"
      "<ind x=\"450\">0.711<br><br><b>Welch <i>F</i> test in the case of unequal variances:</b> "
      "<i>F</i>=5.952, df=6.487, <i>p</i>=0.03404<br><br><b>Bayes factor:</b> 10.43 "
      "(strong evidence for unequal means)<br>"))
      << text.toStdString();
  EXPECT_EQ(form->kruskal_HTMLText->markup(),
            "<b>Kruskal-Wallis test for equal medians</b><br><br><b><i>H</i> (<i>chi</i><sup>2</sup>):</b>"
            "<ind x=\"150\">6.973<br><b><i>H<sub>c</sub></i> (tie corrected):</b><ind x=\"150\">6.973<br>"
            "<b><i>p</i> (same):</b><ind x=\"150\">0.0306<br><br>"
            "There is a significant difference between sample medians<br>");

  EXPECT_EQ(gridtotext(*form->effectGrid),
            "\ta\tb\tc<1>\r\n"
            "a\t\t-3.546; -0.5737\t-1.635; 1.048\r\n"
            "b\t0.5737; 3.546\t\t0.3365; 3.197\r\n"
            "c<1>\t-1.048; 1.635\t-3.197; -0.3365\t\r\n");
  EXPECT_EQ(form->effectGrid->cellcolor(2, 1), significantcolor);
  EXPECT_EQ(form->effectGrid->cellcolor(3, 1), plaincolor);
  // Q below the diagonal, p above, by the algorithm chosen.
  EXPECT_EQ(form->tukeyCombo->currentText(), "Copenhaver-Holland 1988");
  EXPECT_EQ(gridtotext(*form->tukeyGrid),
            "\ta\tb\tc<1>\r\n"
            "a\t\t0.00602\t0.8187\r\n"
            "b\t5.448\t\t0.01273\r\n"
            "c<1>\t0.8594\t4.856\t\r\n");
  EXPECT_EQ(form->tukeyGrid->cellcolor(2, 1), significantcolor);
  EXPECT_EQ(form->tukeyGrid->cellcolor(1, 2), plaincolor);
  form->tukeyCombo->setCurrentIndex(0);
  EXPECT_NE(gridtotext(*form->tukeyGrid).section("\r\n", 1, 1), "a\t\t0.00602\t0.8187");

  EXPECT_EQ(form->WLabel->text(), "0.9581");
  EXPECT_EQ(form->pLabel->text(), "0.6595");

  // Mann-Whitney: raw p, then the U values; Dunn: Bonferroni p.
  EXPECT_EQ(gridtotext(*form->mannwhitGrid).section("\r\n", 1, 1), "a\t\t0.03734\t0.6481");
  form->mannwhitCombo->setCurrentIndex(3);
  EXPECT_EQ(gridtotext(*form->mannwhitGrid).section("\r\n", 1, 1), "a\t\t1\t12");
  EXPECT_EQ(form->mannwhitGrid->cellcolor(2, 1), plaincolor);
  form->dunnsCombo->setCurrentIndex(2);
  EXPECT_EQ(gridtotext(*form->dunnsGrid).section("\r\n", 1, 1), "a\t\t0.04091\t1");
  EXPECT_EQ(form->dunnsGrid->cellcolor(2, 1), significantcolor);
}

// One column split by a group column of three labels gives three samples
// named after the labels.
// The comma setting: the one-way ANOVA and Kruskal-Wallis tabs write their
// numbers with a comma, the Bayes factor included.
TEST_F(AnovaWindow, TabsWriteTheDecimalSetting) {
  fillsamples();
  mainForm->decimalsep = 2;
  TanovaForm* form = run();
  ASSERT_TRUE(form);
  const QString text = form->anova_HTMLText->markup();
  EXPECT_TRUE(text.contains("<b>Between groups:</b><ind x=\"120\">10,824<ind x=\"210\">2<ind x=\"250\">5,412"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("<b>Bayes factor:</b> 10,43 (")) << text.toStdString();
  EXPECT_TRUE(form->kruskal_HTMLText->markup().contains("<ind x=\"150\">6,973<br>"));
  mainForm->decimalsep = 0;
}

TEST_F(AnovaWindow, OneColumnSplitByItsGroups) {
  filldata(0, QStringLiteral("y"), {"4.2", "6.8", "5.0", "5.1", "7.1", "4.4", "3.9", "5.9", "6.1"});
  filldata(1, QStringLiteral("site"), {"A", "B", "C", "A", "B", "C", "A", "B", "C"}, QStringLiteral("Group"));
  selectdata(0, 1, 9);
  TanovaForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->names, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(form->mannwhitGrid->cells(0, 3), "C");
}

// Refusals before the tests leave a new window hidden and an open one as it
// was.
TEST_F(AnovaWindow, RefusalsKeepTheWindow) {
  filldata(0, QStringLiteral("g"), {"A", "B"}, QStringLiteral("Group"));
  selectdata(0, 0, 2);
  EXPECT_FALSE(run()->isVisible());
  fillsamples();
  selectdata(0, 0, 6);
  EXPECT_FALSE(run()->isVisible());
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"No data columns selected", "Need at least two columns or groups for ANOVA"}));

  fillsamples();
  TanovaForm* form = run();
  const QString text = form->anova_HTMLText->markup();
  const QString dunn = gridtotext(*form->dunnsGrid);
  selectdata(0, 0, 6);
  run();
  EXPECT_EQ(form->names.size(), 3);
  EXPECT_EQ(form->anova_HTMLText->markup(), text);
  EXPECT_EQ(gridtotext(*form->dunnsGrid), dunn);
  form->tukeyCombo->setCurrentIndex(0);
  EXPECT_EQ(form->tukeyGrid->rowcount(), 4);
}

// A sample of one value: "ANOVA failed", no W or p, no residual plot, the
// Effects and Tukey grids emptied for the new samples and the Tukey combo
// idle; the rank tabs are filled. The next good run restores everything.
TEST_F(AnovaWindow, FailedAnovaAfterASuccess) {
  fillsamples();
  selectdata(0, 1, 6);
  TanovaForm* form = run();
  ASSERT_TRUE(form->anovaOK);
  EXPECT_GT(drawn(form), 0u);

  filldata(3, QStringLiteral("d"), {"5.5"});
  selectdata(0, 3, 6);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"More than one value must be given in each sample"});
  EXPECT_FALSE(form->anovaOK);
  EXPECT_EQ(form->anova_HTMLText->markup(), "ANOVA failed");
  EXPECT_EQ(form->WLabel->text(), "N/A");
  EXPECT_EQ(form->pLabel->text(), "N/A");
  EXPECT_FALSE(form->histogram->startEdit->isEnabled());
  EXPECT_EQ(drawn(form), 0u);
  for (const Tgrid* g : {form->effectGrid, form->tukeyGrid}) {
    EXPECT_EQ(g->rowcount(), 5);
    EXPECT_EQ(gridtotext(*g), "\ta\tb\tc<1>\td\r\na\t\t\t\t\r\nb\t\t\t\t\r\nc<1>\t\t\t\t\r\nd\t\t\t\t\r\n");
  }
  form->tukeyCombo->setCurrentIndex(0);
  EXPECT_EQ(form->tukeyGrid->cells(2, 1), "");
  EXPECT_EQ(form->mannwhitGrid->rowcount(), 5);
  EXPECT_FALSE(form->mannwhitGrid->cells(4, 1).isEmpty());
  EXPECT_TRUE(form->kruskal_HTMLText->markup().startsWith("<b>Kruskal-Wallis"));

  selectdata(0, 2, 6);
  run();
  EXPECT_TRUE(form->anovaOK);
  EXPECT_NE(form->WLabel->text(), "N/A");
  EXPECT_FALSE(form->tukeyGrid->cells(2, 1).isEmpty());
  EXPECT_GT(drawn(form), 0u);
}

// The residual panel: the range and bins execute writes, the histogram
// drawn from what the user types, and Copy, Graph settings and Help.
TEST_F(AnovaWindow, ResidualPlotsAndButtons) {
  fillsamples();
  TanovaForm* form = run();
  Thistogramcontrols& h = *form->histogram;
  EXPECT_EQ(h.startEdit->text(), "-1.1");
  EXPECT_EQ(h.endEdit->text(), "1.2");
  EXPECT_NEAR(h.startbin, 5.9 - 7.0, 1e-12);
  EXPECT_NEAR(h.endbin, 8.2 - 7.0, 1e-12);
  EXPECT_FALSE(h.binsSpin->isEnabled());  // normal probability plot
  const std::size_t normal = drawn(form);
  EXPECT_EQ(normal, 16u);  // the line and 15 points

  form->plotTypeCombo->setCurrentIndex(2);
  EXPECT_TRUE(h.binsSpin->isEnabled());
  h.startEdit->setText(QStringLiteral("x"));
  EXPECT_NEAR(h.startbin, 5.9 - 7.0, 1e-12);
  // From -3 the first bar of three is empty and not drawn; the normal curve adds one.
  h.binsSpin->setValue(3);
  h.startEdit->setText(QStringLiteral("-3"));
  EXPECT_EQ(h.startbin, -3.0);
  EXPECT_EQ(drawn(form), 2u);
  h.normalCheck->setChecked(true);
  EXPECT_EQ(drawn(form), 3u);

  form->results->setCurrentIndex(3);
  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->residualBox->bitmap.size());
  form->results->setCurrentIndex(4);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), form->results->copytext());

  form->graphsetButton->click();
  EXPECT_TRUE(form->grc->prefForm->isVisible());
  form->grc->prefForm->close();
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"anova.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Stop during the permutations of a new selection: the tabs and the samples
// of the earlier run stay; the window runs again and closes.
TEST_F(AnovaWindow, StopKeepsTheEarlierRun) {
  fillsamples();
  TanovaForm* form = run();
  const QString anova = form->anova_HTMLText->markup(), kruskal = form->kruskal_HTMLText->markup();
  const Tcolumns* held = form->columns.get();
  fillgenerated(0, QStringLiteral("a"), 20000, [](int i) { return i % 97 * 0.1; });
  fillgenerated(1, QStringLiteral("b"), 20000, [](int i) { return i % 89 * 0.1 + 0.2; });
  selectdata(0, 1, 20000);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemANOVAsClick")));
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_EQ(form->anova_HTMLText->markup(), anova);
  EXPECT_EQ(form->kruskal_HTMLText->markup(), kruskal);
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  selectdata(0, 1, 50);
  run();
  EXPECT_NE(form->columns.get(), held);
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
