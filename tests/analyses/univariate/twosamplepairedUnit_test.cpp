#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/univariate/twosamplepairedUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class PairedWindow : public test::ProgramTest {
 protected:
  TtwosamplepairedForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuTwosamplePairedClick")));
    return existingform<TtwosamplepairedForm>(mainForm);
  }
  static void finish(TtwosamplepairedForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->processing(); }, 600000));
  }
  // Five pairs (differences 1, 2, 1, 2, 3), and a row with one empty cell
  // that is dropped.
  TtwosamplepairedForm* openpairs() {
    filldata(0, QStringLiteral("a<b"), {"10", "12", "7", "14", "16", "18"});
    filldata(1, QStringLiteral("y"), {"9", "10", "?", "13", "14", "15"});
    selectdata(0, 1, 6);
    return run();
  }
  test::TdialogScope scope;
};

// The text keeps "Computing ..." until the task hands back; meanwhile "Close"
// is disabled, closing is refused and the command changes nothing.
TEST_F(PairedWindow, RunsOnABackgroundTask) {
  TtwosamplepairedForm* form = openpairs();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Two-sample paired tests");
  EXPECT_TRUE(form->processing());
  EXPECT_EQ(form->testText->markup(), "Computing ...");
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  EXPECT_TRUE(form->busy->progressbar->isVisible());
  const Tcolumns* held = form->columns.get();
  selectdata(0, 0, 6);
  run();
  EXPECT_EQ(form->columns.get(), held);
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  finish(form);
  const QString text = form->testText->markup();
  EXPECT_TRUE(text.startsWith(QStringLiteral("<i><b>a&lt;b</b></i><ind x=\"200\"><i><b>y</b></i><br><b>N:</b><ind x=\"110\">5<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<ind x=\"110\">4.8107<ind x=\"200\">")));
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"twosamplepaired.html"});
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);  // the question alone
  EXPECT_TRUE(form->close());
}

// The three refusals keep the pairs and the text of the last run; a window
// opened on a refused selection stays hidden.
TEST_F(PairedWindow, RefusalsKeepTheLastRun) {
  TtwosamplepairedForm* form = openpairs();
  finish(form);
  const QString before = form->testText->markup();
  const Tcolumns* held = form->columns.get();
  filldata(3, QStringLiteral("one"), {"1", "?", "?", "?", "?", "?"});
  filldata(4, QStringLiteral("same"), {"10", "12", "7", "14", "16", "18"});
  selectdata(0, 0, 6);
  run();
  selectdata(3, 4, 6);
  run();
  filldata(5, QStringLiteral("copy"), {"10", "12", "7", "14", "16", "18"});
  selectdata(4, 5, 6);
  run();
  // So are 0.3 and 0.1 + 0.2, equal within rounding.
  filldata(6, QStringLiteral("tenths"), {"0.3", "0.6", "0.3"});
  filldata(7, QStringLiteral("sums"), {"0.30000000000000004", "0.6", "0.3"});
  selectdata(6, 7, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Two columns must be selected", "More than one value pair must be given",
                         "The samples are identical", "The samples are identical"}));
  EXPECT_FALSE(form->processing());
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->testText->markup(), before);

  EXPECT_TRUE(form->close());
  QCoreApplication::processEvents();
  selectdata(0, 0, 6);
  run();
  TtwosamplepairedForm* fresh = existingform<TtwosamplepairedForm>(mainForm);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->isVisible());
}

}  // namespace
}  // namespace vemra
