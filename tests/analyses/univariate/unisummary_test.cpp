#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <analyses/univariate/unisummary.h>
#include <numerics/distributions.h>
#include <numerics/random.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

using test::vec1;
constexpr double M = missingvalue;

struct Tsample {
  const char* name;
  std::vector<double> values;  // missingvalue for an empty cell
};

TcolumnsP samples(std::initializer_list<Tsample> list) {
  auto cols = std::make_unique<Tcolumns>();
  for (const Tsample& s : list) {
    auto c = std::make_unique<Tcolumn>();
    c->name = QString::fromLatin1(s.name);
    c->nall = static_cast<std::int32_t>(s.values.size());
    c->vec.setlength(c->nall + 1);
    for (std::int32_t k = 1; k <= c->nall; ++k) {
      c->vec[k] = s.values[k - 1];
      if (!ismissing(c->vec[k])) ++c->n;
    }
    cols->columnlist.push_back(std::move(c));
  }
  cols->numcolumns = static_cast<std::int32_t>(cols->columnlist.size());
  return cols;
}

Tunisample summarise(std::initializer_list<double> values) {
  return unisummary(*samples({{"x", values}}), {}).samples.front();
}

Tunisummaryoptions boot(Tboottype type, std::int32_t replicates) {
  Tunisummaryoptions o;
  o.bootstrap = true;
  o.type = type;
  o.replicates = replicates;
  return o;
}

TEST(Unisummary, StatisticsAgreeWithTheirReferences) {
  struct Tcase {
    std::vector<double> x;
    std::array<double, unirowcount + 1> expected;
  };
  // R: sum, mean, sd/sqrt(n), var, sd, median, quantile(type = 6) at .25 and
  // .75, 100 * sd / mean; SciPy: skew(bias=False), kurtosis(bias=False),
  // gmean, hmean. The missing value lowers N and takes no part.
  const Tcase cases[] = {
      {{1, 2, 3, 4, 5},
       {0, 5, 1, 5, 15, 3, 0.7071067811865476, 2.5, 1.5811388300841898, 3, 1.5, 4.5, M, 0, -1.2000000000000004,
        2.6051710846973517, 2.18978102189781, 52.70462766947299}},
      {{4.2, 5.1, 3.8, 6.0, M, 5.1, 4.7, 7.3, 2.9, 5.5, 4.4},
       {0, 10, 2.9, 7.3, 49, 4.9, 0.38586123009300749, 1.48888888888888871, 1.22020034784820841, 4.9,
        4.10000000000000053, 5.625, 5.1, 0.4265876411014203, 0.8338132100690561, 4.762070900559587,
        4.621611526557207, 24.90204791526955574}},
      {{-1.5, 0.25, 2, 3.75, 8},
       {0, 5, -1.5, 8, 12.5, 2.5, std::sqrt(13.28125 / 5), 13.28125, std::sqrt(13.28125), 2, -0.625, 5.875, M,
        0.798981643722747, 0.49810380622837513, 0, 0, 100 * std::sqrt(13.28125) / 2.5}},
  };
  for (const Tcase& c : cases) {
    const Tunisample s = unisummary(*samples({{"x", c.x}}), {}).samples.front();
    EXPECT_EQ(s.n, c.expected[uniN]);
    for (int row = 1; row <= unirowcount; ++row) {
      if (ismissing(c.expected[row]))
        EXPECT_EQ(s.value[row], M) << unirowcaptions()[row - 1];
      else
        EXPECT_NEAR(s.value[row], c.expected[row], 1e-12 * std::max(1.0, std::fabs(c.expected[row])))
            << unirowcaptions()[row - 1] << " of n = " << s.n;
    }
  }
}

TEST(Unisummary, SmallAndDegenerateSamples) {
  const Tunisample one = summarise({7});
  EXPECT_EQ(one.n, 1);
  for (int row : {uniVariance, uniStdev, uniStderr, uniSkewness, uniKurtosis}) EXPECT_EQ(one.value[row], 0.0);
  EXPECT_EQ(one.value[uniMode], M);
  EXPECT_EQ(one.value[uniP25], 7.0);

  const Tunisample zeromean = summarise({-2, 0, 2});
  EXPECT_EQ(zeromean.value[uniCoeffvar], M);  // no coefficient of variation about a mean of 0
  EXPECT_EQ(zeromean.value[uniGeomean], 0.0);
  EXPECT_EQ(zeromean.value[uniHarmmean], 0.0);

  // A column of missing values only has no statistics.
  TcolumnsP cols = samples({{"empty", {M, M}}, {"x", {1, 2}}});
  const Tunisummary r = unisummary(*cols, boot(Tboottype::simple, 99));
  EXPECT_EQ(r.samples[0].name, "empty");
  EXPECT_EQ(r.samples[0].n, 0);
  EXPECT_EQ(r.samples[1].n, 2);
  EXPECT_EQ(unisummary(*samples({{"none", {M, M}}}), {}).samples[0].n, 0);
}

