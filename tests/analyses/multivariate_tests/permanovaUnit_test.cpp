/*
 * Works the one-way PERMANOVA window as a user would and compares its summary text, pair grid,
 * clipboard and messages with known values. Opening the window computes nothing, so a test sets
 * the options first and then presses the compute button, waiting for the run before it reads a
 * result. The permutations draw from the shared random generator, so a test that compares p values
 * between runs seeds it just before each press. Opening again with a new selection goes on with
 * the same window, earlier text included.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/permanovaUnit.h>
#include <kit/distancecombo.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class PermanovaWindow : public test::MultitestWindow {
 protected:
  TpermanovaForm* open() { return MultitestWindow::open<TpermanovaForm>("MenuItemOnePermanovaClick"); }
};

// The header has 99 permutations written into it, so it matches only runs made with nNumber at 99.
QString permanovatext(const QString& lines) {
  return QStringLiteral("<b>PERMANOVA</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"200\">99<br>") + lines;
}

// Sums of squares and F as adonis2 gives them (permanova_test.cpp).
TEST_F(PermanovaWindow, TestsOnComputeWithAndWithoutRepeatedMeasures) {
  filltwelve();
  TpermanovaForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "One-way PERMANOVA");
  EXPECT_EQ(shownhint(form->summaryText), QString::fromLatin1(computehint));  // nothing computed yet
  EXPECT_EQ(form->nNumber->minimum(), 0);
  EXPECT_EQ(form->nNumber->maximum(), 100000);
  EXPECT_FALSE(form->repmeasCheck->isChecked());

  // With 99 permutations the smallest p is (0 + 1) / (99 + 1) = 0.01, the observed order counting
  // as one; that is the p expected below.
  form->nNumber->setValue(99);
  seedrandom(3);
  press(form->recomputeButton);
  const QString text = form->summaryText->markup();
  // Three groups of four rows leave 2 and 9 degrees of freedom: F = ((41.22 - 10.805) / 2) /
  // (10.805 / 9) = 12.67.
  EXPECT_TRUE(text.startsWith(permanovatext(
      "<b>Total sum of squares:</b><ind x=\"200\">41.22<br>"
      "<b>Within-group sum of squares:</b><ind x=\"200\">10.8<br>"
      "<b><i>F</i>:</b><ind x=\"200\">12.67<br><b><i>p</i> (same):</b><ind x=\"200\">0.01<br>")))
      << text.toStdString();
  // Item 3 shows the F of each pair, mirrored about an empty diagonal.
  form->pairwiseCombo->setCurrentIndex(3);
  EXPECT_EQ(gridtotext(*form->pairGrid), "\tA\tB\tC\r\nA\t\t27.35\t10.65\r\nB\t27.35\t\t7.482\r\nC\t10.65\t7.482\t\r\n");
  const QString grid = gridtotext(*form->pairGrid);
  // The same seed must give the same text and the same grid, so the main test and the pairs have
  // to take their random numbers in a fixed order.
  seedrandom(3);
  press(form->recomputeButton);
  EXPECT_EQ(form->summaryText->markup(), text);
  EXPECT_EQ(gridtotext(*form->pairGrid), grid);

  // The s-th rows of the three groups now form one subject. Removing the subjects' variation takes
  // the 10.8 within groups down to 9.518 on (3 - 1) * (4 - 1) = 6 degrees of freedom, so F =
  // 15.2075 / (9.518 / 6) = 9.586. The expected text stops before p, which depends on the draws.
  form->repmeasCheck->setChecked(true);
  press(form->recomputeButton);
  EXPECT_TRUE(form->summaryText->markup().startsWith(permanovatext(
      "<b>Total sum of squares:</b><ind x=\"200\">41.22<br>"
      "<b>Within-group sum of squares:</b><ind x=\"200\">10.8<br>"
      "<b>Error sum of squares:</b><ind x=\"200\">9.518<br><b><i>F</i>:</b><ind x=\"200\">9.586<br>")));

  QClipboard* clipboard = QGuiApplication::clipboard();
  // Copying follows the page in front: the summary as plain text on page 0, the pair grid on page
  // 1.
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), htmltotext(form->summaryText->markup()));
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), gridtotext(*form->pairGrid));
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"permanova.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Repeated measures with unequal groups: the message, the box cleared and
// nothing computed; the next "Compute" runs the ordinary test. No variation
// within the groups: its message, the earlier text kept.
TEST_F(PermanovaWindow, RepeatedMeasuresNeedEqualGroupsAndZeroWithinGroupVariation) {
  fillgrouped({"A", "A", "B", "B", "B"}, {{1}, {2}, {3}, {5}, {4}});
  TpermanovaForm* form = open();
  // Without permutations p is exactly 1, so the check on the ordinary test below needs no seed.
  form->nNumber->setValue(0);
  form->repmeasCheck->setChecked(true);
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Repeated measures requires equal N in each group"});
  EXPECT_FALSE(form->repmeasCheck->isChecked());
  EXPECT_EQ(shownhint(form->summaryText), QString::fromLatin1(computehint));  // nothing computed yet
  press(form->recomputeButton);
  const QString text = form->summaryText->markup();
  EXPECT_TRUE(text.contains("<b><i>p</i> (same):</b><ind x=\"200\">1<br>"));

  scope.dialogs.clear();
  // Equal rows within each group make the within-group sum of squares 0, and F would divide by it.
  fillgrouped({"A", "A", "B", "B"}, {{1}, {1}, {5}, {5}});
  open();
  press(form->recomputeButton);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Zero within-group sum of squares"});
  EXPECT_EQ(form->summaryText->markup(), text);
}

// The distances are built on the run, not before it starts.
TEST_F(PermanovaWindow, BuildsTheDistancesOnTheRun) {
  filltwelve();
  TpermanovaForm* form = open();
  // The twelve rows are measurements, not sequence codes, so building this distance fails. When
  // its message appears tells when the build took place.
  form->corrCombo->setCurrentIndex(distanceposition(Tdistanceitem::tamura));
  expectbuildontherun(form, QStringLiteral("Matrix contains unknown sequence codes"));
}

TEST_F(PermanovaWindow, RefusesBadSelections) {
  struct Tcase {
    QStringList labels;
    QString message;
  };
  const Tcase cases[] = {
      {{"A", "A", "B"}, "At least four rows required"},
      {{"A", "A", "A", "A"}, "At least two groups required"},
      {{"A", "A", "?", "B"}, "Group column can not contain unknown values"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    std::vector<std::vector<double>> rows;
    // The values are just the row numbers, so that the labels alone cause each refusal.
    for (int i = 0; i < c.labels.size(); ++i) rows.push_back({static_cast<double>(i)});
    fillgrouped(c.labels, rows);
    const TpermanovaForm* form = open();
    // Both outcomes of a refusal pass: no window was ever made, or one exists but is hidden.
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
  }
}

TEST_F(PermanovaWindow, BusyWhilePermuting) {
  filltwelve();
  TpermanovaForm* form = open();
  form->nNumber->setValue(3000);
  // Clicked directly, because press() would wait for the run to end and leave no busy state to
  // look at.
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->recomputeButton->isEnabled());
  // The answer has to be in place before close(), which asks the question and gets it at once.
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->recomputeButton->isEnabled());
}

}  // namespace
}  // namespace vemra
