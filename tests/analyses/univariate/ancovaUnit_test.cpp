/*
 * Runs the one-way ANCOVA command on sheet data and checks what its window shows: the result text,
 * the scatter plot and the group table. The tests fill three groups, call run(), which waits for
 * the work to end, and then read the window. The refusal test runs the command again on bad
 * selections and compares the window with what it held before. Dialogs raised on the way are
 * collected in scope.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/univariate/ancovaUnit.h>
#include <analyses/univariate/ancovaplot.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class AncovaWindow : public test::ProgramTest {
 protected:
  // Three groups of (x, y) pairs; the third row of the first lacks y.
  void fillgroups() {
    // A group is two neighbouring columns, x then y. The complete rows number 5, 6 and 4, so N is
    // 15; the selection is six rows deep although the third group fills four.
    filldata(0, QStringLiteral("x1"), {"1.2", "2.0", "0.5", "2.9", "4.1", "5.0"});
    filldata(1, QStringLiteral("y1"), {"3.1", "4.0", "?", "5.2", "6.1", "7.3"});
    filldata(2, QStringLiteral("x2"), {"1.5", "2.2", "3.0", "3.8", "4.4", "5.5"});
    filldata(3, QStringLiteral("y2"), {"4.9", "5.1", "6.8", "7.0", "8.1", "9.4"});
    filldata(4, QStringLiteral("x3"), {"2.0", "3.1", "3.9", "5.2"});
    // The angle brackets in the last name show whether a column name reaches the table as plain
    // text or is taken for markup.
    filldata(5, QStringLiteral("y<3>"), {"2.2", "3.9", "4.1", "5.8"});
    selectdata(0, 5, 6);
  }
  TancovaForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemANCOVAClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TancovaForm>(mainForm);
  }

  test::TdialogScope scope;
};

// R: the residual sums of squares of lm(y ~ x) and lm(y ~ x + g),
// drop1(lm(y ~ x + g), test = "F"), anova(lm(y ~ x + g), lm(y ~ x * g)),
// predict(lm(y ~ x + g)) at mean(x), coef(lm(y_g ~ x_g)).
TEST_F(AncovaWindow, TextAndGroupTable) {
  fillgroups();
  TancovaForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "One-way ANCOVA");
  // With N = 15 and three groups the degrees of freedom are 3 - 1 = 2, 15 - 3 - 1 = 11 and 15 - 2
  // = 13. The sums add up likewise, 22.3425 + 0.846485 = 23.189, and F is 11.1713 / 0.0769531 =
  // 145.2.
  EXPECT_EQ(form->ancova_HTMLText->markup(),
            "<b>Test for equal means, adjusted for covariate</b><br><br>"
            "<b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">Mean square<ind x=\"350\"><i>F</i>"
            "<ind x=\"450\"><i>p</i> (same)</b><br>"
            "<b>Adj. mean:</b><ind x=\"100\">22.3425<ind x=\"200\">2<ind x=\"250\">11.1713<ind x=\"350\">145.2"
            "<ind x=\"450\">1.238E-08<br>"
            "<b>Adj. error:</b><ind x=\"100\">0.846485<ind x=\"200\">11<ind x=\"250\">0.0769531<br>"
            "<b>Adj. total:</b><ind x=\"100\">23.189<ind x=\"200\">13<br><br>"
            "<b>Homogeneity (equality) of slopes:</b><br>"
            "<b><i>F</i> :</b><ind x=\"100\">0.2449<br>"
            "<b><i>p</i> (same)</b><ind x=\"100\">0.7878<br>");
  // An adjusted mean moves the group's mean along the common slope, about 1.1102, to the overall
  // mean of x, 3.32. For y1, whose mean x is 3.04, that is 5.14 + 1.1102 * 0.28 = 5.4509.
  EXPECT_EQ(gridtotext(*form->groupGrid),
            "\tMean\tAdjusted mean\tSlope\r\n"
            "y1\t5.14\t5.4509\t1.0772\r\n"
            "y2\t6.8833\t6.7945\t1.1586\r\n"
            "y<3>\t4\t3.7447\t1.0716\r\n");
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// "Row labels" shows the row names in blue and changes no number.
TEST_F(AncovaWindow, RowLabelsRedrawWithoutChangingTheNumbers) {
  fillgroups();
  TancovaForm* form = run();
  const QString text = form->ancova_HTMLText->markup();
  const QString table = gridtotext(*form->groupGrid);
  // Counts the text objects in the given state, reading form->grc afresh at each call. The labels
  // exist from the start, one for each complete row, and the check box changes only whether they
  // are visible.
  const auto labels = [form](bool visible) {
    int n = 0;
    for (const grobject& o : form->grc->grobjects) n += o.otyp == otype::Txt && o.visible == visible;
    return n;
  };
  EXPECT_EQ(labels(false), 15);
  form->labelsCheck->setChecked(true);
  EXPECT_EQ(labels(true), 15);
  EXPECT_EQ(form->ancova_HTMLText->markup(), text);
  EXPECT_EQ(gridtotext(*form->groupGrid), table);

  for (int tab = 0; tab < 3; ++tab) {
    form->results->setCurrentIndex(tab);
    // Without clearing, a copy that did nothing could pass on what the previous tab left behind.
    QGuiApplication::clipboard()->clear();
    form->buttons->copyButton->click();
    if (tab == 1) {
      EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->scatterBox->bitmap.size());
    } else {
      EXPECT_EQ(QGuiApplication::clipboard()->text(), form->results->copytext());
    }
  }
  form->buttons->graphButton->click();
  EXPECT_TRUE(form->grc->prefForm->isVisible());
  form->grc->prefForm->close();
  // Discards pages recorded earlier, so that the list below holds just the one from this click.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"ancova.html"});
}

// A refusal, before or after the analysis starts, keeps an open window as it
// was; a new window stays hidden.
TEST_F(AncovaWindow, RefusalsKeepTheWindow) {
  fillgroups();
  TancovaForm* form = run();
  // Kept only to compare addresses: an unchanged pointer shows that the refused runs did not
  // replace the window's columns.
  const Tcolumns* held = form->columns.get();
  const QString text = form->ancova_HTMLText->markup();
  // Columns 0 to 4 are five, an odd number, so the pairing into groups fails.
  selectdata(0, 4, 6);
  run();
  // Makes the x values of the third group equal. The full selection then has an even number of
  // columns and is refused for the group's content instead.
  for (int r = 0; r < 4; ++r) sheet1()->setcell(firstdatacol + 4, firstdatarow + r, QStringLiteral("3.5"));
  selectdata(0, 5, 6);
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Even number of columns required", "Group contains all equal x values"}));
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->ancova_HTMLText->markup(), text);
  EXPECT_TRUE(form->isVisible());

  // The selection still has the constant x group, so the next run is refused too. The window is
  // looked up again afterwards because form may no longer be valid once it has been closed.
  form->close();
  QCoreApplication::processEvents();
  run();
  EXPECT_FALSE(existingform<TancovaForm>(mainForm)->isVisible());
}

}  // namespace
}  // namespace vemra
