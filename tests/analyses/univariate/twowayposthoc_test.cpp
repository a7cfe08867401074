#include <QList>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <analyses/univariate/twowayposthoc.h>
#include <numerics/runpool.h>

#include "../../support/scripteddialogs.h"
#include "anovatesting.h"

namespace vemra {
namespace {

Ttwowayanova posthocanalysis(const std::vector<test::Tanovarow>& rows) {
  Ttwowayanova t = twoanova(*test::anovarecord(rows, 2), Ttwowaydesign::fixedeffects);
  EXPECT_EQ(t.refusal, QString());
  return t;
}

TEST(TwowayPosthoc, NumberOfMeansOfTheInteractionView) {
  const struct {
    std::int32_t r, c, k;
  } cases[] = {{2, 3, 5},  {3, 2, 5},  {3, 4, 8},  {4, 3, 8}, {2, 2, 3}, {5, 7, 19},
               {7, 7, 25}, {8, 2, 16}, {2, 8, 16}, {1, 5, 5}, {6, 6, 19}};
  for (const auto& c : cases) EXPECT_EQ(interactionmeans(c.r, c.c), c.k) << c.r << " x " << c.c;
}

// R: Q = |m_i - m_j| / sqrt(MSE / sqrt(n_i n_j)), ptukey(Q, L, df, lower =
// FALSE), on the balanced 2 x 3 layout (MSE 0.3125, 6 df).
TEST(TwowayPosthoc, LevelMeansOfTheBalancedLayout) {
  const Ttwowayanova t = posthocanalysis(test::balancedrows());
  TarrayDD q, p;
  tukeylevels(t.meanb, t.countb, 3, t.errorsd, t.E.df, q, p);
  const double rq[4][4] = {{}, {0, 0, 8.049844719, 17.53077294}, {0, 0, 0, 9.480928225}, {}};
  const double rp[4][4] = {{}, {0, 0, 0.003066772933, 4.147872781e-05}, {0, 0, 0, 0.001302483222}, {}};
  for (int i = 1; i <= 3; ++i)
    for (int j = i + 1; j <= 3; ++j) {
      EXPECT_NEAR(q[i][j], rq[i][j], 1e-8);
      EXPECT_NEAR(p[i][j], rp[i][j], 1e-6 * rp[i][j]);
    }
  tukeylevels(t.meana, t.counta, 2, t.errorsd, t.E.df, q, p);
  EXPECT_NEAR(q[1][2], 1.533623161, 1e-8);
  EXPECT_NEAR(p[1][2], 0.3198118862, 1e-7);

  // The unbalanced 3 x 4 layout: the counts of the two levels (10, 9, 9).
  const Ttwowayanova u = posthocanalysis(test::unbalancedrows());
  tukeylevels(u.meana, u.counta, 3, u.errorsd, u.E.df, q, p);
  EXPECT_NEAR(q[1][2], 7.789039392, 1e-8);
  EXPECT_NEAR(p[1][2], 0.0001339821093, 1e-10);
  EXPECT_NEAR(q[1][3], 6.838782717, 1e-8);
  EXPECT_NEAR(p[1][3], 0.0005066025103, 1e-9);
  EXPECT_NEAR(q[2][3], 0.9255535617, 1e-8);
  EXPECT_NEAR(p[2][3], 0.7925465055, 1e-7);
}

// Two level means equal in exact arithmetic, each summed from decimals (0.46
// from ten values in another order): Q of 0 and p of 1, not their rounding.
TEST(TwowayPosthoc, EqualMeansOfDecimalsHaveQZero) {
  const TarrayD means{0, 0.4600000000000001, 0.45999999999999985};
  const TarrayI counts{0, 10, 10};
  TarrayDD q, p;
  tukeylevels(means, counts, 2, 0.3, 18, q, p);
  EXPECT_EQ(q[1][2], 0.0);
  EXPECT_NEAR(p[1][2], 1.0, 1e-12);
}

// The data in another unit: the same Q and p of the level and cell means;
// near 1E-298 the error mean square underflowed to 0 and every Q was infinite.
TEST(TwowayPosthoc, TheSameComparisonsInEveryUnit) {
  const Ttwowayanova own = posthocanalysis(test::unbalancedrows());
  TarrayDD ownq, ownp;
  tukeylevels(own.meana, own.counta, 3, own.errorsd, own.E.df, ownq, ownp);
  const std::vector<Ttukeycellpair> owncells = tukeycells(own);
  for (double unit : {1e-150, 1e-298, 0x1p-990, 1e100}) {
    SCOPED_TRACE(unit);
    std::vector<test::Tanovarow> rows = test::unbalancedrows();
    for (test::Tanovarow& row : rows) row.y *= unit;
    const Ttwowayanova t = posthocanalysis(rows);
    TarrayDD q, p;
    tukeylevels(t.meana, t.counta, 3, t.errorsd, t.E.df, q, p);
    EXPECT_NEAR(q[1][2], ownq[1][2], 1e-10 * ownq[1][2]);
    EXPECT_NEAR(p[2][3], ownp[2][3], 1e-10 * ownp[2][3]);
    const std::vector<Ttukeycellpair> cells = tukeycells(t);
    ASSERT_EQ(cells.size(), owncells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) EXPECT_NEAR(cells[k].q, owncells[k].q, 1e-10 * owncells[k].q + 1e-12) << k;
  }
}

// The cells of one row or one column of the layout, in order; R as above with
// ptukey(Q, k', df): k' = 5 for 2 x 3, 8 for 3 x 4.
TEST(TwowayPosthoc, CellPairsOfTheInteractionView) {
  const std::vector<Ttukeycellpair> pairs = tukeycells(posthocanalysis(test::balancedrows()));
  const Ttukeycellpair expected[] = {
      {1, 1, 1, 2, 3.541750979, 0.2076806218},   {1, 1, 1, 3, 8.854377448, 0.004485820162},
      {1, 1, 2, 1, 2.909295447, 0.3434174295},   {1, 2, 1, 3, 5.312626469, 0.04970024092},
      {1, 2, 2, 2, 1.39140217, 0.853753982},     {1, 3, 2, 3, 4.174206511, 0.1237383432},
      {2, 1, 2, 2, 7.842448597, 0.008316328062}, {2, 1, 2, 3, 15.93787941, 0.0001778180715},
      {2, 2, 2, 3, 8.09543081, 0.007092266941}};
  ASSERT_EQ(pairs.size(), std::size(expected));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Ttukeycellpair& p = pairs[i];
    const Ttukeycellpair& e = expected[i];
    EXPECT_EQ(QList<int>({p.a1, p.b1, p.a2, p.b2}), QList<int>({e.a1, e.b1, e.a2, e.b2})) << i;
    EXPECT_NEAR(p.q, e.q, 1e-8) << i;
    EXPECT_NEAR(p.p, e.p, 1e-6 * e.p) << i;
  }

