#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/stratigraphy/rangefree.h>
#include <analyses/stratigraphy/rangefreeUnit.h>
#include <kit/commands.h>
#include <graph/grcontext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "stratcolumns.h"

namespace vemra {
namespace {

TEST(Rangefree, RanksAgreeWithTheBinomialDistribution) {
  // l = largest i with pbinom(i, N, C) < 0.025 (-1 when none), u = smallest
  // i with pbinom(i, N, C) > 0.975, by R. N = 1500 overflowed a product of
  // exp(LnPermute) and the powers.
  const struct {
    int N;
    double C;
    int l, u;
  } cases[] = {
      {5, 0.5, -1, 5},     {5, 0.8, 1, 5},        {5, 0.95, 3, 5},        {20, 0.5, 5, 14},
      {20, 0.8, 11, 19},   {20, 0.95, 16, 20},    {100, 0.5, 39, 60},     {100, 0.8, 71, 88},
      {100, 0.95, 89, 99}, {1500, 0.5, 711, 788}, {1500, 0.8, 1168, 1230}, {1500, 0.95, 1407, 1441},
  };
  for (const auto& c : cases) {
    std::int32_t l = 0, u = 0;
    computeranks(c.C, 0.025, c.N, l, u);
    EXPECT_EQ(l, c.l) << c.N << " " << c.C;
    EXPECT_EQ(u, c.u) << c.N << " " << c.C;
  }
}

// Levels equal within rounding (0.3 beside 0.1 + 0.2, 0.6 beside 3 x 0.2)
// are one level: the gap between them is 0, as between equal halves, and
// so is every bound that falls on such a gap (by hand, N = 7 gaps, four of
// them 0: the lower bounds at C = 0.5 and 0.8 and, for a column of one
// level, every bound). Their rounding made gaps near 1E-16.
TEST(Rangefree, LevelsEqualWithinRoundingHaveNoGap) {
  const TcolumnsP columns = test::stratcolumnset(
      {{"halves", {0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2}},
       {"tenths", {0.3, 0.1 + 0.2, 0.6, 3 * 0.2, 0.9, 3 * 0.3, 1.2, 3 * 0.4}},
       {"one level", {0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2, 0.3, 0.1 + 0.2}}});
  std::vector<Trangefreecolumn> found;
  ASSERT_TRUE(rangefreeranks(*columns, found));
  for (const Trangefreecolumn& column : {found[0], found[1]}) {
    EXPECT_EQ(column.lower[0], 0.0);
    EXPECT_EQ(column.lower[1], 0.0);
    EXPECT_GT(column.lower[2], 0.0);
  }
  for (int level = 0; level < rangefreelevels; ++level) {
    EXPECT_EQ(found[2].lower[level], 0.0) << level;
    EXPECT_EQ(found[2].upper[level], found[0].upper[level] == -1 ? -1.0 : 0.0) << level;
  }
}

class RangefreeWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
};

TEST_F(RangefreeWindow, DistributionFreeGridPlotAndRefusal) {
  // A: gaps 1..5 (N = 5); B: 30 levels with an empty cell, gaps 1..29.
  filldata(0, "A", {"0", "1", "3", "6", "10", "15"});
  QStringList b;
  double level = 0;
  for (int k = 0; k < 30; ++k) b << QString::number(level += k);
  b.insert(4, "");
  filldata(1, "B", b);
  selectdata(0, 1, 31);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRangeFreeClick")) && test::finishwork(60000));
  auto* form = existingform<TrangefreeForm>(mainForm);
  ASSERT_TRUE(form && form->isVisible());
  const Tgrid& g = *form->rangeGrid;
  ASSERT_EQ(g.rowcount(), 13);
  ASSERT_EQ(g.colcount(), 4);
  EXPECT_EQ(g.cells(0, 1), "C=0.5");
  EXPECT_EQ(g.cells(0, 5), "C=0.8");
  EXPECT_EQ(g.cells(0, 9), "C=0.95");
  EXPECT_EQ(g.cells(1, 12), "Upper bound");
  EXPECT_EQ(g.cells(2, 0), "A");
  // N = 5: at C = 0.5 neither rank exists (F(0) = 0.03125, F(4) = 0.96875).
  const QStringList a50 = {g.cells(2, 1), g.cells(2, 2), g.cells(2, 3), g.cells(2, 4)};
  EXPECT_EQ(a50, QStringList({"*", "*", "0", "*"}));
  // C = 0.8: l = 1, the second gap; C = 0.95: l = 3, the fourth.
  EXPECT_EQ(g.cells(2, 5), "2");
  EXPECT_EQ(g.cells(2, 7), "2");
  EXPECT_EQ(g.cells(2, 9), "4");
  EXPECT_EQ(g.cells(2, 11), "4");
  // B: N = 29 gaps of 1..29 (the empty cell skipped); pbinom(i, 29, 0.5) in R
  // gives l = 8 and u = 20, so gaps 9 and 21 bound the median gap.
  EXPECT_EQ(g.cells(3, 1), "9");
  EXPECT_EQ(g.cells(3, 2), "21");
  EXPECT_EQ(g.cells(3, 3), "9");
  EXPECT_EQ(g.cells(3, 4), "21");

  // The 0.95 button redraws with the 0.95 bounds: a tick at min - 4 for A.
  const auto tickat = [form](double y) {
    for (const grobject& o : form->frame.grc->grobjects)
      if (o.otyp == otype::Line && o.y1 == y && o.y2 == y && std::fabs(o.x1 - 0.9) < 1e-12 &&
          std::fabs(o.x2 - 1.1) < 1e-12)
        return true;
    return false;
  };
  EXPECT_FALSE(tickat(-4));
  form->Radio95->setChecked(true);
  EXPECT_TRUE(tickat(-4));
  EXPECT_TRUE(tickat(15 + 4));
  EXPECT_EQ(g.cells(2, 9), "4");

  // Five levels in a column: refused as a whole, the grid stays.
  filldata(0, "A", {"0", "1", "3", "6", "10", ""});
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRangeFreeClick")) && test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList({"At least 6 levels must be given in each column"}));
  EXPECT_EQ(g.cells(2, 5), "2");
  EXPECT_EQ(g.cells(3, 1), "9");
}

}  // namespace
}  // namespace vemra
