/*
 * Drives the outlier command through the program's own sheet, selection and window, and checks the
 * report text, the grid, the clipboard and the error dialogs. A test fills columns, selects a
 * range and runs the command; the results may be read only after the window's busy state has
 * ended. The refusal cases check the collected messages instead, and the last test interrupts a
 * run to see that the earlier results stay.
 */
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/univariate/outlierUnit.h>
#include <kit/commands.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class OutlierWindow : public test::ProgramTest {
 protected:
  // The command, and the window once its tests are in.
  ToutlierForm* run() {
    // A failed expectation does not end the function, so the form can still be null here and
    // callers that use it have to check.
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOutliersClick")));
    ToutlierForm* form = existingform<ToutlierForm>(mainForm);
    if (form) finish(form);
    return form;
  }
  // Void because ASSERT_TRUE returns from the enclosing function without a value. qWaitFor keeps
  // handling events while it waits, for at most ten minutes (600000 ms).
  static void finish(ToutlierForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }

  test::TdialogScope scope;
};

TEST_F(OutlierWindow, TextGridAndCopy) {
  filldata(0, QStringLiteral("x"), {"2.1", "2.3", "2.2", "2.5", "2.4", "2.6", "2.2", "2.3", "3.9", "2.4"});
  // Names the row of the ninth value, 3.9. The markup must escape the bracket as &lt;, while the
  // grid shows the name as typed.
  sheet1()->setcell(namecol, firstdatarow + 8, QStringLiteral("Site <9>"));
  selectdata(0, 0, 10);
  ToutlierForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Outlier tests");
  const QString text = form->outlier_HTMLText->markup();
  // The mean is 2.49 and the standard deviation about 0.5174, so G = (3.9 - 2.49) / 0.5174 =
  // 2.725.
  EXPECT_TRUE(text.startsWith("<b>Grubbs test</b><br><br><b><i>G</i>:</b><ind x=\"100\">2.725<br>"
                              "<b><i>p(no outlier)</i>:</b><ind x=\"100\">0.0001"))
      << text.toStdString();
  // r11 leaves out the smallest value: (3.9 - 2.6) / (3.9 - 2.2) = 0.7647.
  EXPECT_TRUE(text.contains("<br><br>The value 3.9 in row Site &lt;9> is an outlier at p&lt;0.05<br><hr>"
                            "<br><b>Dixon <i>Q</i> test</b><br><br><b><i>Q (r11)</i>:</b><ind x=\"100\">0.7647<br>"))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("<br><br>The value 3.9 in row Site &lt;9> is an outlier at p&lt;0.05<br><hr>"));
  const Tgrid& g = *form->multipleGrid;
  EXPECT_EQ(gridtotext(g).section("\r\n", 0, 1), "Row\tValue\tR\tRcrit\tOutlier\r\nSite <9>\t3.9\t2.725\t2.29\tYes");
  EXPECT_EQ(g.cells(4, 2), "No");
  EXPECT_EQ(g.cellcolor(0, 1), significantcolor);
  EXPECT_EQ(g.cellcolor(4, 2), plaincolor);
  form->results->setCurrentIndex(1);  // "Copy" takes the text on either tab
  form->buttons->copyButton->click();
  EXPECT_EQ(QApplication::clipboard()->text(), htmltotext(text));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(OutlierWindow, Refusals) {
  filldata(0, QStringLiteral("x"), {"1", "2", "9"});
  filldata(1, QStringLiteral("y"), {"5", "5", "5", "?"});
  selectdata(0, 1, 3);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOutliersClick")));
  // The fourth row holds the missing value, yet the expected refusal is about the three equal
  // ones.
  selectdata(1, 1, 4);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOutliersClick")));
  selectdata(0, 0, 2);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOutliersClick")));
  // Equal within rounding (0.1 + 0.2 beside 0.3): no outlier among them.
  filldata(2, QStringLiteral("z"), {"0.3", "0.30000000000000004", "0.3"});
  selectdata(2, 2, 3);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOutliersClick")));
  // One message for each of the four commands, in the order they ran.
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"One column must be selected", "All values are equal",
                                                 "At least 3 values must be given", "All values are equal"}));
  ToutlierForm* form = existingform<ToutlierForm>(mainForm);
  EXPECT_TRUE(!form || !form->isVisible());
}

// Stop during the tests of a new selection keeps the text, the grid and the
// selection shown; the window closes.
TEST_F(OutlierWindow, StopKeepsTheEarlierResults) {
  filldata(0, QStringLiteral("x"), {"2.1", "2.3", "2.2", "2.5", "2.4", "2.6", "2.2", "2.3", "3.9", "2.4"});
  selectdata(0, 0, 10);
  ToutlierForm* form = run();
  const QString text = form->outlier_HTMLText->markup(), table = gridtotext(*form->multipleGrid);
  // Kept only to compare addresses: a stopped run must leave the same columns object in the form.
  const Tcolumns* held = form->columns.get();
  fillgenerated(1, QStringLiteral("many"), 60000, [](int i) { return i % 101 + 0.001 * i; });
  selectdata(1, 1, 60000);
  // Not run(), which would wait for the end and leave nothing to stop. The long column keeps the
  // tests going until the click.
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemOutliersClick")));
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_EQ(form->outlier_HTMLText->markup(), text);
  EXPECT_EQ(gridtotext(*form->multipleGrid), table);
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(form->close());
}

}  // namespace
}  // namespace vemra
