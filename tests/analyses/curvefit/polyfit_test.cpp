#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <vector>

#include <analyses/curvefit/polyfit.h>
#include <numerics/runpool.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>

#include "../../support/scripteddialogs.h"
#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

const TarrayD polyxs = onebased({0.5, 1.1, 2.3, 2.9, 4.2, 5.0, 6.1, 7.4});
const TarrayD polyys = onebased({2.1, 2.9, 5.8, 7.2, 12.5, 16.1, 22.8, 31.0});

// R: m <- lm(y ~ poly(x, k, raw = TRUE)); coef(m), sum(resid(m)^2),
// summary(m)$r.squared, summary(m)$fstatistic[1].
struct Tpolyref {
  std::int32_t order;
  std::vector<double> a;
  double chisq, r2, F;
};
const Tpolyref polyrefs[] = {
    {1, {-2.71819096703, 4.14052636394}, 31.8705681437, 0.956613890735, 132.293110437},
    {2, {1.58814360698, 0.74173324176, 0.439431932378}, 0.258190724793, 0.999648519256, 7110.2651912},
    {3, {1.75864930017, 0.491010583684, 0.518387768221, -0.00666387823212}, 0.234041687378, 0.999681393875,
     4183.56214821},
};

TEST(PolynomialFit, MatchesLmOnRawPowers) {
  const TarrayD &x = polyxs, &y = polyys;
  for (const Tpolyref& r : polyrefs) {
    const Tpolyfit f = polynomialfit(x, y, 8, r.order);
    ASSERT_TRUE(f.refusal.isEmpty());
    for (std::int32_t j = 0; j <= r.order; ++j) EXPECT_NEAR(f.a[j + 1], r.a[j], 1e-8) << r.order << " a" << j;
    EXPECT_NEAR(f.chisq, r.chisq, 1e-9);
    EXPECT_NEAR(f.r2, r.r2, 1e-10);
    EXPECT_NEAR(f.F, r.F, 1e-6 * r.F);
  }
}

// x and y in another unit u: the same R^2 and F, each a_j times u^(1 - j),
// the curve's values times u, and no message. Near 1E-298 the squared
// deviations of x underflowed to a spread of 0 ("SVD did not converge").
// (There a cubic's a_3, near 1E596, is no number.)
TEST(PolynomialFit, TheSameFitInEveryUnit) {
  for (const Tpolyref& r : polyrefs) {
    const Tpolyfit own = polynomialfit(polyxs, polyys, 8, r.order);
    for (double u : {1e-150, 1e-298, 1e100}) {
      if (r.order == 3 && u == 1e-298) continue;
      SCOPED_TRACE(testing::Message() << r.order << " " << u);
      test::TdialogScope scope;
      TarrayD x = polyxs, y = polyys;
      for (std::int32_t i = 1; i <= 8; ++i) {
        x[i] *= u;
        y[i] *= u;
      }
      const Tpolyfit f = polynomialfit(x, y, 8, r.order);
      ASSERT_TRUE(f.refusal.isEmpty());
      EXPECT_TRUE(scope.dialogs.shown().empty());
      EXPECT_NEAR(f.r2, own.r2, 1e-12);
      EXPECT_NEAR(f.F, own.F, 1e-9 * own.F);
      EXPECT_NEAR(f.a[1] / u, own.a[1], 1e-9 * std::fabs(own.a[1]));
      EXPECT_NEAR(f.a[2], own.a[2], 1e-9 * std::fabs(own.a[2]));
      for (const double X : {0.5, 3.0, 7.4}) {
        const double v = polynomialvalue(own.a, r.order, X);
        EXPECT_NEAR(polynomialvalue(f.a, r.order, X * u) / u, v, 1e-9 * std::fabs(v));
      }
    }
  }
}

