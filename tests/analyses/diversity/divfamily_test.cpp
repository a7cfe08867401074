#include <gtest/gtest.h>

#include <cmath>

#include <analyses/diversity/divfamily.h>
#include <numerics/runtimerandom.h>

#include "divcounts.h"

namespace vemra {
namespace {

// vegan 2.6-4 renyi(t(x), scales = (0:99) / 25, hill = TRUE), columns 0, 0.04,
// 1, 2 and 3.96; a sample of zeros has no profile.
TEST(Divfamily, ProfilesAgainstVegan) {
  const TarrayDD x = test::divcolumns({{5, 3, 1, 1, 0}, {2, 2, 2, 2, 2}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 0}});
  const TarrayDD p = divfamilyprofiles(x, 5, 4);
  EXPECT_EQ(divfamilyalpha(26), 1.0);
  const int rows[] = {1, 2, 26, 51, 100};
  const double a[] = {4, 3.9619418154908153, 3.2164634553241438, 2.7777777777777781, 2.4213674858963956};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(p[rows[k]][1], a[k], 1e-12) << rows[k];
    EXPECT_NEAR(p[rows[k]][2], 5, 1e-12);  // equal abundances: flat at S
    EXPECT_NEAR(p[rows[k]][3], 1, 1e-12);  // one taxon
  }
  for (int r = 2; r <= divfamilyorders; ++r) EXPECT_LE(p[r][1], p[r - 1][1] + 1e-12);
  EXPECT_TRUE(std::isnan(p[1][4]) && std::isnan(p[26][4]));
}

// A negative count holds no individuals, as in the diversity indices: the
// profiles and their limits are those of the sample with a 0 in its place
// (s1 = (5, 3, -2, 4) rose to 233.71 at alpha 0.96).
TEST(Divfamily, NegativeCountsAreLeftOut) {
  const TarrayDD negative = test::divcolumns({{5, 3, -2, 4}}), zeroed = test::divcolumns({{5, 3, 0, 4}});
  const TarrayDD p = divfamilyprofiles(negative, 4, 1), p0 = divfamilyprofiles(zeroed, 4, 1);
  TarrayDD lo, hi, lo0, hi0;
  setruntimeseed(77);
  divfamilybootstrap(negative, 4, 1, lo, hi, 200, false);
  setruntimeseed(77);
  divfamilybootstrap(zeroed, 4, 1, lo0, hi0, 200, false);
  for (int r = 1; r <= divfamilyorders; ++r) {
    EXPECT_EQ(p[r][1], p0[r][1]) << r;
    EXPECT_EQ(lo[r][1], lo0[r][1]) << r;
    EXPECT_EQ(hi[r][1], hi0[r][1]) << r;
  }
  EXPECT_NEAR(p[1][1], 3, 1e-12);  // alpha 0: the taxa present
}

// The limits against an R transcription with 200000 replicates
// (renyi(t(rmultinom(R, 100, x / 100)), scales = c(0, 1, 2), hill = TRUE),
// sorted values at 2.5 % and 97.5 %): 4 and 4, 2.7743 and 3.5373, 2.3031
// and 3.2113; 2000 replicates here, so within Monte Carlo error.
TEST(Divfamily, BootstrapLimitsAndThreadsAgree) {
  const TarrayDD x = test::divcolumns({{50, 30, 10, 10, 0}, {0, 0, 0, 0, 0}});
  TarrayDD lo, hi;
  setruntimeseed(2024);
  divfamilybootstrap(x, 5, 2, lo, hi, 2000, false);
  const std::uint32_t after = runtimeseed();
  EXPECT_EQ(lo[1][1], 4);
  EXPECT_EQ(hi[1][1], 4);
  EXPECT_NEAR(lo[26][1], 2.7743, 0.06);
  EXPECT_NEAR(hi[26][1], 3.5373, 0.06);
  EXPECT_NEAR(lo[51][1], 2.3031, 0.08);
  EXPECT_NEAR(hi[51][1], 3.2113, 0.08);
  EXPECT_TRUE(std::isnan(lo[1][2]));  // an empty sample draws nothing

  TarrayDD lo8, hi8;
  setruntimeseed(2024);
  divfamilybootstrap(x, 5, 2, lo8, hi8, 2000, true);
  EXPECT_EQ(runtimeseed(), after);
  EXPECT_EQ(after, runtimeadvance(2024, 100 * 2000));
  for (int r = 1; r <= divfamilyorders; ++r) {
    EXPECT_EQ(lo8[r][1], lo[r][1]);
    EXPECT_EQ(hi8[r][1], hi[r][1]);
  }
}

// A sample, or a count, beyond the draws' 32-bit range has no limits and
// draws nothing; it throws nothing either.
TEST(Divfamily, CountsBeyondTheDrawsHaveNoLimits) {
  const TarrayDD x = test::divcolumns({{1e140, 3, 2}, {3e9, 1, 0}, {-5e9, 5e9 + 4, 1}, {4, 2, 1}});
  TarrayDD lo, hi;
  setruntimeseed(7);
  ASSERT_NO_THROW(divfamilybootstrap(x, 3, 4, lo, hi, 200, false));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(std::isnan(lo[1][i]) && std::isnan(hi[26][i])) << i;
  EXPECT_EQ(runtimeseed(), runtimeadvance(7, 7 * 200));
  EXPECT_TRUE(std::isfinite(lo[1][4]));
}

}  // namespace
}  // namespace vemra