// Values near 1E-300: their variance (near 1E-600) underflows to 0, their
// standard deviation holds (it read 0, the root of that variance, beside a
// skewness). R: sd(c(1, 2, 3, 5)); SciPy: skew(bias=False).
TEST(Unisummary, StandardDeviationOfValuesNear1E300) {
  const Tunisample s = summarise({1e-300, 2e-300, 3e-300, 5e-300});
  EXPECT_EQ(s.value[uniVariance], 0.0);
  EXPECT_NEAR(s.value[uniStdev], 1.707825127659933e-300, 1e-14 * 1e-300);
  EXPECT_NEAR(s.value[uniStderr], 0.8539125638299665e-300, 1e-14 * 1e-300);
  EXPECT_NEAR(s.value[uniCoeffvar], 100 * 1.707825127659933 / 2.75, 1e-12);
  EXPECT_NEAR(s.value[uniSkewness], 0.75283719913172553, 1e-12);
}

TEST(Unisummary, ModeNeedsOneLongestRun) {
  struct Tcase {
    std::vector<double> sorted;
    double mode;
  };
  const Tcase cases[] = {
      {{1, 2, 2, 3}, 2},       {{1, 1, 2, 2, 3}, M},       {{1, 2, 3}, M},          {{4}, M},
      {{1, 1, 1, 2, 2, 3}, 1}, {{1, 2, 2, 3, 3, 3}, 3},    {{1, 1, 2, 3, 3, 3}, 3}, {{1, 1, 1, 2, 3, 3, 3}, M},
      {{5, 5}, 5},             {{1, 1, 2, 2, 2, 3, 3}, 2},
  };
  for (const Tcase& c : cases) {
    TarrayD x(static_cast<std::ptrdiff_t>(c.sorted.size()) + 1);
    for (std::size_t i = 0; i < c.sorted.size(); ++i) x[static_cast<std::ptrdiff_t>(i) + 1] = c.sorted[i];
    EXPECT_EQ(vec_mode(x), c.mode) << c.sorted.size() << " values from " << c.sorted.front();
  }
}

// Values equal within rounding (0.3 beside 0.1 + 0.2, as the sample times
// 0.6 typed with every second value a unit in its last place higher) are one
// value, as identical values are: no spread, no skew, one mode, a
// coefficient of variation of 0; not the variance of 8E-33 and the skewness
// of 1.2 that their rounded mean leaves.
TEST(Unisummary, ValuesEqualWithinRoundingAreOneValue) {
  const double bumped = std::nextafter(0.3, 1.0);
  const Tunisample flat = summarise({0.3, bumped, 0.3, bumped, 0.3, bumped});
  for (int row : {uniStderr, uniVariance, uniStdev, uniSkewness, uniKurtosis, uniCoeffvar})
    EXPECT_EQ(flat.value[row], 0.0) << unirowcaptions()[row - 1];
  EXPECT_EQ(flat.value[uniMode], 0.3);
  // The mode of 1, 3, 3, 4 times 0.1, 0.1 + 0.2 beside 0.3.
  EXPECT_EQ(summarise({0.1, 0.3, 0.1 + 0.2, 0.4}).value[uniMode], 0.3);
}

TEST(Unisummary, Acceleration) {
  EXPECT_EQ(bcavalue(vec1({3, 3, 3})), 0.0);
  // Equal jackknife values whose mean rounds off them (the medians of 0.7
  // eight times among ten values) have no skew: not 1/(6 sqrt(n)).
  EXPECT_EQ(bcavalue(vec1({0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7})), 0.0);
  EXPECT_EQ(bcavalue(vec1({0.1, 0.1, 0.1})), 0.0);
  EXPECT_EQ(bcavalue(vec1({1, 2, 3})), 0.0);
  // NumPy: d = mean(t) - t; sum(d**3) / (6 * sum(d**2)**1.5) for t = 1, 2, 10
  EXPECT_NEAR(bcavalue(vec1({1, 2, 10})), -0.06490913176430607, 1e-15);
  EXPECT_NEAR(bcavalue(vec1({1e-200, 2e-200, 10e-200})), -0.06490913176430607, 1e-15);  // no unit
}

