#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <analyses/curvefit/splineboot.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

#include "curvefitarrays.h"

namespace vemra {
namespace {

using test::onebased;

// Points as the window reads them: ncols columns, pairs in sheet order.
Tsplinepoints splinebootpoints(int ncols, const TarrayD& x, const TarrayD& y, std::int32_t n) {
  Tsplinepoints p;
  p.ncols = ncols;
  p.npoints = n;
  p.x = x;
  p.y = y;
  p.dy.setlength(n + 1);
  p.dx1.setlength(n + 1);
  p.dx2.setlength(n + 1);
  p.dy2.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) p.dy[i] = 0.4;
  p.ninterp = 3;
  p.interpx = onebased({1.5, 3.2, 6.0});
  p.red = reduceties(p.x, p.y, p.dy, n);
  return p;
}

const TarrayD sbx = onebased({1, 2, 3, 4, 5, 6, 7});
const TarrayD sby = onebased({1.1, 2.3, 2.8, 4.4, 4.9, 6.2, 6.8});

// Blocks drawn on one thread and fitted on all cores give the replicates
// of one try after the other: the same limits and the same generator state
// and deviate cache afterwards.
TEST(SplineBootstrap, ParallelMatchesSequential) {
  Tsplinepoints p = splinebootpoints(7, sbx, sby, 7);
  for (std::int32_t i = 1; i <= 7; ++i) {
    p.dx1[i] = sbx[i] - 0.3;
    p.dx2[i] = i == 4 ? 0 : sbx[i] + 0.3;  // pair 4: dx1 a standard error
    p.dy2[i] = 0.5;
  }
  p.dx1[4] = 0.2;
  Tsplineboot runs[2];
  std::uint32_t states[2];
  Tgasdev caches[2];
  for (int k = 0; k < 2; ++k) {
    setruntimeseed(17);
    caches[k] = Tgasdev{};
    runs[k] = splinebootstrap(p, 0.8, caches[k], {}, k == 1);
    states[k] = runtimeseed();
  }
  ASSERT_EQ(runs[0].refusal, "");
  EXPECT_EQ(states[0], states[1]);
  EXPECT_EQ(caches[0].iset, caches[1].iset);
  EXPECT_EQ(caches[0].gset, caches[1].gset);
  for (std::int32_t k = 1; k <= splinebandpoints; ++k) {
    EXPECT_EQ(runs[0].conflo[k], runs[1].conflo[k]);
    EXPECT_EQ(runs[0].confhi[k], runs[1].confhi[k]);
    EXPECT_LT(runs[0].conflo[k], runs[0].confhi[k]);
  }
  EXPECT_EQ(runs[0].confx[1], 1.0);
  EXPECT_EQ(runs[0].confx[50], 7.0);
  for (std::int32_t k = 1; k <= 2; ++k) {
    EXPECT_EQ(runs[0].difflo[k], runs[1].difflo[k]);
    EXPECT_LT(runs[0].difflo[k], runs[0].diffhi[k]);
  }
}

// The 25th and 975th of each band point's values over 1000 replicates, each
// fitted afresh (its own tie reduction, coefficient table and band work)
// from draws made one try after the other as the bootstrap documents.
void freshbandlimits(const Tsplinepoints& p, double factor, Tgasdev& gd, TarrayD& lo, TarrayD& hi) {
  const std::int32_t n = p.npoints;
  std::vector<std::vector<double>> band(splinebandpoints + 1);
  for (std::int32_t done = 0; done < splinebootreplicates;) {
    TarrayD xs(n + 1), ys(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
      xs[i] = p.x[i];
      if (p.xerrors()) xs[i] = p.dx2[i] != 0 ? p.dx1[i] + runtimerandom() * (p.dx2[i] - p.dx1[i])
                                             : p.x[i] + p.dx1[i] * gasdev(gd);
      ys[i] = p.y[i] + p.yerror(i) * gasdev(gd);
    }
    const Tsplinedata r = reduceties(xs, ys, p.dy, n);
    TarrayDD a;
    if (r.n < 2 || !smooth(r.x, r.y, r.dy, r.n, factor * factor * r.n, a)) continue;
    std::int32_t ilo = 1;
    for (std::int32_t k = 1; k <= splinebandpoints; ++k)
      band[k].push_back(ppvalu(r.x, a, r.n - 1, splinebandpoint(p, k), ilo));
    ++done;
  }
  lo.setlength(splinebandpoints + 1);
  hi.setlength(splinebandpoints + 1);
  for (std::int32_t k = 1; k <= splinebandpoints; ++k) {
    std::sort(band[k].begin(), band[k].end());
    lo[k] = band[k][24];
    hi[k] = band[k][974];
  }
}

// The replicates share their work spaces (and, without x scatter, the order
// of x) yet are the fresh fits of their tries, bit for bit: tied x held
// fixed, and x scattered between bounds that let neighbours swap, with two
// pairs held at one x (bounds 2 and 2) so that every try ties again.
TEST(SplineBootstrap, ReplicatesAreFreshFitsOfTheirTries) {
  const TarrayD x = onebased({3, 2, 2, 1, 4, 6, 5});
  Tsplinepoints p = splinebootpoints(2, x, sby, 7);
  Tsplinepoints scattered = splinebootpoints(6, x, sby, 7);
  for (std::int32_t i = 1; i <= 7; ++i) {
    const bool held = x[i] == 2;
    scattered.dx1[i] = held ? 2 : x[i] - 1;
    scattered.dx2[i] = i == 5 ? 0 : held ? 2 : x[i] + 1;
  }
  scattered.dx1[5] = 0.7;
  for (const Tsplinepoints* points : {&p, &scattered}) {
    setruntimeseed(23);
    Tgasdev gd;
    const Tsplineboot boot = splinebootstrap(*points, 0.7, gd);
    ASSERT_EQ(boot.refusal, "");
    setruntimeseed(23);
    Tgasdev fresh;
    TarrayD lo, hi;
    freshbandlimits(*points, 0.7, fresh, lo, hi);
    for (std::int32_t k = 1; k <= splinebandpoints; ++k) {
      EXPECT_EQ(boot.conflo[k], lo[k]) << points->ncols << " band point " << k;
      EXPECT_EQ(boot.confhi[k], hi[k]) << points->ncols << " band point " << k;
    }
  }
}

// Tied x without x scatter: each replicate's ties are merged as the data's,
// so the band is finite; x bounds that collapse every pair onto one x leave
// no replicate (2000 failed tries).
TEST(SplineBootstrap, TiesAreMergedAndCollapsedTriesFail) {
  const TarrayD x = onebased({1, 2, 2, 3, 4, 4, 5});
  Tsplinepoints p = splinebootpoints(2, x, sby, 7);
  Tgasdev gd;
  const Tsplineboot tied = splinebootstrap(p, 1.0, gd);
  ASSERT_EQ(tied.refusal, "");
  for (std::int32_t k = 1; k <= splinebandpoints; ++k) {
    EXPECT_TRUE(std::isfinite(tied.conflo[k]));
    EXPECT_TRUE(std::isfinite(tied.confhi[k]));
  }
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_TRUE(std::isfinite(tied.interplo[k]));

  p.ncols = 6;
  for (std::int32_t i = 1; i <= 7; ++i) p.dx1[i] = p.dx2[i] = 3;
  setruntimeseed(2);
  const Tsplineboot none = splinebootstrap(p, 1.0, gd);
  EXPECT_EQ(none.refusal, "Bootstrapping failed");
}

// Data times 2^-990 (near 1E-298), with the reduced points in the units the
// window gives them, scatter the same tries as the data themselves and fit
// them in a unit where x is 1/8 of the data's: the same limits times 2^-990,
// to the rounding of the fits.
TEST(SplineBootstrap, TheSameBandInAnotherUnit) {
  constexpr double factor = 0x1p-990;
  Tsplineboot runs[2];
  for (int k = 0; k < 2; ++k) {
    const double f = k == 0 ? 1.0 : factor;
    TarrayD x = sbx, y = sby;
    for (std::int32_t i = 1; i <= 7; ++i) {
      x[i] *= f;
      y[i] *= f;
    }
    Tsplinepoints p = splinebootpoints(2, x, y, 7);
    for (std::int32_t i = 1; i <= 7; ++i) p.dy[i] *= f;
    for (std::int32_t i = 1; i <= p.ninterp; ++i) p.interpx[i] *= f;
    p.red = reduceties(p.x, p.y, p.dy, 7);
    putinunits(p.red, ordinaryunitscale(p.red.x, 7), ordinaryunitscale(p.red.y, 7));
    setruntimeseed(5);
    Tgasdev gd;
    runs[k] = splinebootstrap(p, 0.8, gd);
    ASSERT_EQ(runs[k].refusal, "") << f;
  }
  const auto same = [](double scaled, double own) { return std::fabs(scaled / factor - own) <= 1e-12 * std::fabs(own); };
  for (std::int32_t k = 1; k <= splinebandpoints; ++k) {
    EXPECT_PRED2(same, runs[1].conflo[k], runs[0].conflo[k]) << k;
    EXPECT_PRED2(same, runs[1].confhi[k], runs[0].confhi[k]) << k;
  }
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_PRED2(same, runs[1].interplo[k], runs[0].interplo[k]) << k;
}

}  // namespace
}  // namespace vemra
