#include <gtest/gtest.h>

#include <cmath>

#include <analyses/univariate/normalitytests.h>
#include <numerics/normality.h>
#include <numerics/random.h>
#include <numerics/sorting.h>

namespace vemra {
namespace {

const std::vector<double> skewed{2.3, 3.1, 2.8, 4.5, 3.9, 2.2, 5.8, 3.3, 2.9, 3.0, 4.1, 9.7, 3.6, 2.7, 3.4};
const std::vector<double> even{1.2, 1.9, 2.4, 2.6, 3.1, 3.5, 3.8, 4.4, 5.0, 5.1};

Tcolumns normcolumns(const std::vector<std::vector<double>>& values) {
  Tcolumns c;
  for (const auto& v : values) {
    auto col = std::make_unique<Tcolumn>();
    col->name = QStringLiteral("s%1").arg(c.columnlist.size() + 1);
    col->nall = static_cast<std::int32_t>(v.size());
    col->vec = TarrayD(col->nall + 1);
    for (std::int32_t i = 1; i <= col->nall; ++i) {
      col->vec[i] = v[static_cast<std::size_t>(i - 1)];
      col->n += !ismissing(col->vec[i]);
    }
    c.columnlist.push_back(std::move(col));
  }
  c.numcolumns = static_cast<std::int32_t>(values.size());
  return c;
}

// References: R shapiro.test; statsmodels normal_ad (A^2 with the p of the
// adjusted statistic) and lilliefors (D); SciPy jarque_bera.
TEST(NormalityTests, StatisticsAgainstReferences) {
  seedrandom(1);
  std::vector<double> holed(even);
  holed.insert(holed.begin() + 3, missingvalue);
  const auto t = normalitytests(normcolumns({skewed, holed}), 99);
  ASSERT_EQ(t.size(), 2u);
  struct Tref {
    double w, pw, a2, pa2, l, jb, pjb;
  };
  const Tref refs[] = {{0.716720149065, 0.000377294484531, 1.4720840219749682, 0.000516008850514996,
                        0.2403955112555307, 26.787804043580117, 1.5244116558457554e-06},
                       {0.965951859291, 0.850987071932, 0.1530290225930937, 0.9367304588853378,
                        0.10408121832376727, 0.5133569300144616, 0.7736169186899956}};
  for (int k = 0; k < 2; ++k) {
    const Tnormalitycolumn& c = t[static_cast<std::size_t>(k)];
    EXPECT_TRUE(c.tested);
    EXPECT_EQ(c.n, k == 0 ? 15 : 10);
    EXPECT_NEAR(c.w, refs[k].w, 1e-6);
    EXPECT_NEAR(c.pw, refs[k].pw, 1e-4 * refs[k].pw);
    EXPECT_NEAR(c.a2, refs[k].a2, 1e-7);  // the normal integral is an approximation
    EXPECT_NEAR(c.pa2, refs[k].pa2, 1e-3 * refs[k].pa2);
    EXPECT_NEAR(c.l, refs[k].l, 1e-8);
    EXPECT_NEAR(c.jb, refs[k].jb, 1e-9);
    EXPECT_NEAR(c.pjb, refs[k].pjb, 1e-6 * refs[k].pjb);
  }
}

// Each column discards the kept normal deviate, then Jarque-Bera,
// Anderson-Darling and Lilliefors draw in that order.
TEST(NormalityTests, MonteCarloStreamOrder) {
  seedrandom(5);
  randomnormal();  // leaves a deviate kept, which the column must not use
  const auto t = normalitytests(normcolumns({skewed, even}), 199);
  seedrandom(5);
  randomnormal();
  for (std::size_t k = 0; k < 2; ++k) {
    const std::vector<double>& v = k == 0 ? skewed : even;
    const std::int32_t n = static_cast<std::int32_t>(v.size());
    TarrayD x(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) x[i] = v[static_cast<std::size_t>(i - 1)];
    heapsort(n, x);
    resetgauss(0);
    double s, p, pjb, pa, pl;
    jarquebera(x, n, 199, s, p, pjb);
    andersondarling(x, n, 199, s, p, pa);
    lilliefors(x, n, 199, s, p, pl);
    const Tnormalitycolumn& c = t[k];
    EXPECT_EQ(c.pjbmc, pjb);
    EXPECT_EQ(c.pa2mc, pa);
    EXPECT_EQ(c.plmc, pl);
  }
  EXPECT_LT(t[0].pjbmc, 0.05);
  EXPECT_GT(t[1].pjbmc, 0.05);
}

// A column without spread or without values is not tested; two values are.
TEST(NormalityTests, UntestableColumns) {
  seedrandom(1);
  const auto t = normalitytests(normcolumns({{4, 4, 4, 4}, {missingvalue, missingvalue}, {1, 2}}), 9);
  EXPECT_FALSE(t[0].tested);
  EXPECT_FALSE(t[1].tested);
  EXPECT_EQ(t[1].n, 0);
  EXPECT_TRUE(t[2].tested);
  EXPECT_EQ(t[2].w, 1.0);  // Shapiro-Wilk needs 3 values
  EXPECT_EQ(t[2].pw, 1.0);
}

// Any two values standardise to the same pair, so every simulated sample
// has the observed statistic, equal in exact arithmetic: each Monte Carlo
// p is 1, in any unit (the comparison allows for rounding).
TEST(NormalityTests, TwoValuesReachEverySimulatedStatistic) {
  for (const double factor : {1.0, 1e-6, 1e6, 0.1}) {
    seedrandom(1);
    const Tnormalitycolumn c = normalitytests(normcolumns({{2.1 * factor, 3.4 * factor}}), 999)[0];
    ASSERT_TRUE(c.tested) << factor;
    EXPECT_EQ(c.pjbmc, 1.0) << factor;
    EXPECT_EQ(c.pa2mc, 1.0) << factor;
    EXPECT_EQ(c.plmc, 1.0) << factor;
  }
}

// The statistics do not depend on the data's scale: values near 1E140
// (whose squares overflow) and near 1E-300 (whose squares underflow) test as
// the same values near 1 do.
TEST(NormalityTests, ScaleOfTheDataDoesNotMatter) {
  seedrandom(1);
  const Tnormalitycolumn unit = normalitytests(normcolumns({skewed}), 99)[0];
  for (const double factor : {1e140, 1e-300, -3e139}) {
    std::vector<double> scaled(skewed);
    for (double& v : scaled) v *= factor;
    seedrandom(1);
    const Tnormalitycolumn c = normalitytests(normcolumns({scaled}), 99)[0];
    EXPECT_TRUE(c.tested) << factor;
    const double got[] = {c.w, c.pw, c.a2, c.pa2, c.l, c.pl, c.jb, c.pjb};
    const double want[] = {unit.w, unit.pw, unit.a2, unit.pa2, unit.l, unit.pl, unit.jb, unit.pjb};
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(got[k], want[k], 1e-9 * std::fabs(want[k])) << factor << ' ' << k;
    EXPECT_EQ(c.pjbmc, unit.pjbmc) << factor;
  }
}

}  // namespace
}  // namespace vemra