// NIST StRD univariate sets: certified mean and standard deviation. NumAcc3
// and NumAcc4 hold values that differ in the eighth and ninth digit; their
// binary representation alone limits the standard deviation to about 9.5 and
// 8.3 correct digits.
TEST(Unisummary, MeanAndStandardDeviationOfTheReferenceSets) {
  struct Tcase {
    const char* file;
    double mean, sd, sddigits;
  };
  const Tcase cases[] = {
      {"PiDigits.dat", 4.53480000000000, 2.86733906028871, 13},
      {"Lottery.dat", 518.958715596330, 291.699727470969, 13},
      {"Lew.dat", -177.435000000000, 277.332168044316, 13},
      {"Mavro.dat", 2.00185600000000, 0.000429123454003053, 13},
      {"Michelso.dat", 299.852400000000, 0.0790105478190518, 13},
      {"NumAcc1.dat", 10000002, 1, 13},
      {"NumAcc2.dat", 1.2, 0.1, 13},
      {"NumAcc3.dat", 1000000.2, 0.1, 8},
      {"NumAcc4.dat", 10000000.2, 0.1, 8},
  };
  for (const Tcase& c : cases) {
    const TarrayD y = test::readunivariate(QString::fromLatin1(c.file));
    ASSERT_GT(y.length(), 3) << c.file;
    std::vector<double> values(y.begin() + 1, y.end());
    const Tunisample s = unisummary(*samples({{c.file, values}}), {}).samples.front();
    EXPECT_EQ(s.n, y.length() - 1);
    EXPECT_NEAR(s.value[uniMean], c.mean, 1e-13 * std::fabs(c.mean)) << c.file;
    EXPECT_NEAR(s.value[uniStdev], c.sd, std::pow(10.0, -c.sddigits) * c.sd) << c.file;
  }
}

// The replicate means and variances of a bootstrap drawn as the computation
// draws it: replicate after replicate, position i of a resample takes
// x[trunc(n u) + 1] of the ascending sample, u from the seeded generator.
struct Twitness {
  std::vector<double> means, variances;  // ascending, index 1..B
};

Twitness witness(const std::vector<double>& sorted, int b, int seed) {
  seedrandom(seed);
  const auto n = static_cast<double>(sorted.size());
  Twitness w{{0}, {0}};
  for (int r = 1; r <= b; ++r) {
    std::vector<double> y;
    for (std::size_t i = 0; i < sorted.size(); ++i) y.push_back(sorted[static_cast<std::size_t>(n * randomuniform())]);
    double sum = 0, ss = 0;
    for (double v : y) sum += v;
    for (double v : y) ss += (v - sum / n) * (v - sum / n);
    w.means.push_back(sum / n);
    w.variances.push_back(ss / (n - 1));
  }
  std::sort(w.means.begin() + 1, w.means.end());
  std::sort(w.variances.begin() + 1, w.variances.end());
  return w;
}

// Integer values: every replicate mean is exact whatever the order of summing.
const std::vector<double> sample5 = {1, 2, 4, 7, 11};

TEST(UnisummaryBootstrap, SimpleAndPercentileTakeOrderStatistics250And9750) {
  const Twitness w = witness(sample5, 9999, 11);
  for (Tboottype type : {Tboottype::simple, Tboottype::percentile}) {
    seedrandom(11);
    const Tunisample s = unisummary(*samples({{"x", sample5}}), boot(type, 9999)).samples.front();
    const double mean = 5, var = 16.5;
    const bool simple = type == Tboottype::simple;
    const double lowmean = simple ? 2 * mean - w.means[9750] : w.means[250];
    const double highmean = simple ? 2 * mean - w.means[250] : w.means[9750];
    EXPECT_EQ(s.lower[uniMean], lowmean);
    EXPECT_EQ(s.upper[uniMean], highmean);
    EXPECT_DOUBLE_EQ(s.lower[uniSum], 5 * lowmean);
    EXPECT_DOUBLE_EQ(s.upper[uniSum], 5 * highmean);
    const double lowvar = simple ? 2 * var - w.variances[9750] : w.variances[250];
    const double highvar = simple ? 2 * var - w.variances[250] : w.variances[9750];
    EXPECT_NEAR(s.lower[uniVariance], lowvar, 1e-12 * var);
    EXPECT_NEAR(s.upper[uniVariance], highvar, 1e-12 * var);
    EXPECT_NEAR(s.lower[uniStderr], std::sqrt(std::max(0.0, lowvar) / 5), 1e-12);
    EXPECT_NEAR(s.upper[uniStderr], std::sqrt(highvar / 5), 1e-12);
    EXPECT_EQ(s.lower[uniN], 5);
    EXPECT_EQ(s.upper[uniN], 5);
  }
}

