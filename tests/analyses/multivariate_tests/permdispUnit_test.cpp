/*
 * Exercises the multivariate dispersion window: its table, pair grid and box plot, its refusals,
 * and its behaviour while a run is on or is stopped. Opening the window starts a computation at
 * once, so a seed has to be set before the command, and open() returns only after that first run.
 * Tests that look at a run in progress therefore start it without waiting and call finishwork()
 * later. The window is reused from one selection to the next, which lets the tests check what a
 * failed or stopped run does to results already shown.
 */
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/multivariate_tests/permdispUnit.h>
#include <kit/distancecombo.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/random.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class PermdispWindow : public test::MultitestWindow {
 protected:
  TpermdispForm* open() { return MultitestWindow::open<TpermdispForm>("MenuItemPermdispClick"); }
};

// The analysis of variance of anova(betadisper(...)) (permdisp_test.cpp),
// computed at once.
TEST_F(PermdispWindow, ComputesOnExecuteAndRecompute) {
  filltwelve();
  // Seeded before the window opens, since opening it already draws the permutations.
  seedrandom(2);
  TpermdispForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Multivariate dispersion");
  EXPECT_EQ(form->nNumber->minimum(), 0);
  EXPECT_EQ(form->nNumber->maximum(), 1000000);
  const QString text = form->summaryText->markup();
  // The mean square is 0.611246 / 2 = 0.305623 and F = 0.305623 / 0.265628 = 1.151. The expected
  // text breaks off inside p, whose further digits depend on the permutations drawn.
  EXPECT_TRUE(text.startsWith(
      "<b>Test for equal multivariate dispersions</b><br><br><b><ind x=\"120\">Sum of sqrs<ind x=\"210\">df"
      "<ind x=\"250\">Mean square<ind x=\"350\"><i>F</i><ind x=\"450\"><i>p</i> (same)</b><br>"
      "<b>Between groups:</b><ind x=\"120\">0.611246<ind x=\"210\">2<ind x=\"250\">0.305623<ind x=\"350\">1.151"
      "<ind x=\"450\">0.3"))
      << text.toStdString();
  // The within-groups line and the total close the table: 2.39065 / 9 = 0.265628, 0.611246 +
  // 2.39065 = 3.0019, and 2 + 9 = 11 degrees of freedom for twelve rows.
  EXPECT_TRUE(text.endsWith("<br><b>Within groups:</b><ind x=\"120\">2.39065<ind x=\"210\">9<ind x=\"250\">0.265628"
                            "<br><b>Total:</b><ind x=\"120\">3.0019<ind x=\"210\">11<br><br>"))
      << text.toStdString();
  form->pairwiseCombo->setCurrentIndex(3);
  EXPECT_EQ(gridtotext(*form->pairGrid), "\tA\tB\tC\r\nA\t\t0.7795\t1.967\r\nB\t0.7795\t\t0.5849\r\nC\t1.967\t0.5849\t\r\n");
  ASSERT_TRUE(form->grc);
  EXPECT_EQ(form->grc->xlabelstringlist, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(form->grc->ylabeltext, "Dist. to centroid");

  // "Recompute" with no permutations: every p is 1.
  form->nNumber->setValue(0);
  press(form->recomputeButton);
  EXPECT_TRUE(form->summaryText->markup().contains("<ind x=\"450\">1<br>"));
  // Item 2 shows the p values of the pairs, where item 3 above showed their F. Row and column 0
  // hold the labels, so this cell is the pair of A and B.
  form->pairwiseCombo->setCurrentIndex(2);
  EXPECT_EQ(form->pairGrid->cells(2, 1), "1");

  QClipboard* clipboard = QGuiApplication::clipboard();
  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), htmltotext(form->summaryText->markup()));
  // On the plot's page copying puts an image on the clipboard instead of text; only its size is
  // compared with the plot's bitmap.
  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->image().size(), form->boxplotBox->bitmap.size());
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"permdisp.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Checks in their order; no variance within groups fails the test in its
// text, with no pairs in the grid and no boxes in the plot, whatever an
// earlier test showed there.
TEST_F(PermdispWindow, RefusalsAndAFailedTest) {
  struct Tcase {
    QStringList labels;
    QString message;
  };
  // Five rows fail on their number although two groups are there. The other two cases have six
  // rows, so they get past that check to the ones on the labels.
  const Tcase cases[] = {
      {{"A", "A", "B", "B", "B"}, "At least 6 rows required"},
      {{"A", "A", "A", "A", "A", "A"}, "At least two groups required"},
      {{"A", "A", "?", "B", "B", "B"}, "Group column can not contain unknown values"},
  };
  for (const Tcase& c : cases) {
    scope.dialogs.clear();
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < c.labels.size(); ++i) rows.push_back({static_cast<double>(i)});
    fillgrouped(c.labels, rows);
    const TpermdispForm* form = open();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
  }

  scope.dialogs.clear();
  filltwelve();
  TpermdispForm* form = open();
  // There must be boxes in the plot beforehand, or finding it empty later would not show that the
  // failed test cleared it.
  ASSERT_FALSE(form->grc->grobjects.empty());
  // With equal rows in a group every distance to its centroid is 0, so the analysis of variance
  // has no within-group variance to divide by.
  fillgrouped({"A", "A", "A", "B", "B", "B"}, {{1}, {1}, {1}, {4}, {4}, {4}});
  open();
  EXPECT_EQ(form->summaryText->markup(), "Zero within-group variance, test failed");
  EXPECT_EQ(gridtotext(*form->pairGrid), "\tA\tB\r\nA\t\t\r\nB\t\t\r\n");
  // Changing the item fills the grid anew, and this must not bring back pairs from the earlier
  // test.
  form->pairwiseCombo->setCurrentIndex(3);
  EXPECT_EQ(gridtotext(*form->pairGrid), "\tA\tB\r\nA\t\t\r\nB\t\t\r\n");
  EXPECT_EQ(form->boxplotBox->graph, nullptr);
  // QImage compares size and format as well as pixels, so the white image is made with those of
  // the plot's bitmap.
  QImage white(form->boxplotBox->bitmap.size(), form->boxplotBox->bitmap.format());
  white.fill(Qt::white);
  EXPECT_EQ(form->boxplotBox->bitmap, white);
  EXPECT_EQ(form->boxplotBox->hint, "Zero within-group variance, test failed");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  // A test that succeeds again fills both.
  filltwelve();
  open();
  EXPECT_EQ(form->boxplotBox->graph, form->grc.get());
  EXPECT_FALSE(form->grc->grobjects.empty());
  // The combo was last set to the F values, and a decimal point in the cell shows that a number is
  // back.
  EXPECT_TRUE(form->pairGrid->cells(2, 1).contains(QLatin1Char('.')));
}