  const std::vector<Ttukeycellpair> large = tukeycells(posthocanalysis(test::unbalancedrows()));
  ASSERT_EQ(large.size(), 30u);  // 3 x (4 x 3 / 2) + 4 x (3 x 2 / 2)
  EXPECT_EQ(QList<int>({large[0].a1, large[0].b1, large[0].a2, large[0].b2}), QList<int>({1, 1, 1, 2}));
  EXPECT_NEAR(large[0].q, 1.752301944, 1e-8);
  EXPECT_NEAR(large[0].p, 0.9079565291, 1e-7);
  const Ttukeycellpair& last = large.back();
  EXPECT_EQ(QList<int>({last.a1, last.b1, last.a2, last.b2}), QList<int>({3, 3, 3, 4}));
  EXPECT_NEAR(last.q, 0.934561037, 1e-8);
  EXPECT_NEAR(last.p, 0.9970240118, 1e-7);
  const auto column = std::find_if(large.begin(), large.end(), [](const Ttukeycellpair& p) {
    return p.a1 == 2 && p.b1 == 4 && p.a2 == 3 && p.b2 == 4;
  });
  ASSERT_NE(column, large.end());
  EXPECT_NEAR(column->q, 0.1900060257, 1e-8);
  EXPECT_NEAR(column->p, 0.9999999349, 1e-7);
}

// The probabilities are spread over the threads: one thread and eight give
// the same bits.
TEST(TwowayPosthoc, OneAndEightThreadsAgree) {
  const Ttwowayanova t = posthocanalysis(test::unbalancedrows());
  QThreadPool* pool = &runpool();
  const int before = pool->maxThreadCount();
  pool->setMaxThreadCount(1);
  const std::vector<Ttukeycellpair> one = tukeycells(t);
  pool->setMaxThreadCount(8);
  const std::vector<Ttukeycellpair> eight = tukeycells(t);
  pool->setMaxThreadCount(before);
  ASSERT_EQ(one.size(), eight.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].q, eight[i].q);
    EXPECT_EQ(one[i].p, eight[i].p);
  }
}

}  // namespace
}  // namespace vemra