// BCa of the mean: z0 from the share of replicate means below the mean, the
// acceleration of the mean's jackknife, sum (x - mean)^3 / (6 (sum (x - mean)^2)^1.5),
// and the order statistics at trunc((B + 1) alpha) within 1..B.
TEST(UnisummaryBootstrap, BcaLimitsOfTheMean) {
  const int b = 1999;
  const Twitness w = witness(sample5, b, 3);
  seedrandom(3);
  const Tunisample s = unisummary(*samples({{"x", sample5}}), boot(Tboottype::bca, b)).samples.front();
  const double below = static_cast<double>(std::count_if(w.means.begin() + 1, w.means.end(), [](double m) { return m < 5; }));
  double z0 = 0;
  invnorm2(below / (b + 1), z0);
  double s2 = 0, s3 = 0;
  for (double x : sample5) {
    s2 += (x - 5) * (x - 5);
    s3 += (x - 5) * (x - 5) * (x - 5);
  }
  const double a = s3 / (6 * std::pow(s2, 1.5));
  auto index = [&](double z) {
    const double t = z0 + (z0 + z) / (1 - a * (z0 + z));
    const double alpha = 0.5 * std::erfc(-t / std::sqrt(2.0));
    return std::clamp(static_cast<int>((b + 1) * alpha), 1, b);
  };
  EXPECT_GT(a, 0.0);
  EXPECT_EQ(s.lower[uniMean], w.means[index(-1.959964)]);
  EXPECT_EQ(s.upper[uniMean], w.means[index(1.959964)]);
  EXPECT_EQ(s.upper[uniSum], 5 * w.means[index(1.959964)]);
}

TEST(UnisummaryBootstrap, TooFewReplicatesAndSingleValues) {
  // Below 39 replicates there is no 2.5 % order statistic: no limits at all.
  for (std::int32_t b : {0, 1, 38}) {
    for (Tboottype type : {Tboottype::simple, Tboottype::percentile, Tboottype::bca}) {
      const Tunisample s = unisummary(*samples({{"x", sample5}}), boot(type, b)).samples.front();
      EXPECT_EQ(s.lower[uniN], 5);
      for (int row = uniSum; row <= unirowcount; ++row) {
        EXPECT_EQ(s.lower[row], M) << b;
        EXPECT_EQ(s.upper[row], M) << b;
      }
    }
  }
  const Tunisample b39 = unisummary(*samples({{"x", sample5}}), boot(Tboottype::percentile, 39)).samples.front();
  EXPECT_LE(b39.lower[uniMean], b39.upper[uniMean]);
  EXPECT_NE(b39.lower[uniMean], M);

  // BCa of a single value repeats each statistic; the coefficient of
  // variation about a mean of 0 has no limits.
  const Tunisample one = unisummary(*samples({{"x", {4}}}), boot(Tboottype::bca, 99)).samples.front();
  for (int row = uniSum; row <= unirowcount; ++row) {
    if (!unirowhaslimits(row)) continue;
    EXPECT_EQ(one.lower[row], one.value[row]) << unirowcaptions()[row - 1];
    EXPECT_EQ(one.upper[row], one.value[row]) << unirowcaptions()[row - 1];
  }
  for (Tboottype type : {Tboottype::simple, Tboottype::bca}) {
    const Tunisample zero = unisummary(*samples({{"x", {-2, 0, 2}}}), boot(type, 99)).samples.front();
    EXPECT_EQ(zero.lower[uniCoeffvar], M);
    EXPECT_EQ(zero.upper[uniCoeffvar], M);
    EXPECT_NE(zero.lower[uniMean], M);
  }
}

