#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include <analyses/univariate/ancova.h>
#include <analyses/univariate/ancovaplot.h>
#include <graph/grouppalette.h>

#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

constexpr double gap = missingvalue;

// Columns named x1, y1, x2, y2, ... from their values.
TcolumnsP ancovacolumns(const std::vector<std::vector<double>>& values) {
  auto cols = std::make_unique<Tcolumns>();
  std::size_t rows = 0;
  for (std::size_t c = 0; c < values.size(); ++c) {
    auto col = std::make_unique<Tcolumn>();
    col->name = QString(QChar(c % 2 ? u'y' : u'x')) + QString::number(c / 2 + 1);
    col->nall = static_cast<std::int32_t>(values[c].size());
    col->vec = TarrayD(col->nall + 1);
    for (std::int32_t i = 1; i <= col->nall; ++i) col->vec[i] = values[c][static_cast<std::size_t>(i - 1)];
    rows = std::max(rows, values[c].size());
    cols->columnlist.push_back(std::move(col));
  }
  cols->numcolumns = static_cast<std::int32_t>(values.size());
  for (std::size_t i = 1; i <= rows; ++i) {
    cols->rownames << QStringLiteral("r%1").arg(i);
    cols->rowsymbols << (i % 2 ? QStringLiteral("Square") : QStringLiteral("Star"));
  }
  return cols;
}

// Three groups; the third row of the first lacks y (its x, 0.5, still bounds
// the group's line).
TcolumnsP threegroups() {
  return ancovacolumns({{1.2, 2.0, 0.5, 2.9, 4.1, 5.0},
                        {3.1, 4.0, gap, 5.2, 6.1, 7.3},
                        {1.5, 2.2, 3.0, 3.8, 4.4, 5.5},
                        {4.9, 5.1, 6.8, 7.0, 8.1, 9.4},
                        {2.0, 3.1, 3.9, 5.2},
                        {2.2, 3.9, 4.1, 5.8}});
}

// R: m1 <- lm(y ~ x); m2 <- lm(y ~ x + g); m3 <- lm(y ~ x * g); the residual
// sums of squares of m1 (adjusted total) and m2 (adjusted error),
// drop1(m2, test = "F") for g, anova(m2, m3) for the slopes, predict(m2) at
// mean(x) for the adjusted means, coef(lm(y_g ~ x_g)) for the slopes.
TEST(Ancova, ThreeGroupsAgainstTheLinearModels) {
  test::TdialogScope scope;
  const Tancova a = ancova(*threegroups());
  ASSERT_EQ(a.refusal, QString());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(a.k, 3);
  EXPECT_EQ(a.N, 15);
  EXPECT_NEAR(a.adjtotal, 23.18900572, 1e-8);
  EXPECT_NEAR(a.error.ss, 0.8464845677, 1e-9);
  EXPECT_EQ(a.error.df, 11);
  EXPECT_NEAR(a.means.ss, 22.34252116, 1e-8);
  EXPECT_EQ(a.means.df, 2);
  EXPECT_NEAR(a.means.f, 145.16965, 1e-4);
  EXPECT_NEAR(a.means.p, 1.2384e-08, 1e-12);
  EXPECT_NEAR(a.slopes.f, 0.24491, 1e-5);
  EXPECT_NEAR(a.slopes.p, 0.78783, 1e-5);
  EXPECT_NEAR(a.bwg, 1.11019391, 1e-8);
  const double adjusted[] = {5.450854295, 6.794517821, 3.744655401};
  const double means[] = {5.14, 6.883333333, 4.0};
  const double slopes[] = {1.077232332, 1.158627087, 1.071559633};
  for (std::size_t g = 0; g < 3; ++g) {
    EXPECT_NEAR(a.groups[g].adjmean, adjusted[g], 1e-8) << g;
    EXPECT_NEAR(a.groups[g].meany, means[g], 1e-8) << g;
    EXPECT_NEAR(a.groups[g].slope, slopes[g], 1e-8) << g;
  }
  EXPECT_EQ(a.groups[0].name, "y1");
  EXPECT_EQ(a.groups[0].nall, 6);
  EXPECT_EQ(a.groups[0].n, 5);
  EXPECT_EQ(a.groups[0].xmin, 0.5);
  EXPECT_EQ(a.groups[0].xmax, 5.0);
}

// F and p do not depend on the scale of the data: near 1e140 the squared
// cross-products overflowed and the groups were refused as without y spread.
TEST(Ancova, DataNear1e140GiveTheSameTests) {
  const TcolumnsP cols = threegroups();
  for (auto& col : cols->columnlist)
    for (std::int32_t i = 1; i <= col->nall; ++i)
      if (col->vec[i] != gap) col->vec[i] *= 1e140;
  test::TdialogScope scope;
  const Tancova a = ancova(*cols);
  ASSERT_EQ(a.refusal, QString());
  EXPECT_NEAR(a.means.f, 145.16965, 1e-4);
  EXPECT_NEAR(a.means.p, 1.2384e-08, 1e-12);
  EXPECT_NEAR(a.slopes.f, 0.24491, 1e-5);
  EXPECT_NEAR(a.bwg, 1.11019391, 1e-8);
}

