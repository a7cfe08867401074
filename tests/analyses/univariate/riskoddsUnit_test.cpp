/*
 * Drives the risk and odds window from a selection in the data table to its text, the clipboard
 * and the help page. One form serves three runs of the menu command: a valid table, a selection
 * with a row too many, and a table with a zero cell. The second run is compared with the text of
 * the first, so their order matters.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/univariate/riskoddsUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"

namespace vemra {
namespace {

class RiskoddsWindow : public test::ProgramTest {
 protected:
  TriskoddsForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemRiskClick")));
    return existingform<TriskoddsForm>(mainForm);
  }
  test::TdialogScope scope;
};

// 10, 20 / 5, 25: the fourteen lines; a refused selection keeps the text; a
// zero cell leaves the ratios it enters undefined.
TEST_F(RiskoddsWindow, TextRefusalAndUndefinedValues) {
  // The third row is there for the refused selection further down; the first run selects two rows.
  filldata(0, QStringLiteral("cases"), {"10", "5", "1"});
  filldata(1, QStringLiteral("controls"), {"20", "25", "1"});
  selectdata(0, 1, 2);
  TriskoddsForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Risk/odds");
  const QString text = form->riskoddsText->markup();
  // The risks are 10/30 and 5/30: their difference is 0.16667 and their ratio 2. The odds ratio is
  // (10 25) / (20 5) = 2.5.
  EXPECT_TRUE(text.startsWith(QStringLiteral("<b>Risk difference:</b><ind x=\"150\">0.16667<br><b>95% confidence:</b>"
                                             "<ind x=\"150\">[")));
  EXPECT_TRUE(text.contains(QStringLiteral("<br><hr><br><b>Risk ratio:</b><ind x=\"150\">2<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<b>Odds ratio:</b><ind x=\"150\">2.5<br><b>95% confidence:</b>"
                                           "<ind x=\"150\">[0.7351 .. 8.502]<br>")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("<b><i>p</i> (ratio=1):</b><ind x=\"150\">0.14231<br>")));
  EXPECT_EQ(text.count(QStringLiteral("<br>")), 16);  // fourteen lines and two rules
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), htmltotext(text));
  // Emptying the recorder first leaves just the page that this click opens.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"riskodds.html"});

  selectdata(0, 1, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Exactly 2 rows and 2 columns required"});
  EXPECT_EQ(form->riskoddsText->markup(), text);

  // The table is now 0, 20 / 5, 25. The risk ratio is still defined, 0 / (5/30) = 0, but its
  // logarithm is not, so the interval built on it reads N/A.
  filldata(0, QStringLiteral("cases"), {"0", "5"});
  selectdata(0, 1, 2);
  run();
  const QString zero = form->riskoddsText->markup();
  EXPECT_TRUE(zero.contains(QStringLiteral("<b>Risk ratio:</b><ind x=\"150\">0<br><b>95% confidence:</b>"
                                           "<ind x=\"150\">[N/A .. N/A]<br>")));
  // The last line belongs to the odds ratio, which the zero cell makes 0 too, leaving its p
  // undefined.
  EXPECT_TRUE(zero.endsWith(QStringLiteral("<b><i>p</i> (ratio=1):</b><ind x=\"150\">N/A<br>")));
}

}  // namespace
}  // namespace vemra
