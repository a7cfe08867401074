/*
 * Runs the command for XY plots with error bars on sheet data and inspects the resulting form.
 * Columns are taken in fours as x, y, x error and y error. One test counts the bars drawn for
 * zero, missing and positive errors; the other makes selections that must be refused, first with
 * the window hidden, then with a plot on screen.
 */
#include <QCheckBox>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <plots/graphXYerrorUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

class XyErrorWindow : public test::ProgramTest {
 protected:
  TgraphXYerrorForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("XYGraphErrorClick")));
    return existingform<TgraphXYerrorForm>(mainForm);
  }
  test::TdialogScope scope;
};

TEST_F(XyErrorWindow, QuadruplesAndTheirBars) {
  filldata(0, QStringLiteral("x"), {"1", "2", "3"});
  filldata(1, QStringLiteral("y"), {"4", "5", "6"});
  filldata(2, QStringLiteral("ex"), {"0", "0.5", "?"});
  filldata(3, QStringLiteral("ey"), {"2", "?", "1"});
  selectdata(0, 3, 3);
  TgraphXYerrorForm* form = run();
  ASSERT_TRUE(form->isVisible());
  QStringList captions;
  for (const QCheckBox* box : form->frame.results->findChildren<QCheckBox*>()) captions << box->text();
  EXPECT_EQ(captions, (QStringList{"Points", "Lines", "95% ellipses", "Convex hulls", "Min. span tree", "Labels",
                                   "Group labels", "Flip axes"}));
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.xlabeltext, "x");
  EXPECT_EQ(g.ylabeltext, "y");
  // Only row 2 has a horizontal bar: the x errors are 0, 0.5 and missing, and neither 0 nor a
  // missing value draws one. The y errors 2, missing and 1 give the two vertical bars.
  EXPECT_EQ(test::objectsof(g, otype::Horibarline).size(), 1u);
  EXPECT_EQ(test::objectsof(g, otype::Vertbarline).size(), 2u);
  form->flipCheck->setChecked(true);
  // Flipping exchanges the axes, so the two y error bars now lie horizontally.
  EXPECT_EQ(test::objectsof(*form->frame.grc, otype::Horibarline).size(), 2u);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// After a refusal a window on screen keeps its picture and selection, and a
// new one stays hidden; the message is shown once.
TEST_F(XyErrorWindow, RefusedSelections) {
  filldata(0, QStringLiteral("x"), {"1", "2", "3"});
  filldata(1, QStringLiteral("y"), {"4", "5", "6"});
  filldata(2, QStringLiteral("ex"), {"1", "1", "1"});
  filldata(3, QStringLiteral("ey"), {"1", "1", "1"});
  filldata(4, QStringLiteral("z"), {"1", "1", "1"});
  filldata(5, QStringLiteral("late"), {"", "", "", "4"});  // x and y of no common row
  filldata(6, QStringLiteral("early"), {"1"});
  filldata(7, QStringLiteral("ex2"), {"1"});
  filldata(8, QStringLiteral("ey2"), {"1"});
  selectdata(0, 4, 3);
  TgraphXYerrorForm* form = run();
  EXPECT_FALSE(form->isVisible());
  // Four columns pass the count, but x stands only in row 4 and y only in row 1.
  selectdata(5, 8, 4);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Multiple of four columns required (x, y, x err, y err)",
                                                 "No complete points in the selection"}));
  EXPECT_FALSE(form->isVisible());

  selectdata(0, 3, 3);
  form = run();
  ASSERT_TRUE(form->isVisible());
  // The image is held by value and compared by content below, whereas the selection is compared by
  // address.
  const QImage picture = form->frame.plotBox->bitmap;
  const Tcolumns* held = form->columns.get();
  selectdata(0, 4, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors().size(), 3);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->frame.plotBox->bitmap, picture);
}

}  // namespace
}  // namespace vemra
