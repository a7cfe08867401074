/*
 * Drives the diversity t test window through its menu command and checks the markup it shows, the
 * copied text, the help page and the messages for refused input. A test fills columns of the data
 * sheet, selects them and calls run(), which starts the command, waits for the work and returns
 * the window. The window outlives a run, so later runs in a test write to the form fetched first,
 * and a refused run must leave its text as it was.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/diversity/divttestUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class DivttestWindow : public test::ProgramTest {
 protected:
  // Runs the menu command on the selection; the window, or nullptr.
  static TdivttestForm* run() {
    // A refused run still returns the window if an earlier run opened it, so a non-null result
    // does not show that new values were computed; the tests also compare the text or the errors.
    if (!(runcommand(QStringLiteral("MenuItemDiversityTClick")) && test::finishwork(60000))) return nullptr;
    return existingform<TdivttestForm>(mainForm);
  }

  test::TdialogScope scope;
};

TEST_F(DivttestWindow, TextOfBothTestsAndZeroVariance) {
  filldata(0, "a<1", {"3", "5", "8", "1"});
  filldata(1, "b", {"3", "5", "8", "1"});
  // First column, last column and number of rows. The columns hold equal counts, so t is 0 and p
  // is 1 for both indices.
  selectdata(0, 1, 4);
  TdivttestForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  const QString text = form->testText->markup();
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "<b>Shannon index</b><br><br><b>a&lt;1<ind x=\"200\"><b>b</b><br><b><i>H</i>:</b><ind x=\"100\">")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("<b><i>t</i>:</b><ind x=\"100\">0<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<b><i>p</i>(same):</b><ind x=\"100\">1<br><br><b>Simpson index</b>")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("<b><i>p</i>(same):</b><ind x=\"100\">1<br>")));
  form->buttons->copyButton->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Shannon index")));
  // Empties the record of help pages, so that the comparison below sees just the page opened by
  // this click.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"diversityttest.html"});

  // One taxon among zeros in both: H and both variances are 0.
  filldata(0, "a", {"0", "7", "0", "?"});
  filldata(1, "b", {"0", "7", "0", "?"});
  ASSERT_TRUE(run());
  // One message for each index; it stands in the text, so no error box may appear.
  EXPECT_EQ(form->testText->markup().count(QStringLiteral("t test failed due to zero variance<br><br>")), 2);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST_F(DivttestWindow, RefusalsKeepTheText) {
  filldata(0, "a", {"3", "5", "8"});
  filldata(1, "b", {"1", "0", "2"});
  filldata(2, "c", {"1", "?", "2"});
  selectdata(0, 1, 3);
  TdivttestForm* form = run();
  ASSERT_TRUE(form);
  const QString before = form->testText->markup();
  // Three columns are refused for their number; the next selection has two, but "?" leaves column
  // c with two values.
  selectdata(0, 2, 3);
  ASSERT_TRUE(run());
  selectdata(1, 2, 3);
  ASSERT_TRUE(run());
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Two columns must be selected", "At least three values must be given"}));
  EXPECT_EQ(form->testText->markup(), before);
}

// Counts that leave the variances undefined are refused with one box, not
// shown as NAN and INF after two boxes of the incomplete beta function.
TEST_F(DivttestWindow, CountsWithoutDefinedVariancesAreRefused) {
  filldata(0, "a", {"3", "5", "8"});
  filldata(1, "b", {"1", "4", "2"});
  selectdata(0, 1, 3);
  TdivttestForm* form = run();
  ASSERT_TRUE(form);
  const QString before = form->testText->markup();
  // Column b stays valid with 7 individuals, so each refusal comes from column a: 1 + 0 + 0 is one
  // individual, and 6E140 is far beyond 2^53.
  const struct {
    QStringList counts;
    QString refusal;
  } cases[] = {
      {{"0", "0", "0"}, "A column contains fewer than two individuals"},
      {{"1", "0", "0"}, "A column contains fewer than two individuals"},  // no pair of individuals
      {{"1E-300", "3E-300", "2E-300"}, "A column contains fewer than two individuals"},
      {{"1E140", "3E140", "2E140"}, "Counts too large: at most 9007199254740992 individuals can be handled"},
  };
  for (const auto& c : cases) {
    scope.dialogs.clear();
    filldata(0, "a", c.counts);
    ASSERT_TRUE(run());
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.refusal}) << c.counts.join(u' ').toStdString();
    EXPECT_EQ(form->testText->markup(), before);
  }
}

}  // namespace
}  // namespace vemra