// While computing, "Close" stays enabled and the options with "Recompute"
// are disabled; "Recompute" and a new selection are ignored and closing is
// refused. The bar shows 50 and 75.
TEST_F(PermdispWindow, BusyWhileComputing) {
  filltwelve();
  TpermdispForm* form = open();
  // Kept to show that the command given during the run does not replace the data the run is
  // working on.
  const Tmyarray* held = form->arr.get();
  std::vector<int> shown;
  // Connected after the opening run, so only the values of the next run are recorded. The list is
  // captured by reference, so that run has to end inside this test.
  QObject::connect(form->busy->progressbar, &QProgressBar::valueChanged, form,
                   [&shown](int value) { shown.push_back(value); });
  form->recomputeButton->click();
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->recomputeButton->isEnabled());
  EXPECT_FALSE(form->corrCombo->isEnabled());
  EXPECT_FALSE(form->nNumber->isEnabled());
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  // A click on a disabled button does nothing in Qt, so no second run starts.
  form->recomputeButton->click();
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemPermdispClick")));
  EXPECT_EQ(form->arr.get(), held);
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  ASSERT_TRUE(test::finishwork(60000));
  // The two values are searched for rather than the whole list compared, as the bar may pass
  // through others.
  EXPECT_NE(std::find(shown.begin(), shown.end(), 50), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), 75), shown.end());
  EXPECT_FALSE(form->busy->processing());
  // The same close() that was refused during the run now succeeds.
  EXPECT_TRUE(form->close());
}

// Stop during the first run: the summary, "Computing ..." until then, says
// that the run was stopped.
TEST_F(PermdispWindow, StopOfTheFirstRunSaysSo) {
  filltwelve();
  // The command is run directly because open() would wait for the first run to end, leaving
  // nothing to stop.
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemPermdispClick")));
  auto* form = existingform<TpermdispForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->summaryText->markup(), "Computation stopped");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Stop pressed at once ends the run in the distances or their decomposition
// (96 rows), before the permutations (the bar never shows their 50); the
// results stay.
TEST_F(PermdispWindow, StopDuringTheDecompositionEndsItThere) {
  filltwelve();
  TpermdispForm* form = open();
  const QString shown = form->summaryText->markup();
  QStringList labels;
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < 96; ++i) {
    // The remainder deals the rows out to A, B and C in turn, 32 to each. The sines and cosines
    // below give varied values that are the same on every run.
    labels << QString(QChar('A' + i % 3));
    rows.push_back({std::sin(i * 0.7), std::cos(i * 1.3), std::sin(i * 2.9)});
  }
  fillgrouped(labels, rows);
  EXPECT_EQ(open(), form);
  const QString bigger = form->summaryText->markup();
  // A text different from that of the twelve rows shows that the 96 were really computed, which
  // makes it the one the stopped run must leave in place.
  EXPECT_NE(bigger, shown);
  // Stays 0 unless the bar moves up during the stopped run; reaching 50 would mean that the
  // permutations had begun.
  int highest = 0;
  QObject::connect(form->busy->progressbar, &QProgressBar::valueChanged, form,
                   [&highest](int value) { highest = std::max(highest, value); });
  form->recomputeButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(form->summaryText->markup(), bigger);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
