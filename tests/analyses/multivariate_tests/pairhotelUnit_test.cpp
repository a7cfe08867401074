/*
 * Runs the paired Hotelling command on data laid out on the sheet and checks what the user then
 * meets: the result text, the help page, the error messages and whether the window is still there.
 * The command works on the selection, so a test fills the sheet before running it. The run must be
 * waited for before the text or the messages are read. Messages gather in scope.dialogs, which is
 * cleared wherever the next ones are counted alone.
 */
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

#include <analyses/multivariate_tests/pairhotelUnit.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class PairhotelWindow : public test::MultitestWindow {
 protected:
  // The base template is called with its class name because this open() hides it; an unqualified
  // open<...> would not find it.
  TpairhotelForm* open() { return MultitestWindow::open<TpairhotelForm>("MenuPairhotelClick"); }
};

// Groups A and B of the twelve rows paired in row order: 4 pairs, 2 variables.
TEST_F(PairhotelWindow, ShowsTheTestWithItsExactP) {
  // With n = 4 pairs and p = 2 variables, df1 = 2 and df2 = n - p = 2. Two of the 2^4 = 16 sign
  // patterns reach the observed value, so the exact p is 2 / 16 = 0.125.
  fillgrouped({"A", "A", "A", "A", "B", "B", "B", "B"},
              {{1.2, 3.4}, {1.8, 2.9}, {0.9, 3.8}, {1.5, 3.1}, {3.1, 1.2}, {2.7, 1.6}, {3.5, 0.8}, {2.2, 2.0}});
  TpairhotelForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Paired Hotelling's test");
  const QString text = form->resultText->markup();
  EXPECT_TRUE(text.startsWith("<b><i>T</i><sup>2</sup>:</b><ind x=\"120\">")) << text.toStdString();
  EXPECT_TRUE(text.contains("<b>df1:</b><ind x=\"120\">2<br><b>df2:</b><ind x=\"120\">2<br>"));
  // The observed and the all-negated pattern are the largest of the 16.
  EXPECT_TRUE(text.endsWith("<b>Exact <i>p</i> (same):</b><ind x=\"120\">0.125<br>")) << text.toStdString();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"pairhotel.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());

}

// A refused or failed run closes an open window rather than leaving the
// earlier data's results beside the error box: differences on a line (the
// inversion's message once), a missing value, or more variables than pairs.
TEST_F(PairhotelWindow, ARefusedOrFailedRunClosesTheWindow) {
  const QStringList groups = {"A", "A", "A", "A", "B", "B", "B", "B"};
  const std::vector<std::vector<double>> good = {{1.2, 3.4}, {1.8, 2.9}, {0.9, 3.8}, {1.5, 3.1},
                                                 {3.1, 1.2}, {2.7, 1.6}, {3.5, 0.8}, {2.2, 2.0}};
  // Each change is made after a good run, so that there is an open window to close. In "Singular"
  // group B is all zeros, so the differences are (1, 1) to (4, 4): two equal columns, whose
  // covariance has no inverse.
  const struct {
    const char* name;
    std::function<void()> change;
    const char* error;  // the message box's text, or its beginning
  } cases[] = {
      {"Singular",
       [&] { fillgrouped(groups, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}); },
       "Error in Gauss - "},
      {"Missing", [this] { sheet1()->setcell(firstdatacol + 1, firstdatarow + 2, QStringLiteral("?")); },
       "Missing values not supported"},
      {"MoreVariablesThanPairs",
       [&] {
         fillgrouped(groups, {{1, 2, 3, 4, 5}, {3, 4, 5, 1, 2}, {5, 7, 1, 2, 3}, {7, 8, 2, 3, 4},
                              {2, 1, 0, 4, 4}, {4, 4, 4, 1, 1}, {1, 0, 2, 2, 2}, {3, 3, 3, 0, 3}});
       },
       "Need more cases than variables"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fillgrouped(groups, good);
    // A QPointer turns null when its window is deleted, which is what the last check of the loop
    // looks for.
    QPointer<TpairhotelForm> form = open();
    ASSERT_TRUE(form && form->isVisible());
    scope.dialogs.clear();
    c.change();
    EXPECT_TRUE(runcommand(QStringLiteral("MenuPairhotelClick")));
    EXPECT_TRUE(test::finishwork(60000));
    ASSERT_EQ(scope.dialogs.errors().size(), 1);
    const QString error = scope.dialogs.errors()[0];
    EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << error.toStdString();
    // Delivers pending deleteLater() requests now; otherwise a window already closed could still
    // exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
  }
}

// A group of a single row (1 against 5) counts as badly marked, while 2 against 4 gets the message
// about unequal groups. In the last case 3 pairs of 3 variables are refused too: equal numbers are
// not enough, as df2 would be 3 - 3 = 0.
TEST_F(PairhotelWindow, Refusals) {
  const std::vector<std::vector<double>> six = {{1, 2}, {3, 4}, {5, 7}, {7, 8}, {2, 1}, {4, 4}};
  expectrefusals("MenuPairhotelClick",
                 {
                     {{"A", "A", "B"}, {{1, 2}, {3, 4}, {5, 6}}, "At least 4 rows and 2 columns required"},
                     {{"A", "A", "B", "B", "C", "C"}, six, "Two groups not properly marked"},
                     {{"A", "B", "B", "B", "B", "B"}, six, "Two groups not properly marked"},
                     {{"A", "A", "B", "B", "B", "B"}, six, "The two groups have unequal number of rows"},
                     {{"A", "A", "A", "B", "B", "B"},
                      {{1, 2, 3}, {3, 4, 5}, {5, 7, 1}, {7, 8, 2}, {2, 1, 0}, {4, 4, 4}},
                      "Need more cases than variables"},
                 });
}

}  // namespace
}  // namespace vemra
