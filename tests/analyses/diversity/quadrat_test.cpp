#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/diversity/quadrat.h>
#include <numerics/arrays.h>

#include "divcounts.h"
#include <numerics/random.h>

namespace vemra {
namespace {

// References: vegan specpool(t(x) > 0) for jack1, jack2 and boot, and for
// chao and chao.se on the Q2 = 0 table (vegan takes the classic Chao 2 when
// Q2 > 0); the other SDs by hand in R from the formulas (the Jackknife 1
// variance subtracts Q1^2 / m where vegan's jack1.se subtracts Q1 / m).
TEST(Quadratrichness, EstimatesOfTheTable) {
  struct Tcase {
    std::vector<std::vector<double>> rows;
    double sobs, chao2, chao2sd, jack1, jack1sd, jack2, boot;
  };
  const Tcase cases[] = {
      // Q1 = 4, Q2 = 1; a missing cell is an absence.
      {{{1, 0, 0, 0}, {3, 2, 0, 1}, {0, 0, 5, 0}, {1, 1, 1, 1}, {0, 2, 2, missingvalue}, {0, 0, 0, 4}, {2, 0, 0, -1}},
       7,
       9.25,
       3.2258719751409850,
       10,
       1.2247448713915889,
       11.666666666666666,
       8.33203125},
      // Q2 = 0: vegan's chao and chao.se.
      {{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 1}},
       6,
       10.800000000000001,
       5.6892361005153766,
       9.2,
       0.8,
       11.6,
       7.3209600000000004},
      // Q1 = 0: the exponential variance; three quadrats.
      {{{1, 1, 0}, {1, 0, 1}, {1, 1, 1}}, 3, 3, 0.51254776942127989, 3, 0, 2.6666666666666665, 3.074074074074074},
      // Two quadrats: Jackknife 2 has no Q2 term.
      {{{1, 1}, {1, 0}, {0, 1}, {1, 1}}, 4, 4 + 1.0 / 6, std::nan(""), 5, std::nan(""), 5, 4.5},
  };
  for (const Tcase& c : cases) {
    const TarrayDD t = test::divrows(c.rows);
    const Tquadratrichness r =
        quadratrichness(t, static_cast<int>(c.rows.size()), static_cast<int>(c.rows[0].size()), 10);
    EXPECT_EQ(r.observed.sobs, c.sobs);
    EXPECT_NEAR(r.observed.chao2, c.chao2, 1e-12);
    EXPECT_NEAR(r.observed.jack1, c.jack1, 1e-12);
    EXPECT_NEAR(r.observed.jack2, c.jack2, 1e-12);
    EXPECT_NEAR(r.observed.boot, c.boot, 1e-12);
    if (!std::isnan(c.chao2sd)) {
      EXPECT_NEAR(r.chao2sd, c.chao2sd, 1e-12);
    }
    if (!std::isnan(c.jack1sd)) {
      EXPECT_NEAR(r.jack1sd, c.jack1sd, 1e-12);
    }
  }
}

// The replicates: the same stream gives the same results on one and on all
// threads, and each replicate's quadrats come from m draws in order.
TEST(Quadratrichness, ReplicatesFollowTheStream) {
  const TarrayDD t = test::divrows({{1, 0, 0, 0}, {3, 2, 0, 1}, {0, 0, 5, 0}, {1, 1, 1, 1}, {0, 2, 2, 0}});
  seedrandom(7);
  const Tquadratrichness a = quadratrichness(t, 5, 4, 1000, false);
  const double next = randomuniform();
  seedrandom(7);
  const Tquadratrichness b = quadratrichness(t, 5, 4, 1000, true);
  EXPECT_EQ(randomuniform(), next);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(a.mean[s], b.mean[s]);
    EXPECT_EQ(a.sd[s], b.sd[s]);
    EXPECT_GT(a.sd[s], 0);
  }

  // One replicate by hand: the columns int(u * m) + 1 of the first m draws.
  seedrandom(11);
  TarrayD u(5);
  randomuniforms(4, u);
  TarrayI y(6);
  const double rows[5][4] = {{1, 0, 0, 0}, {3, 2, 0, 1}, {0, 0, 5, 0}, {1, 1, 1, 1}, {0, 2, 2, 0}};
  for (int p = 1; p <= 4; ++p)
    for (int k = 1; k <= 5; ++k) y[k] += rows[k - 1][static_cast<int>(u[p] * 4)] > 0;
  const Tquadratestimates e = quadratestimates(y, 5, 4);
  const Tquadratrichness once = [&] {
    seedrandom(11);
    return quadratrichness(t, 5, 4, 1, false);
  }();
  EXPECT_EQ(once.mean[0], e.chao2);
  EXPECT_EQ(once.mean[3], e.boot);
}

}  // namespace
}  // namespace vemra
