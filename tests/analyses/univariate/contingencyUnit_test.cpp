#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/univariate/contingencyUnit.h>
#include <kit/backgroundtask.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/stopsoon.h"

namespace vemra {
namespace {

class ContingencyWindow : public test::ProgramTest {
 protected:
  TcontingencyForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemContingencyClick")));
    return existingform<TcontingencyForm>(mainForm);
  }
  // Lets the event loop run until Fisher's test has handed back and the
  // text and grid are rebuilt.
  static void finish(TcontingencyForm* form) {
    ASSERT_TRUE(QTest::qWaitFor(
        [form] {
          const QString text = form->contingency_HTMLText->markup();
          return !form->processing() && form->arr && text.contains(QStringLiteral("Fisher")) && !text.contains(QStringLiteral("Computing ..."));
        },
        600000));
  }
  test::TdialogScope scope;
};

// The 2 x 2 table 12, 7 / 5, 9 (R: chisq.test with Yates 1.456, p 0.22757;
// fisher.test p 0.16632): "Processing ..." during the task, then the text and
// the grid; the residual views and their colouring; sample against expected;
// a refused selection keeps everything.
TEST_F(ContingencyWindow, TestsResidualsAndRefusal) {
  filldata(0, QStringLiteral("A"), {"12", "5.9", "?"});
  filldata(1, QStringLiteral("B"), {"7", "9", "1"});
  selectdata(0, 1, 2);
  setruntimeseed(5);
  TcontingencyForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Contingency table");
  EXPECT_EQ(form->permNumber->value(), 999);
  EXPECT_TRUE(form->processing());
  EXPECT_EQ(form->contingency_HTMLText->markup(), "Processing ...");
  EXPECT_FALSE(form->computeButton->isEnabled());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  // The hand-back waits for the event loop: meanwhile the options rebuild the
  // text with Fisher's test still computing, and a new execute is ignored.
  form->expectedCheck->setChecked(true);
  form->expectedCheck->setChecked(false);
  const QString meanwhile = form->contingency_HTMLText->markup();
  EXPECT_TRUE(meanwhile.contains(QStringLiteral("<p align=\"left\">Computing ...</p>")));
  EXPECT_TRUE(meanwhile.contains(QStringLiteral("<ind x=\"110\">1.456<ind x=\"200\">")));
  selectdata(0, 1, 3);
  run();
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);  // the question alone
  finish(form);
  EXPECT_TRUE(form->computeButton->isEnabled());
  const QString text = form->contingency_HTMLText->markup();
  EXPECT_TRUE(text.startsWith(QStringLiteral("<p align=\"center\"><b>Chi squared</b> (with Yates correction)</p>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<ind x=\"110\">1.456<ind x=\"200\">")));
  EXPECT_TRUE(text.contains(QStringLiteral("(no assoc.):</b><ind x=\"110\">0.16632</p>")));
  EXPECT_FALSE(text.contains(QStringLiteral("Computing")));
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);  // the question alone
  // "Recompute" draws the Monte Carlo p anew (none: p = 1) and keeps Fisher's.
  form->permNumber->setValue(0);
  form->computeButton->click();
  EXPECT_TRUE(form->contingency_HTMLText->markup().contains(QStringLiteral("<b>Monte Carlo <i>p</i> :</b><ind x=\"110\">1</p>")));
  EXPECT_TRUE(form->contingency_HTMLText->markup().contains(QStringLiteral("<ind x=\"110\">0.16632</p>")));

  const Tgrid& g = *form->residualGrid;
  EXPECT_EQ(g.cells(1, 0), "A");
  EXPECT_EQ(g.cells(2, 0), "B");
  EXPECT_EQ(g.cells(1, 1), "2.2121");  // 12 - 19 * 17 / 33
  form->residCombo->setCurrentIndex(residexpected);
  EXPECT_EQ(g.cells(1, 2), "7.2121");
  form->residCombo->setCurrentIndex(residp);
  EXPECT_EQ(g.cellcolor(1, 1), 0xFFFFFFFFu);  // p 0.134 of the adjusted residual 1.498

  form->expectedCheck->setChecked(true);
  const QString expected = form->contingency_HTMLText->markup();
  EXPECT_TRUE(expected.startsWith(QStringLiteral("<p align=\"center\"><b>Chi squared</b></p><br>")));
  EXPECT_FALSE(expected.contains(QStringLiteral("Fisher")));
  EXPECT_EQ(g.cells(1, 1), "N/A");
  form->residCombo->setCurrentIndex(residraw);
  EXPECT_EQ(g.cells(1, 1), "5");
  EXPECT_EQ(g.cells(2, 1), "0");

  form->results->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), htmltotext(expected));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"contigency.html"});

  selectdata(0, 1, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Missing values not supported"});
  EXPECT_FALSE(form->processing());
  EXPECT_EQ(form->contingency_HTMLText->markup(), expected);
  EXPECT_EQ(g.cells(1, 1), "5");
  form->expectedCheck->setChecked(false);  // the options still work on the kept counts
  EXPECT_TRUE(form->contingency_HTMLText->markup().contains(QStringLiteral("0.16632")));
}

