#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/diversity/sqs.h>
#include <numerics/arrays.h>
#include <numerics/runtimerandom.h>

namespace vemra {
namespace {

TarrayD sqsvalues(const std::vector<double>& v) {
  TarrayD a(static_cast<std::ptrdiff_t>(v.size()) + 1);
  for (std::size_t i = 0; i < v.size(); ++i) a[static_cast<std::ptrdiff_t>(i) + 1] = v[i];
  return a;
}

Tsqssample sqsrun(const std::vector<double>& v, Tsqsoptions o) {
  const TarrayD a = sqsvalues(v);
  return sqssample(a, static_cast<std::int32_t>(v.size()), o);
}

const std::vector<double> sqssample1 = {20, 11, 7, 5, 3, 2, 2, 1, 1, 1, missingvalue, 0, -3, 0.4};

TEST(Sqs, CountsCoverageAndRepetition) {
  Tsqsoptions o;
  setruntimeseed(12345);
  const Tsqssample a = sqsrun(sqssample1, o);
  // 0.4 is a taxon of count 0: S = 11, N = 53, f1 = 3.
  EXPECT_EQ(a.S, 11);
  EXPECT_EQ(a.N, 53);
  EXPECT_DOUBLE_EQ(a.u, 1 - 3.0 / 53);
  ASSERT_EQ(a.stop, Tsqsstop::none);
  EXPECT_GT(a.ssqs, 1);
  EXPECT_LT(a.ssqs, 11);
  setruntimeseed(12345);
  EXPECT_EQ(sqsrun(sqssample1, o).ssqs, a.ssqs);

  // Ignoring the dominant taxon takes u relative to N - d.
  o.ignoredominant = true;
  const Tsqssample d = sqsrun(sqssample1, o);
  EXPECT_DOUBLE_EQ(d.u, 1 - 3.0 / (53 - 20));

  // A higher quorum needs more taxa.
  o.ignoredominant = false;
  o.trials = 20000;
  o.quorum = 0.3;
  setruntimeseed(1);
  const double low = sqsrun(sqssample1, o).ssqs;
  o.quorum = 0.8;
  const double high = sqsrun(sqssample1, o).ssqs;
  EXPECT_LT(low, high);
}

// The trials as described, with a fresh copy of the pool for every trial:
// the same draws give the same S_SQS.
double sqsnaive(const std::vector<int>& counts, double q, int trials) {
  double f1 = 0, f2 = 0, N = 0;
  std::vector<int> pool;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    f1 += counts[i] == 1;
    f2 += counts[i] == 2;
    N += counts[i];
    pool.insert(pool.end(), static_cast<std::size_t>(counts[i]), static_cast<int>(i));
  }
  const double S = static_cast<double>(counts.size());
  double sumlog = 0;
  int positive = 0;
  for (int t = 0; t < trials; ++t) {
    std::vector<int> left = pool;
    std::vector<bool> seen(counts.size());
    double coverage = 0;
    int R = 0;
    while (q > coverage && !left.empty()) {
      const int k = runtimerandom(static_cast<std::int32_t>(left.size()));
      const int taxon = left[static_cast<std::size_t>(k)];
      left[static_cast<std::size_t>(k)] = left.back();
      left.pop_back();
      if (seen[static_cast<std::size_t>(taxon)]) continue;
      seen[static_cast<std::size_t>(taxon)] = true;
      const double p = (counts[static_cast<std::size_t>(taxon)] - (f1 + f2 / 2) / S) / N;
      coverage += p;
      if (q > coverage || runtimerandom() <= p) ++R;
    }
    if (R > 0) {
      sumlog += std::log(R);
      ++positive;
    }
  }
  return std::exp(sumlog / positive) * positive / trials;
}

TEST(Sqs, TrialsRestoreThePool) {
  Tsqsoptions o;
  o.trials = 500;
  o.quorum = 0.7;
  setruntimeseed(4242);
  const double expected = sqsnaive({20, 11, 7, 5, 3, 2, 2, 1, 1, 1}, 0.7, 500);
  setruntimeseed(4242);
  EXPECT_EQ(sqsrun({20, 11, 7, 5, 3, 2, 2, 1, 1, 1}, o).ssqs, expected);
}

TEST(Sqs, StopsAndUndefinedValues) {
  Tsqsoptions o;
  // All singletons: u = 0.
  const Tsqssample a = sqsrun({1, 1, 1, 1}, o);
  EXPECT_EQ(a.stop, Tsqsstop::zerocoverage);
  EXPECT_EQ(a.u, 0);
  // With the dominant ignored: u = 1 - N / (N - 1), every p is 0, the quota
  // is too large.
  o.ignoredominant = true;
  const Tsqssample b = sqsrun({1, 1, 1, 1}, o);
  EXPECT_DOUBLE_EQ(b.u, 1 - 4.0 / 3);
  EXPECT_EQ(b.stop, Tsqsstop::quotatoolarge);
  // A quorum above the estimated coverage.
  o.ignoredominant = false;
  o.quorum = 0.9;
  EXPECT_EQ(sqsrun({5, 1, 1, 1, 2, 1}, o).stop, Tsqsstop::quotatoolarge);
  // No individuals: u is 0/0 and the quota is too large.
  o.quorum = 0.5;
  const Tsqssample e = sqsrun({0, missingvalue}, o);
  EXPECT_TRUE(std::isnan(e.u));
  EXPECT_EQ(e.stop, Tsqsstop::quotatoolarge);
  // No trials: S_SQS is 0/0.
  o.trials = 0;
  EXPECT_TRUE(std::isnan(sqsrun(sqssample1, o).ssqs));
}

}  // namespace
}  // namespace vemra