// x and y in other units: the same F and p, the means, lines and sums of
// squares in those units (sums of squares near 1E-596 read 0); near 1E-298
// the error sum of squares underflowed to 0 and the groups were refused as
// without y spread.
TEST(Ancova, TheSameTestsInEveryUnit) {
  const Tancova own = ancova(*threegroups());
  ASSERT_EQ(own.refusal, QString());
  const auto same = [](double value, double reference) {
    EXPECT_NEAR(value, reference, 1e-12 * std::fabs(reference));
  };
  const struct {
    double x, y;
  } units[] = {{1e-298, 1e-298}, {0x1p-990, 0x1p-990}, {1e-150, 1e-298}, {1e100, 1e-150}, {1e-150, 1e100}};
  for (const auto& unit : units) {
    SCOPED_TRACE(testing::Message() << unit.x << " " << unit.y);
    const TcolumnsP cols = threegroups();
    for (std::size_t c = 0; c < cols->columnlist.size(); ++c) {
      Tcolumn& col = *cols->columnlist[c];
      for (std::int32_t i = 1; i <= col.nall; ++i)
        if (col.vec[i] != gap) col.vec[i] *= c % 2 ? unit.y : unit.x;
    }
    test::TdialogScope scope;
    const Tancova a = ancova(*cols);
    ASSERT_EQ(a.refusal, QString());
    EXPECT_TRUE(scope.dialogs.shown().empty());
    for (auto [value, reference] : {std::pair{a.means.f, own.means.f}, {a.means.p, own.means.p},
                                    {a.slopes.f, own.slopes.f}, {a.slopes.p, own.slopes.p}})
      same(value, reference);
    for (auto [value, reference] : {std::pair{a.adjtotal, own.adjtotal}, {a.error.ss, own.error.ss},
                                    {a.error.ms, own.error.ms}, {a.means.ss, own.means.ss}})
      same(value, reference * unit.y * unit.y);
    same(a.bwg, own.bwg * (unit.y / unit.x));
    for (std::size_t g = 0; g < 3; ++g) {
      same(a.groups[g].slope, own.groups[g].slope * (unit.y / unit.x));
      same(a.groups[g].intercept, own.groups[g].intercept * unit.y);
      same(a.groups[g].adjmean, own.groups[g].adjmean * unit.y);
      same(a.groups[g].meanx, own.groups[g].meanx * unit.x);
      same(a.groups[g].xmax, own.groups[g].xmax * unit.x);
    }
  }
}

TEST(Ancova, SlopesEdgeCases) {
  // Equal own slopes: F 0, p 1.
  Tancova a = ancova(*ancovacolumns({{1, 2, 3}, {1, 3, 2}, {1, 2, 3}, {5, 7, 6}}));
  ASSERT_EQ(a.refusal, QString());
  EXPECT_EQ(a.slopes.f, 0.0);
  EXPECT_EQ(a.slopes.p, 1.0);
  // The same with decimals, the second group the first shifted by 1.7 in x
  // and y: equal slopes, whose rounding leaves no residue of F.
  a = ancova(*ancovacolumns({{1, 2, 3, 4}, {2.1, 3.3, 3.9, 5.2}, {2.7, 3.7, 4.7, 5.7}, {3.8, 5, 5.6, 6.9}}));
  ASSERT_EQ(a.refusal, QString());
  EXPECT_EQ(a.slopes.ss, 0.0);
  EXPECT_EQ(a.slopes.f, 0.0);
  EXPECT_EQ(a.slopes.p, 1.0);
  // A first group lying exactly on a line is a valid analysis.
  a = ancova(*ancovacolumns({{1, 2, 3}, {2, 4, 6}, {1, 2, 3, 4}, {1, 3, 2, 5}}));
  ASSERT_EQ(a.refusal, QString());
  EXPECT_GT(a.error.ss, 0);
  // A group whose y values are all equal still leaves error about the
  // common-slope lines. R: x = c(1:4, 1:4), y = c(2, 3.5, 3.9, 5.5, 5, 5, 5, 5),
  // g = factor(rep(1:2, each = 4)); anova(lm(y ~ x), lm(y ~ x + g)): F 5.0216,
  // p 0.07513; anova(lm(y ~ x + g), lm(y ~ x * g)): F 44.498, p 0.002625.
  a = ancova(*ancovacolumns({{1, 2, 3, 4}, {2, 3.5, 3.9, 5.5}, {1, 2, 3, 4}, {5, 5, 5, 5}}));
  ASSERT_EQ(a.refusal, QString());
  EXPECT_NEAR(a.means.f, 5.0216, 1e-4);
  EXPECT_NEAR(a.means.p, 0.07513, 1e-5);
  EXPECT_NEAR(a.slopes.f, 44.498, 1e-3);
  EXPECT_NEAR(a.slopes.p, 0.002625, 1e-6);
  EXPECT_EQ(a.groups[1].slope, 0.0);
  // Two complete rows per group leave no df for the slopes test.
  a = ancova(*ancovacolumns({{1, 2, 3}, {1, 3, gap}, {1, 2, 4}, {2, 5, gap}, {4, 5, 6}, {2, 2.5, gap}}));
  ASSERT_EQ(a.refusal, QString());
  EXPECT_EQ(a.N, 6);
  EXPECT_TRUE(std::isnan(a.slopes.f));
  EXPECT_TRUE(std::isnan(a.slopes.p));
  EXPECT_FALSE(std::isnan(a.means.p));
}