// The simple limit 2 theta - theta*, where theta* equals theta in exact
// arithmetic, is 0, as on the exact values: 2, 1 alternating times 0.6 with
// every 1 a unit in its last place higher (the 25th percentile's lower limit
// read 2.2E-16), and a constant sample within rounding has limits of 0 for
// its spread and shape.
TEST(UnisummaryBootstrap, SimpleLimitsOfValuesEqualWithinRounding) {
  const double low = std::nextafter(0.6, 1.0), flat = std::nextafter(0.3, 1.0);
  seedrandom(5);
  const Tunisample exact = unisummary(*samples({{"x", {2, 1, 2, 1, 2, 1, 2, 1}}}), boot(Tboottype::simple, 999))
                               .samples.front();
  seedrandom(5);
  const Tunisample twin =
      unisummary(*samples({{"x", {1.2, low, 1.2, low, 1.2, low, 1.2, low}}}), boot(Tboottype::simple, 999))
          .samples.front();
  ASSERT_EQ(exact.lower[uniP25], 0.0);
  for (int row = uniSum; row <= unirowcount; ++row) {
    if (!unirowhaslimits(row)) continue;
    EXPECT_EQ(twin.lower[row] == 0, exact.lower[row] == 0) << unirowcaptions()[row - 1];
    EXPECT_EQ(twin.upper[row] == 0, exact.upper[row] == 0) << unirowcaptions()[row - 1];
  }
  const Tunisample constant =
      unisummary(*samples({{"x", {0.3, flat, 0.3, flat, 0.3}}}), boot(Tboottype::simple, 99)).samples.front();
  for (int row : {uniStderr, uniVariance, uniStdev, uniSkewness, uniKurtosis, uniCoeffvar}) {
    EXPECT_EQ(constant.lower[row], 0.0) << unirowcaptions()[row - 1];
    EXPECT_EQ(constant.upper[row], 0.0) << unirowcaptions()[row - 1];
  }
}

// Each column draws B x n uniforms in column order (an empty column none), so
// a fixed seed repeats every limit and a run without reseeding differs.
TEST(UnisummaryBootstrap, TheStreamContinuesFromColumnToColumn) {
  const Tunisummaryoptions o = boot(Tboottype::percentile, 199);
  const TcolumnsP three = samples({{"a", {3, 1, 2}}, {"none", {M}}, {"b", sample5}});
  seedrandom(9);
  const Tunisummary first = unisummary(*three, o);
  seedrandom(9);
  for (int i = 0; i < 199 * 3; ++i) randomuniform();
  const Tunisample alone = unisummary(*samples({{"b", sample5}}), o).samples.front();
  EXPECT_EQ(first.samples[2].lower, alone.lower);
  EXPECT_EQ(first.samples[2].upper, alone.upper);
  seedrandom(9);
  EXPECT_EQ(unisummary(*three, o).samples[0].lower, first.samples[0].lower);
  EXPECT_NE(unisummary(*three, o).samples[2].lower, first.samples[2].lower);
}

TEST(UnisummaryBootstrap, ProgressEveryThousandReplicates) {
  std::vector<int> shown;
  unisummary(*samples({{"x", {1, 2}}, {"y", {3, 4}}}), boot(Tboottype::simple, 2500),
             [&shown](int percent) { shown.push_back(percent); });
  EXPECT_EQ(shown, (std::vector<int>{39, 79, 39, 79}));
}

// The bootstrap of values near 1E-300 (the sample times 2^-1000, exactly):
// the limits of every row in that unit, the standard error's too, which come
// from the variances of the replicates (near 1E-600: they underflowed to 0);
// the variance's own limits cannot be held.
TEST(UnisummaryBootstrap, LimitsOfValuesNear1E300) {
  std::vector<double> tiny = sample5;
  for (double& v : tiny) v = std::ldexp(v, -1000);
  for (const Tboottype type : {Tboottype::simple, Tboottype::percentile, Tboottype::bca}) {
    SCOPED_TRACE(static_cast<int>(type));
    seedrandom(11);
    const Tunisample own = unisummary(*samples({{"x", sample5}}), boot(type, 999)).samples.front();
    seedrandom(11);
    const Tunisample s = unisummary(*samples({{"x", tiny}}), boot(type, 999)).samples.front();
    for (const int row : {uniMean, uniStderr, uniStdev, uniMedian}) {
      EXPECT_EQ(s.lower[row], std::ldexp(own.lower[row], -1000)) << row;
      EXPECT_EQ(s.upper[row], std::ldexp(own.upper[row], -1000)) << row;
    }
    EXPECT_EQ(s.upper[uniSkewness], own.upper[uniSkewness]);
    EXPECT_EQ(s.upper[uniVariance], 0.0);
  }
}

}  // namespace
}  // namespace vemra
