#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <numerics/runtimerandom.h>
#include <numerics/signedrank.h>

namespace vemra {
namespace {

// The differences given, each as the difference of itself and 0.
Tdifferences signedrankdata(const std::vector<double>& values) {
  Tdifferences d(static_cast<std::int32_t>(values.size()));
  for (const double v : values) d.add(v, 0.0);
  return d;
}

// Rank sums, normal p and exact count against R. Untied: wilcox.test(a, b,
// paired = TRUE, exact = TRUE, correct = FALSE) gives V = 94, p 0.006713867188
// (= 110/2^14), and with exact = FALSE p 0.009181421103. Tied (mean ranks):
// wilcox.test(y, mu = 1, exact = FALSE, correct = FALSE) on the twelve
// differences below gives V = 58.5, p 0.1237537146; an R loop over the 2^12
// sign patterns counts 544 with a larger rank sum of at least 58.5.
TEST(Signedrank, RankSumsNormalAndExactAgainstR) {
  struct Tcase {
    std::vector<double> d;
    double wplus, wminus, normalp;
    std::int64_t exact;
  };
  const std::vector<Tcase> cases = {
      {{1.5, -0.5, 2, 0.25, -1.25, 1.75, 3, 0.75, 2.25, 2.5, -1, 3.25, 3.5, 2.75}, 94, 11, 0.009181421103, 110},
      {{0.5, 1, 1, -2, 2, 2, 2, -0.5, 3, 1, 5, -3}, 58.5, 19.5, 0.1237537146, 544},
  };
  for (const Tcase& c : cases) {
    const auto n = static_cast<std::int32_t>(c.d.size());
    const Tsignedranks r = signedranks(signedrankdata(c.d));
    EXPECT_EQ(r.wplus, c.wplus);
    EXPECT_EQ(r.wminus, c.wminus);
    EXPECT_EQ(r.wmax() + r.wmin(), n * (n + 1) / 2.0);
    // The same z from either sum, mirrored.
    EXPECT_NEAR(signedrankz(r, r.wmax()), -signedrankz(r, r.wmin()), 1e-12);
    EXPECT_NEAR(std::erfc(std::fabs(signedrankz(r, r.wmax())) / std::sqrt(2.0)), c.normalp, 1e-9);
    EXPECT_EQ(signedrankexact(r), c.exact);
  }
}

// Differences equal within rounding are tied as identical ones are: 0.3
// beside -(0.1 + 0.2) and 0.6 beside 0.2 + 0.4 rank as 0.5 beside -0.5 and 1
// beside 1.
TEST(Signedrank, TiesDifferencesEqualWithinRounding) {
  const Tsignedranks exact = signedranks(signedrankdata({0.5, -0.5, 1, 1, 1.5}));
  const Tsignedranks twin = signedranks(signedrankdata({0.3, -(0.1 + 0.2), 0.6, 0.2 + 0.4, 0.9}));
  EXPECT_EQ(twin.tiesum, exact.tiesum);
  EXPECT_EQ(twin.wplus, exact.wplus);
  EXPECT_EQ(twin.wminus, exact.wminus);
  EXPECT_EQ(signedrankexact(twin), signedrankexact(exact));
}

// No difference left: every pattern (the one empty one) is as extreme.
TEST(Signedrank, NoDifferences) {
  const Tsignedranks r = signedranks(Tdifferences(0));
  EXPECT_EQ(r.wmax(), 0.0);
  EXPECT_EQ(signedrankz(r, 0.0), 0.0);
  EXPECT_EQ(signedrankexact(r), 1);
  EXPECT_EQ(signedrankmontecarlo(r, 10), 10);
}

// A block of draws is the stream of single draws.
TEST(Signedrank, RunOfDrawsIsTheStream) {
  setruntimeseed(77);
  std::vector<double> single(1000);
  for (double& u : single) u = runtimerandom();
  const std::uint32_t after = runtimeseed();
  setruntimeseed(77);
  std::vector<double> run(1000);
  runtimerandoms(run.data(), 1000);
  EXPECT_EQ(run, single);
  EXPECT_EQ(runtimeseed(), after);
}

// Monte Carlo: the same count and generator state on one thread and on all
// cores, and close to the exact share.
TEST(Signedrank, MonteCarloSameOnOneAndAllThreads) {
  const Tsignedranks r = signedranks(signedrankdata({1, -2, 3, 4, -5, 6, 7, 8}));
  setruntimeseed(5);
  const std::int64_t sequential = signedrankmontecarlo(r, 99999, false);
  const std::uint32_t state = runtimeseed();
  setruntimeseed(5);
  EXPECT_EQ(signedrankmontecarlo(r, 99999, true), sequential);
  EXPECT_EQ(runtimeseed(), state);
  const double exact = static_cast<double>(signedrankexact(r)) / 256.0;
  EXPECT_NEAR(static_cast<double>(sequential) / 99999.0, exact, 0.01);
}

}  // namespace
}  // namespace vemra
