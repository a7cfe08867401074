#include <gtest/gtest.h>

#include <QThreadPool>

#include <vector>

#include <analyses/curvefit/loess.h>
#include <numerics/interrupt.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

const TarrayD loessxs = onebased({0.5, 1.2, 1.9, 2.0, 3.1, 3.7, 4.4, 5.0, 5.8, 6.9, 7.3, 8.8});
const TarrayD loessys = onebased({2.1, 2.8, 3.9, 3.5, 5.2, 4.1, 6.3, 6.0, 7.7, 12.5, 8.4, 9.9});

// R: lowess(x, y, f = f, iter = 2, delta = 0)$y; statsmodels
// lowess(y, x, frac = f, it = 2, delta = 0) gives the same digits. f n is
// 4.8 and 9 here, so R's floor(f n + 1e-7) is our floor(f n).
TEST(Loess, MatchesRLowess) {
  struct Tcase {
    double f;
    std::vector<double> ref;
  };
  const Tcase cases[] = {
      {0.4,
       {2.09784606102, 2.81243209339, 3.62266870699, 3.7273889526, 5.2, 5.70769230769, 6.3, 6.45186214187, 7.7,
        8.21333333333, 8.4, 9.9}},
      {0.75,
       {2.19936999873, 2.88060807522, 3.54956958031, 3.64445179557, 4.67934266454, 5.2437263726, 5.89128044663,
        6.4734851145, 7.18521479188, 8.18584297485, 8.55061843999, 9.90280119702}},
  };
  for (const Tcase& c : cases) {
    const Tloessfit fit = loessfit(loessxs, loessys, 12, c.f);
    for (std::int32_t i = 1; i <= 12; ++i) {
      EXPECT_NEAR(fit.ys[i], c.ref[i - 1], 1e-10) << c.f << " point " << i;
      EXPECT_NEAR(fit.res[i], loessys[i] - fit.ys[i], 1e-13);  // 0 where that is a rounding residue
    }
  }
}

// The same points in other units, x and y alike: the smooth follows the
// unit (R's values above times the factor), and the plan and the
// cross-validated factor with it. Near 1E-298 the weighted sum of squared
// deviations of x underflowed to 0 and every local line was dropped for a
// local mean, and the held-out predictions' products of differences
// underflowed; near 1E200 the sums overflowed.
TEST(Loess, FollowsTheUnitOfTheData) {
  const double ref[] = {2.19936999873, 2.88060807522, 3.54956958031, 3.64445179557, 4.67934266454, 5.2437263726,
                        5.89128044663, 6.4734851145,  7.18521479188, 8.18584297485, 8.55061843999, 9.90280119702};
  seedrandom(7);
  const double optimum = loessoptimize(loessxs, loessys, 12);
  for (const double factor : {1e-298, 1e-160, 0x1p-40, 1e200}) {
    TarrayD x(13), y(13), pys(13), prw(13), pres(13);
    for (std::int32_t i = 1; i <= 12; ++i) {
      x[i] = loessxs[i] * factor;
      y[i] = loessys[i] * factor;
    }
    const Tloessfit fit = loessfit(x, y, 12, 0.75);
    Tloessplan(x, 12, 0.75, true).smooth(y, 2, pys, prw, pres);
    for (std::int32_t i = 1; i <= 12; ++i) {
      EXPECT_NEAR(fit.ys[i] / factor, ref[i - 1], 1e-10) << factor << " point " << i;
      EXPECT_EQ(pys[i], fit.ys[i]) << factor << " point " << i;
    }
    seedrandom(7);
    EXPECT_EQ(loessoptimize(x, y, 12), optimum) << factor;
  }
}

// R's women data lie on a line over most of their range: after the first
// pass more than half of the residuals are rounding residues, and the
// robustness passes stop there (weights from residues of 1e-14 threw out
// points at random, the curve jumping to 120 and 159). R: lowess(women$height,
// women$weight, f = 0.3, iter = 2, delta = 0)$y; the plan agrees.
TEST(Loess, StopsWhenTheResidualsAreRoundingResidues) {
  const TarrayD x = onebased({58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72});
  const TarrayD y = onebased({115, 117, 120, 123, 126, 129, 132, 135, 139, 142, 146, 150, 154, 159, 164});
  const double ref[] = {114.880227727681, 117.286310517529, 120, 123, 126, 129, 132, 135.286310517529,
                        138.713689482471, 142.286310517529, 146, 150, 154.286310517529, 159, 164.000000000002};
  const Tloessfit fit = loessfit(x, y, 15, 0.3);
  TarrayD pys(16), prw(16), pres(16);
  Tloessplan(x, 15, 0.3, true).smooth(y, 2, pys, prw, pres);
  for (std::int32_t i = 1; i <= 15; ++i) {
    EXPECT_NEAR(fit.ys[i], ref[i - 1], 1e-9) << "point " << i;
    EXPECT_EQ(pys[i], fit.ys[i]) << "point " << i;
  }
  // Where the local line runs through the point, the residual is 0, not the
  // rounding residue of the line's sums.
  for (std::int32_t i : {3, 4, 5, 6, 7, 11, 12, 14}) EXPECT_EQ(fit.res[i], 0.0) << "point " << i << ": " << pres[i];
}