TEST(Ancova, Refusals) {
  const char* three = "At least three points are required in each group";
  const struct {
    std::vector<std::vector<double>> columns;
    const char* error;
  } cases[] = {
      {{{1, 2, 3}, {1, 2, 3}}, "At least four columns required"},
      {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, "Even number of columns required"},
      {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, "Even number of columns required"},
      {{{1, 2, 3}, {1, 2, 4}, {1, 2}, {1, 2}}, three},
      {{{1, 2, gap}, {gap, gap, 3}, {1, 2, 3}, {1, 2, 4}}, three},
      {{{1, 2, 3}, {1, 2, 4}, {2, 2, 2}, {1, 2, 4}}, "Group contains all equal x values"},
      {{{1, 2, 3}, {1, 2, 4}, {0.3, 0.1 + 0.2, 0.3}, {1, 2, 4}}, "Group contains all equal x values"},
      // Both groups exactly on lines of one slope: no error left.
      {{{1, 2, 3}, {2, 4, 6}, {1, 2, 3}, {3, 5, 7}}, "Group contains all equal y values"},
      // The same with decimals (y = x - 0.4 and x - 1.7), up to their rounding.
      {{{15.3, 14.3, 12.6}, {14.9, 13.9, 12.2}, {14.3, 12.6, 15.3}, {12.6, 10.9, 13.6}},
       "Group contains all equal y values"},
  };
  for (const auto& c : cases) {
    test::TdialogScope scope;
    EXPECT_EQ(ancova(*ancovacolumns(c.columns)).refusal, QString::fromLatin1(c.error));
    EXPECT_TRUE(scope.dialogs.shown().empty()) << c.error;
  }
}

// Each group's complete rows with the rows' symbols in its colour, its line
// over its present x, and the row names in blue.
TEST(Ancova, PlotOfTheGroups) {
  const TcolumnsP cols = threegroups();
  const Tancova a = ancova(*cols);
  ASSERT_EQ(a.refusal, QString());
  QImage bitmap(381, 346, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  ancovaplot(*g, *cols, a, false);
  TarrayCol colours;
  grouppalette(colours, 3, g->discretecolorscheme);
  int squares = 0, stars = 0, labels = 0;
  std::vector<const grobject*> lines;
  for (const grobject& o : g->grobjects) {
    if (o.otyp == otype::Square || o.otyp == otype::Star) {
      EXPECT_EQ(o.tag, 1);
      (o.otyp == otype::Square ? squares : stars)++;
    }
    if (o.otyp == otype::Txt) {
      EXPECT_EQ(o.Color, ancovalabelcolor);
      EXPECT_FALSE(o.visible);
      ++labels;
    }
    if (o.otyp == otype::Line) lines.push_back(&o);
  }
  EXPECT_EQ(squares + stars, 15);
  EXPECT_EQ(squares, 7);  // rows 1, 3 (group 1 lacks it), 5 of groups of 6, 6 and 4 rows
  EXPECT_EQ(labels, 15);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->x1, 0.5);
  EXPECT_DOUBLE_EQ(lines[0]->y1, a.groups[0].intercept + a.groups[0].slope * 0.5);
  EXPECT_EQ(lines[0]->x2, 5.0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[static_cast<std::size_t>(k)]->Color, colours[k]);
    EXPECT_EQ(lines[static_cast<std::size_t>(k)]->tag, 1);
  }
  ancovaplot(*g, *cols, a, true);
  int shown = 0;
  for (const grobject& o : g->grobjects) shown += o.otyp == otype::Txt && o.visible;
  EXPECT_EQ(shown, 15);
}

}  // namespace
}  // namespace vemra