// y near 1E140 over x near 1E-300: a_2 near 1E740 is no number, and the
// fit says so rather than showing a curve of NAN.
TEST(PolynomialFit, CoefficientsBeyondTheRangeOfNumbersFail) {
  test::TdialogScope scope;
  TarrayD x = polyxs, y = polyys;
  for (std::int32_t i = 1; i <= 8; ++i) {
    x[i] *= 1e-300;
    y[i] *= 1e140;
  }
  for (std::int32_t order : {2, 1})  // a_2 near 1E740; the slope near 1E440
    EXPECT_EQ(polynomialfit(x, y, 8, order).refusal, "The coefficients lie beyond the range of numbers") << order;
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST(PolynomialFit, MoreCoefficientsThanPairsFitsQuietly) {
  test::TdialogScope scope;
  const TarrayD x = onebased({1, 2, 3, 4}), y = onebased({1, 4, 9, 16.5});
  const Tpolyfit f = polynomialfit(x, y, 4, 5);
  EXPECT_TRUE(f.refusal.isEmpty());
  EXPECT_EQ(f.F, 0.0);
  EXPECT_NEAR(f.chisq, 0.0, 1e-8);  // four points through a quintic
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Quadratics whose coefficients are 0 in exact arithmetic, in whole numbers
// and halves and in tenths of them: through y = x (a0 and a2), y = 2x + 1
// (a2) and on x of two values, which no curvature can tell apart (a2, the
// share of the constant that the decomposition gave the square). They were
// near 1E-15 or 1E-18.
TEST(PolynomialFit, CoefficientsOfExactArithmeticZeroAreZero) {
  const std::vector<double> whole = {5, 12, 2, 9, 16, 6, 13, 3, 10, 0, 7, 14, 4, 11, 1, 8, 15, 5, 12, 2};
  const std::vector<double> other = {1.5, 8.5, 15.5, 5.5, 12.5, 2.5, 9.5, 16.5, 6.5, 13.5,
                                     3.5, 10.5, 0.5, 7.5, 14.5, 4.5, 11.5, 1.5, 8.5, 15.5};
  for (const double unit : {1.0, 0.1}) {
    SCOPED_TRACE(unit);
    const auto typed = [unit](double v) { return QString::number(v * unit, 'g', 12).toDouble(); };
    TarrayD x(21), line(21), two(21), y(21);
    for (int i = 1; i <= 20; ++i) {
      x[i] = typed(whole[i - 1]);
      line[i] = typed(2 * whole[i - 1] + 1);
      two[i] = typed(i % 2 ? 1.5 : 3.25);
      y[i] = typed(other[i - 1]);
    }
    Tpolyfit f = polynomialfit(x, x, 20, 2);
    EXPECT_EQ(f.a[1], 0.0);
    EXPECT_EQ(f.a[3], 0.0);
    f = polynomialfit(x, line, 20, 2);
    EXPECT_EQ(f.a[3], 0.0);
    EXPECT_NEAR(f.a[1], unit, 1e-13);
    f = polynomialfit(two, y, 20, 2);
    EXPECT_EQ(f.a[3], 0.0);
  }
}

TEST(PolynomialFit, HornerValue) {
  const TarrayD a = onebased({3, -1.2, 0.5});
  EXPECT_DOUBLE_EQ(polynomialvalue(a, 2, 2.0), 3 - 2.4 + 2.0);
  EXPECT_DOUBLE_EQ(curveplotpoint(1, 3, 1), 1.0);
  EXPECT_DOUBLE_EQ(curveplotpoint(1, 3, 200), 3.0);
}

// The block-parallel bootstrap gives the replicates of one try after the
// other from the runtime generator, on one thread or on eight, and leaves the
// generator where they would.
TEST(PolynomialBootstrap, ReplaysTheSequentialTries) {
  const TarrayD &x = polyxs, &y = polyys;
  const std::int32_t n = 8, order = 2;
  setruntimeseed(12345);
  std::vector<TarrayD> coef(3, TarrayD(curvebootreplicates + 1));
  TarrayD mid(curvebootreplicates + 1);
  const double xmid = curveplotpoint(0.5, 7.4, 100);
  for (std::int32_t j = 1; j <= curvebootreplicates;) {
    TarrayD xs(n + 1), ys(n + 1);
    for (std::int32_t k = 1; k <= n; ++k) {
      const std::int32_t i = runtimerandom(n) + 1;
      xs[k] = x[i];
      ys[k] = y[i];
    }
    if (std::all_of(&xs[1], &xs[1] + n, [&](double v) { return v == xs[1]; })) continue;
    const Tpolyfit f = polynomialfit(xs, ys, n, order);
    for (std::int32_t c = 0; c < 3; ++c) coef[c][j] = f.a[c + 1];
    mid[j] = polynomialvalue(f.a, order, xmid);
    ++j;
  }
  for (auto& c : coef) heapsort(curvebootreplicates, c);
  heapsort(curvebootreplicates, mid);
  const std::uint32_t after = runtimeseed();

  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  for (int t : {1, 8}) {
    pool->setMaxThreadCount(t);
    setruntimeseed(12345);
    const Tcurveboot b = polynomialbootstrap(x, y, n, order, 0.5, 7.4);
    ASSERT_TRUE(b.refusal.isEmpty());
    for (std::int32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(b.lo[c + 1], coef[c][50]) << t;
      EXPECT_EQ(b.hi[c + 1], coef[c][1950]) << t;
    }
    EXPECT_EQ(b.conflo[100], mid[50]);
    EXPECT_EQ(b.confhi[100], mid[1950]);
    EXPECT_EQ(runtimeseed(), after) << t;  // no try drawn beyond the last replicate
  }
  pool->setMaxThreadCount(threads);
}

TEST(PolynomialBootstrap, IdenticalXFailsAfterTheTries) {
  test::TdialogScope scope;
  // Every resample of one repeated x has no spread, nor has one of 0.3 beside
  // 0.1 + 0.2 (whose slope of rounding was a replicate): each try fails, and
  // the 9999 tries end in one refusal, which the window shows.
  const TarrayD y = onebased({1, 2, 3});
  for (const TarrayD& x : {onebased({1, 1, 1}), onebased({0.3, 0.1 + 0.2, 0.3})}) {
    const Tcurveboot b = polynomialbootstrap(x, y, 3, 1, x[1], x[2]);
    EXPECT_EQ(b.refusal, "Bootstrapping failed") << x[2];
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// R boot::boot(d, function(d, i) coef(lm(y ~ poly(x, 2, raw = TRUE), d[i, ])),
// R = 1999) with set.seed(1), boot.ci(type = "basic"): the reflected intervals
// agree within the resampling error (a tenth of each interval's width).
TEST(PolynomialBootstrap, IntervalsAgreeWithBootBasic) {
  const double rlo[] = {1.0807823, 0.32316219, 0.37459239}, rhi[] = {2.2277029, 1.15445666, 0.49118986};
  setruntimeseed(20261214);
  const Tpolyfit fit = polynomialfit(polyxs, polyys, 8, 2);
  const Tcurveboot b = polynomialbootstrap(polyxs, polyys, 8, 2, 0.5, 7.4);
  ASSERT_TRUE(b.refusal.isEmpty());
  for (std::int32_t c = 0; c < 3; ++c) {
    const double width = rhi[c] - rlo[c];
    EXPECT_NEAR(2 * fit.a[c + 1] - b.hi[c + 1], rlo[c], 0.1 * width) << "a" << c;
    EXPECT_NEAR(2 * fit.a[c + 1] - b.lo[c + 1], rhi[c], 0.1 * width) << "a" << c;
  }
}

}  // namespace
}  // namespace vemra