// y of one value, 0.7 or 0.225 throughout or 0.3 beside 0.1 + 0.2, is its
// own smooth: the smoothed values are the values, whose weighted means
// rounded a unit of their last place off them.
TEST(Loess, AYWithoutSpreadIsItsOwnSmooth) {
  const TarrayD x = onebased({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  for (const auto& [even, odd] : {std::pair{0.7, 0.7}, std::pair{0.225, 0.225}, std::pair{0.3, 0.1 + 0.2}}) {
    TarrayD y(11);
    for (std::int32_t i = 1; i <= 10; ++i) y[i] = i % 2 ? odd : even;
    const Tloessfit fit = loessfit(x, y, 10, 0.3);
    for (std::int32_t i = 1; i <= 10; ++i) {
      EXPECT_EQ(fit.ys[i], y[i]) << odd << " point " << i;
      EXPECT_EQ(fit.res[i], 0.0) << odd << " point " << i;
    }
  }
}

TEST(Loess, SpanFloorAndTies) {
  // f = 0.1 and 0.2 of ten points both give the span of 2 points.
  TarrayD x(11), y(11);
  for (std::int32_t i = 1; i <= 10; ++i) {
    x[i] = i <= 5 ? i : i + 0.5 * (i % 3);
    y[i] = (i * 7) % 5;
  }
  const Tloessfit a = loessfit(x, y, 10, 0.1), b = loessfit(x, y, 10, 0.2);
  for (std::int32_t i = 1; i <= 10; ++i) EXPECT_EQ(a.ys[i], b.ys[i]);
  // Tied x share one smoothed value.
  const TarrayD xt = onebased({1, 2, 2, 2, 3, 4, 5}), yt = onebased({1, 5, 2, 3, 4, 2, 6});
  const Tloessfit t = loessfit(xt, yt, 7, 0.6);
  EXPECT_EQ(t.ys[2], t.ys[3]);
  EXPECT_EQ(t.ys[2], t.ys[4]);
}

// x equal within rounding (0.3 beside 0.1 + 0.2) are ties, as equal x are:
// the smooth, the plan, the band and the optimisation are those of the tied
// x, where a local line across a distance of 5.5E-17 split the ties (1.5
// and 5.5 in place of 3.5), and x of one value within rounding was smoothed
// as two.
TEST(Loess, TiesWithinRoundingAreTies) {
  const double r = 0.1 + 0.2;
  const TarrayD y = onebased({1, 2, 5, 6, 1.5, 3, 2, 4, 3, 5});
  const struct {
    TarrayD tied, rounded;
  } cases[] = {
      {onebased({0.3, 0.3, 0.3, 0.3, 1, 2, 3, 4, 5, 6}), onebased({0.3, 0.3, r, r, 1, 2, 3, 4, 5, 6})},
      {onebased({0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}), onebased({0.3, 0.3, 0.3, 0.3, 0.3, r, r, r, r, r})},
  };
  for (const auto& c : cases) {
    Tloessfit tied = loessfit(c.tied, y, 10, 0.3), rounded = loessfit(c.rounded, y, 10, 0.3);
    TarrayD pys(11), prw(11), pres(11);
    Tloessplan(c.rounded, 10, 0.3, true).smooth(y, 2, pys, prw, pres);
    seedrandom(7);
    loessbootstrap(c.tied, y, 10, 0.3, tied);
    const double optimum = loessoptimize(c.tied, y, 10);
    seedrandom(7);
    loessbootstrap(c.rounded, y, 10, 0.3, rounded);
    EXPECT_EQ(loessoptimize(c.rounded, y, 10), optimum);
    for (std::int32_t i = 1; i <= 10; ++i) {
      EXPECT_EQ(rounded.ys[i], tied.ys[i]) << c.tied[10] << " point " << i;
      EXPECT_EQ(pys[i], tied.ys[i]) << c.tied[10] << " point " << i;
      EXPECT_EQ(rounded.bootlo[i], tied.bootlo[i]) << c.tied[10] << " point " << i;
      EXPECT_EQ(rounded.boothi[i], tied.boothi[i]) << c.tied[10] << " point " << i;
    }
  }
}

// The plan's side-by-side fits repeat lowess bit for bit: spans from the
// floor of 2 to all points, tied x (shared values and windows that reach
// past a tie), a lone outlier whose robustness weight vanishes, and point
// counts that leave the last group of four part full.
TEST(Loess, PlanMatchesLowess) {
  const TarrayD tx = onebased({1, 2, 2, 2, 3, 4, 4, 5, 7, 7, 7, 7, 8, 11}),
                ty = onebased({1, 5, 2, 3, 4, 2, 6, 40, 3, 1, 2, 8, 5, 4});
  TarrayD sx(41), sy(41);
  for (std::int32_t i = 1; i <= 40; ++i) {
    sx[i] = 0.25 * i + 0.01 * (i % 7);
    sy[i] = (i * 37) % 11 + (i == 20 ? 100 : 0);
  }
  struct Tcase {
    const TarrayD &x, &y;
    std::int32_t n;
  };
  const Tcase data[] = {{tx, ty, 14}, {sx, sy, 40}, {sx, sy, 39}, {loessxs, loessys, 12}, {tx, ty, 2}};
  for (const Tcase& d : data)
    for (double f : {0.05, 0.2, 0.3, 0.5, 0.75, 1.0})
      for (std::int32_t steps : {0, 2}) {
        TarrayD ys(d.n + 1), rw(d.n + 1), res(d.n + 1), pys(d.n + 1), prw(d.n + 1), pres(d.n + 1);
        lowess(d.x, d.y, d.n, f, steps, 0, ys, rw, res);
        for (bool keep : {false, true}) {
          Tloessplan(d.x, d.n, f, keep).smooth(d.y, steps, pys, prw, pres);
          for (std::int32_t i = 1; i <= d.n; ++i) {
            EXPECT_EQ(pys[i], ys[i]) << d.n << " f " << f << " steps " << steps << " keep " << keep << " point " << i;
            EXPECT_EQ(pres[i], res[i]);
          }
        }
      }
}

TEST(Loess, FoldsAndPrediction) {
  std::vector<std::int32_t> sizes;
  for (std::int32_t i = 1; i <= 5; ++i) sizes.push_back(loessfoldsize(12, i));
  EXPECT_EQ(sizes, (std::vector<std::int32_t>{3, 3, 2, 2, 2}));

  const TarrayD xs = onebased({1, 2, 2, 4, 6, 6}), ys = onebased({1, 3, 3, 5, 9, 9});
  struct Tcase {
    double t, want;
  };
  // Below 1: the line through (1, 1), (2, 3); above 6 the ends share x = 6,
  // so the shared value; 3 lies between (2, 3) and (4, 5).
  const Tcase cases[] = {{0, -1}, {1, 1}, {2, 3}, {3, 4}, {5, 7}, {6, 9}, {8, 9}};
  for (const Tcase& c : cases) EXPECT_DOUBLE_EQ(loesspredict(xs, ys, 6, c.t), c.want) << c.t;
}

// The smooth's passes are stop points: a stop asked for while a long fit
// runs on a run's task ends it there, before its first pass is done.
TEST(Loess, AFitEndsAtAStopPoint) {
  struct Tstop {};
  std::int32_t checks = 0;
  const Tinterruptscope stopping([&checks] {
    if (++checks > 1) throw Tstop();
  });
  EXPECT_THROW(loessfit(loessxs, loessys, 12, 0.4), Tstop);
}

// One seed, one result: the band and the optimisation repeat on one thread
// and on eight, and leave the generator where the sequential loop would.
TEST(Loess, BootstrapAndOptimisationRepeatForOneSeed) {
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  Tloessfit first;
  double firstf = 0, firstnext = 0;
  for (int t : {1, 8}) {
    pool->setMaxThreadCount(t);
    seedrandom(7);
    Tloessfit fit = loessfit(loessxs, loessys, 12, 0.5);
    loessbootstrap(loessxs, loessys, 12, 0.5, fit);
    const double f = loessoptimize(loessxs, loessys, 12);
    const double next = randomuniform();
    if (t == 1) {
      first = fit;
      firstf = f;
      firstnext = next;
      for (std::int32_t i = 1; i <= 12; ++i) EXPECT_LE(fit.bootlo[i], fit.boothi[i]);
      EXPECT_GE(f, 0.15 - 1e-12);
      EXPECT_LE(f, 0.95 + 1e-12);
      // 999 x 12 bootstrap draws and 11 shuffle draws were taken.
      seedrandom(7);
      for (std::int32_t k = 0; k < 999 * 12 + 11; ++k) randomuniform();
      EXPECT_EQ(randomuniform(), next);
      continue;
    }
    for (std::int32_t i = 1; i <= 12; ++i) {
      EXPECT_EQ(fit.bootlo[i], first.bootlo[i]);
      EXPECT_EQ(fit.boothi[i], first.boothi[i]);
    }
    EXPECT_EQ(f, firstf);
    EXPECT_EQ(next, firstnext);
  }
  pool->setMaxThreadCount(threads);
}

}  // namespace
}  // namespace vemra