// A table above Fisher's limits: "Not available" in the text; a zero
// column stops the Monte Carlo test ("NA"). The two failures of the run
// share one box.
TEST_F(ContingencyWindow, FisherAndMonteCarloFailures) {
  for (int c = 0; c < 9; ++c) filldata(c, QStringLiteral("c%1").arg(c), {"1", "2", "3", "4", "5"});
  filldata(8, QStringLiteral("c8"), {"0", "0", "0", "0", "0"});
  selectdata(0, 8, 5);
  TcontingencyForm* form = run();
  ASSERT_TRUE(form);
  finish(form);
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Table too large for Fisher\u00b4s exact test\nError in Monte Carlo: zero column total"});
  const QString text = form->contingency_HTMLText->markup();
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Monte Carlo <i>p</i> :</b><ind x=\"110\">NA</p>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<p align=\"left\">Not available</p>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Rows, columns:</b><ind x=\"110\">5, 9<ind x=\"200\">")));
}

// Stop during the tests of a new selection, during "Recompute" and during the
// rebuild that "Sample vs. expected" asks for keeps the selection, the text
// and the grid shown (and the check box as the text was made).
TEST_F(ContingencyWindow, StopKeepsTheEarlierSelectionAndResults) {
  filldata(0, QStringLiteral("A"), {"12", "5", "3"});
  filldata(1, QStringLiteral("B"), {"7", "9", "4"});
  selectdata(0, 1, 2);
  TcontingencyForm* form = run();
  ASSERT_TRUE(form);
  finish(form);
  const Tmyarray* held = form->arr.get();
  const QString text = form->contingency_HTMLText->markup(), grid = gridtotext(*form->residualGrid);
  auto unchanged = [&] {
    EXPECT_FALSE(form->processing());
    EXPECT_EQ(form->arr.get(), held);
    EXPECT_EQ(form->arr->numrows, 2);
    EXPECT_EQ(gridtotext(*form->residualGrid), grid);
    EXPECT_TRUE(scope.dialogs.shown().empty());
  };

  selectdata(0, 1, 3);
  test::stopsoon(*form->busy);
  run();
  ASSERT_TRUE(QTest::qWaitFor([form] { return !form->processing(); }, 60000));
  unchanged();
  EXPECT_EQ(form->contingency_HTMLText->markup(), text);

  test::stopsoon(*form->busy);
  form->computeButton->click();
  unchanged();
  EXPECT_EQ(form->contingency_HTMLText->markup(), text);

  form->expectedCheck->setChecked(true);
  const QString expected = form->contingency_HTMLText->markup();
  test::stopsoon(*form->busy);
  form->expectedCheck->setChecked(false);
  EXPECT_TRUE(form->expectedCheck->isChecked());
  EXPECT_EQ(form->contingency_HTMLText->markup(), expected);
}

// Stop during the Monte Carlo test of the first run, once Fisher's test has
// handed back: the text, "Computing ..." until then, says that the run was
// stopped.
TEST_F(ContingencyWindow, StopOfTheFirstMonteCarloTestSaysSo) {
  filldata(0, QStringLiteral("A"), {"12", "5", "3"});
  filldata(1, QStringLiteral("B"), {"7", "9", "4"});
  selectdata(0, 1, 3);
  TcontingencyForm* form = nullptr;
  const auto stopmontecarlo = [&form] {
    if (form && !form->task->running() && form->busy->stopButton->isVisible()) form->busy->stopButton->click();
  };
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemContingencyClick")));
  form = existingform<TcontingencyForm>(mainForm);
  ASSERT_TRUE(form);
  QObject::connect(form->busy->progressbar, &QProgressBar::valueChanged, form, stopmontecarlo);
  ASSERT_TRUE(QTest::qWaitFor([form] { return !form->processing(); }, 60000));
  EXPECT_EQ(form->contingency_HTMLText->markup(), "Computation stopped");
  EXPECT_FALSE(form->arr);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
