/*
 * Runs the two-way ANOVA without replication from its menu command on cells written to the sheet,
 * then reads the window's table and the recorded error messages. A valid 2 x 2 table comes first,
 * and its text is the reference that four refused selections must leave unchanged. The last run
 * follows a close, so it shows how a fresh window treats a refusal.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <analyses/univariate/twowaynorepUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class TwowayNorepWindow : public test::ProgramTest {
 protected:
  void run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemTwowayNorepClick")));
    EXPECT_TRUE(test::finishwork(60000));
  }
  // One scope lasts for the whole test, so the errors of successive runs add up in one list.
  test::TdialogScope scope;
};

TEST_F(TwowayNorepWindow, TableThenRefusalsKeepIt) {
  filldata(0, QStringLiteral("a"), {"1", "3", "5"});
  filldata(1, QStringLiteral("b"), {"2", "7", "?"});
  filldata(2, QStringLiteral("c"), {"2", "4", "6"});
  selectdata(0, 1, 2);  // (1, 2; 3, 7)
  run();
  auto* form = existingform<TtwowaynorepForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Two-way ANOVA without replication");
  const QString text = form->anova_HTMLText->markup();
  // The row means 1.5 and 5 lie 1.75 from the grand mean 3.25, so the rows give 2 x 2 x 1.75^2 =
  // 12.25; the total is 63 - 13^2 / 4 = 20.75.
  EXPECT_TRUE(text.contains("<b>Rows:</b><ind x=\"100\">12.25<ind x=\"200\">1<ind x=\"250\">12.25"))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("<b>Total:</b><ind x=\"100\">20.75<ind x=\"200\">3<br><br>")) << text.toStdString();
  selectdata(0, 0, 3);  // one column
  run();
  selectdata(0, 1, 3);  // a missing cell
  run();
  filldata(1, QStringLiteral("b"), {"2", "4"});
  selectdata(0, 1, 2);  // (1, 2; 3, 4) is purely additive
  run();
  // So is this one, up to the rounding of its decimals in binary.
  filldata(3, QStringLiteral("x"), {"15.3", "14.9"});
  filldata(4, QStringLiteral("y"), {"14.3", "13.9"});
  filldata(5, QStringLiteral("z"), {"12.6", "12.2"});
  selectdata(3, 5, 2);
  run();
  const QString zeroerror = QStringLiteral("Zero error sum-of-squares, can not continue");
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"At least 2 rows and 2 columns required", "Missing values not supported", zeroerror, zeroerror}));
  EXPECT_EQ(form->anova_HTMLText->markup(), text);

  // A new window whose table has no error stays hidden.
  EXPECT_TRUE(form->close());
  QCoreApplication::processEvents();
  // The selection is still columns 3 to 5, so this run adds a fifth error.
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), 5);
  EXPECT_FALSE(existingform<TtwowaynorepForm>(mainForm)->isVisible());
}

}  // namespace
}  // namespace vemra
