#include <QCheckBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <plots/percentiles.h>
#include <plots/percentilesUnit.h>

#include "../support/programfixture.h"
#include "plottesting.h"

namespace vemra {
namespace {

// 10, 20, 30, 40: interpolation as R's quantile(x, p / 100, type = 6);
// rounding sends the halves 2.5 and 4.5 down and 3.5 up to the even rank.
TEST(PercentileValues, BothMethods) {
  TarrayD a(5);
  for (int i = 1; i <= 4; ++i) a[i] = 10 * i;
  struct Tcase {
    int p;
    double rounding, interpolation;
  } cases[] = {{1, 10, 10}, {10, 10, 10}, {25, 10, 12.5}, {30, 20, 15}, {50, 20, 25},
               {70, 40, 35}, {90, 40, 40}, {100, 40, 40}};
  for (const Tcase& c : cases) {
    EXPECT_EQ(percentilevalue(a, c.p, false), c.rounding) << c.p;
    EXPECT_EQ(percentilevalue(a, c.p, true), c.interpolation) << c.p;
  }
}

class PercentilesWindow : public test::ProgramTest {
 protected:
  TpercentilesForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("PercentilesClick")));
    return existingform<TpercentilesForm>(mainForm);
  }
  test::TdialogScope scope;
};

// One column split by three groups: three curves, a legend and six grid
// columns of 100 rows without a header; the percentile axis 0..100, also
// flipped. Only the first column is judged for "More than one value".
TEST_F(PercentilesWindow, GroupsGridAndAxis) {
  filldata(0, QStringLiteral("v"), {"10", "20", "30", "40", "5", "6", "7"});
  filldata(1, QStringLiteral("g"), {"a", "a", "a", "a", "b", "b", "c"}, QStringLiteral("Group"));
  filldata(2, QStringLiteral("w"), {"3", "", ""});
  selectdata(0, 1, 7);
  TpercentilesForm* form = run();
  ASSERT_TRUE(form->isVisible());
  const grcontext& g = *form->frame.grc;
  EXPECT_EQ(g.xlabeltext, "Percentile");
  EXPECT_EQ(g.ylabeltext, "Value");
  EXPECT_EQ(g.legendstringlist, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(test::objectsof(g, otype::Polyline).size(), 3u);
  const Tgrid& grid = *form->numbersGrid;
  EXPECT_EQ(grid.colcount(), 6);
  EXPECT_EQ(grid.rowcount(), 100);
  EXPECT_EQ(grid.cells(0, 0), "1");
  EXPECT_EQ(grid.cells(0, 49), "50");
  EXPECT_EQ(grid.cells(1, 49), "20");
  EXPECT_EQ(grid.cells(5, 99), "7");
  EXPECT_EQ(g.xscalestart, 0);
  EXPECT_EQ(g.xscaleend, 100);

  form->interpolRadio->setChecked(true);
  EXPECT_EQ(grid.cells(1, 49), "25");
  form->flipCheck->setChecked(true);
  EXPECT_EQ(form->frame.grc->yscalestart, 0);
  EXPECT_EQ(form->frame.grc->yscaleend, 100);

  selectdata(2, 2, 3);
  run();
  selectdata(0, 2, 7);
  run();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"More than one value must be given"}));
  EXPECT_EQ(form->columns->numcolumns, 2);  // v and w; g is a group column
  EXPECT_EQ(form->numbersGrid->cells(3, 0), "3");  // a single value is every percentile
}

}  // namespace
}  // namespace vemra
