#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include <analyses/univariate/bayesverdict.h>
#include <analyses/univariate/oneway.h>
#include <numerics/random.h>
#include <numerics/truncate.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

// Three unequal samples without ties.
Tsamplevalues onewayfixture() {
  return {test::vec1({4.2, 5.1, 3.9, 6.0, 5.5}), test::vec1({6.8, 7.1, 5.9, 8.2}),
          test::vec1({5.0, 4.4, 6.1, 5.7, 4.9, 5.3})};
}

Tonewayanova onewayrun(const Tsamplevalues& samples, std::int32_t permutations = 99) {
  Tonewayoptions options;
  options.permutations = permutations;
  Tonewayanova a = anova(samples, options);
  EXPECT_EQ(a.refusal, "");
  return a;
}

// R: anova(lm(y ~ g)), qf(0.95, 2, 12), oneway.test(y ~ g, var.equal = FALSE),
// anova(lm(abs(y - ave(y, g)) ~ g)) and the same about the medians (Levene,
// Brown-Forsythe), ptukey(Q, 3, 12, lower.tail = FALSE) (= TukeyHSD's p adj),
// m_i - m_j -+ qt(1 - 0.05/6, 12) sqrt(MSW (1/n_i + 1/n_j)), and
// integrate() of the Bayes-factor integrand written out in R over 0..50000
// (10.4283155741606). omega^2, Var(group) and ICC by hand in R. The
// program's t quantile agrees with qt to about 1e-5 relative.
TEST(Oneway, AgainstR) {
  const Tonewayanova a = onewayrun(onewayfixture());
  EXPECT_EQ(a.k, 3);
  EXPECT_EQ(a.N, 15);
  EXPECT_EQ(a.dfb, 2);
  EXPECT_EQ(a.dfw, 12);
  EXPECT_NEAR(a.ssb, 10.824, 1e-12);
  EXPECT_NEAR(a.ssw, 7.625333333333, 1e-11);
  EXPECT_NEAR(a.msw, 0.635444444444444, 1e-12);
  EXPECT_NEAR(a.f, 8.51687, 1e-5);
  EXPECT_NEAR(a.p, 0.004985, 1e-6);
  EXPECT_NEAR(a.fcrit, 3.88529383465239, 1e-9);
  EXPECT_NEAR(a.omega2, 0.500561820648219, 1e-12);
  EXPECT_NEAR(a.vargroup, 0.968220720720721, 1e-12);
  EXPECT_NEAR(a.icc, 0.603754912030531, 1e-12);
  EXPECT_NEAR(a.levenemeanp, 0.610853748620805, 1e-10);
  EXPECT_NEAR(a.levenemedianp, 0.711033126014347, 1e-10);
  EXPECT_NEAR(a.welchf, 5.952446512093, 1e-10);
  EXPECT_NEAR(a.welchdf, 6.487327333268, 1e-10);
  EXPECT_NEAR(a.welchp, 0.0340424248359, 1e-9);
  EXPECT_NEAR(a.bf / 10.4283155741606, 1.0, 1e-4);

  struct Tpair {
    int i, j;
    double q, p, lo, hi;
  };
  const Tpair pairs[] = {{1, 2, 5.44800086375136, 0.00601972892201241, -3.54630358722297, -0.573696412777029},
                         {1, 3, 0.859412975642835, 0.818687787514251, -1.63497638039418, 1.04830971372751},
                         {2, 3, 4.85552774438751, 0.0127325919766238, 0.336470373032185, 3.19686296030115}};
  for (const Tpair& c : pairs) {
    EXPECT_NEAR(a.tukeyq[c.i][c.j], c.q, 1e-11);
    EXPECT_NEAR(a.copenhaverP[c.i][c.j], c.p, 1e-6);
    EXPECT_NEAR(a.copenhaverP[c.j][c.i], c.p, 1e-6);
    EXPECT_NEAR(a.lundP[c.i][c.j], c.p, 1e-3);
    EXPECT_NEAR(a.efflo[c.i][c.j], c.lo, 2e-5);
    EXPECT_NEAR(a.effhi[c.i][c.j], c.hi, 2e-5);
    // The mirror cell is the negated interval.
    EXPECT_EQ(a.efflo[c.j][c.i], -a.effhi[c.i][c.j]);
    EXPECT_EQ(a.effhi[c.j][c.i], -a.efflo[c.i][c.j]);
  }
  // Residuals and their sample means, sample after sample.
  EXPECT_NEAR(a.residuals[1], 4.2 - 4.94, 1e-12);
  EXPECT_NEAR(a.resmeans[15], 5.233333333333333, 1e-12);
}

// The samples in another unit: the same tests, the sums of squares, mean
// squares and intervals in that unit (sums of squares near 1E-596 read 0);
// near 1E-298 the samples' variances underflowed to 0 and were refused as
// without variance.
TEST(Oneway, TheSameTestsInEveryUnit) {
  seedrandom(7);
  const Tonewayanova own = onewayrun(onewayfixture());
  for (double unit : {1e-150, 1e-298, 0x1p-990, 1e100}) {
    SCOPED_TRACE(unit);
    Tsamplevalues samples = onewayfixture();
    for (TarrayD& sample : samples)
      for (std::ptrdiff_t i = 1; i < sample.length(); ++i) sample[i] *= unit;
    seedrandom(7);
    Tonewayoptions options;
    options.permutations = 99;
    const Tonewayanova a = anova(samples, options);
    ASSERT_EQ(a.refusal, "");
    const auto same = [](double value, double reference) {
      EXPECT_NEAR(value, reference, 1e-12 * std::fabs(reference));
    };
    for (auto [value, reference] : {std::pair{a.f, own.f}, {a.p, own.p}, {a.permp, own.permp}, {a.icc, own.icc},
                                    {a.omega2, own.omega2}, {a.levenemeanp, own.levenemeanp},
                                    {a.levenemedianp, own.levenemedianp}, {a.welchf, own.welchf},
                                    {a.welchp, own.welchp}, {a.bf, own.bf}, {a.tukeyq[1][2], own.tukeyq[1][2]},
                                    {a.copenhaverP[1][2], own.copenhaverP[1][2]}})
      same(value, reference);
    for (auto [value, reference] : {std::pair{a.ssb, own.ssb}, {a.msw, own.msw}, {a.vargroup, own.vargroup}})
      same(value, reference * unit * unit);
    for (auto [value, reference] : {std::pair{a.efflo[1][2], own.efflo[1][2]}, {a.effhi[2][3], own.effhi[2][3]},
                                    {a.residuals[1], own.residuals[1]}, {a.resmeans[15], own.resmeans[15]}})
      same(value, reference * unit);
  }
}

// The permutation p is that of a plain reimplementation drawing the same
// stream: labels shuffled by Fisher-Yates continuing from the last shuffle,
// F* >= F counted.
TEST(Oneway, PermutationPFollowsTheSeededStream) {
  const Tsamplevalues samples = onewayfixture();
  const std::int32_t R = 499;
  seedrandom(7);
  const Tonewayanova a = onewayrun(samples, R);

  std::vector<double> x;
  std::vector<int> labels;
  for (int s = 0; s < 3; ++s)
    for (std::ptrdiff_t i = 1; i < samples[s].length(); ++i) {
      x.push_back(samples[s][i]);
      labels.push_back(s);
    }
  const auto fstat = [&] {
    double sum[3] = {}, ss[3] = {}, n[3] = {}, total = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      sum[labels[i]] += x[i];
      n[labels[i]] += 1;
      total += x[i];
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double d = x[i] - sum[labels[i]] / n[labels[i]];
      ss[labels[i]] += d * d;
    }
    double ssb = 0, ssw = 0;
    for (int j = 0; j < 3; ++j) {
      const double d = sum[j] / n[j] - total / 15;
      ssb += n[j] * d * d;
      ssw += ss[j];
    }
    return (ssb / 2) / (ssw / 12);
  };
  const double F = fstat();
  seedrandom(7);
  int count = 0;
  for (int r = 0; r < R; ++r) {
    for (int j = 15; j >= 2; --j) std::swap(labels[truncate(randomuniform() * j)], labels[j - 1]);
    if (fstat() >= F * (1 - 1e-12)) ++count;
  }
  EXPECT_DOUBLE_EQ(a.permp, (count + 1.0) / (R + 1.0));
  EXPECT_GT(count, 0);
}

// The between and within sums of squares, mean squares and F of the NIST StRD
// one-way data sets against their certified values, as the log relative error
// (digits in agreement). The Bayes factor at N = 18009 stays a number.
TEST(Oneway, NistStrdCertifiedValues) {
  struct Tcase {
    const char* file;
    double ssb, msb, ssw, msw, f, digits;
  };
  const Tcase cases[] = {
      {"SiRstv", 5.11462616000000E-02, 1.27865654000000E-02, 2.16636560000000E-01, 1.08318280000000E-02,
       1.18046237440255E+00, 9},
      {"SmLs01", 1.68, 0.21, 1.8, 0.01, 21, 9},
      {"SmLs03", 160.08, 20.01, 180, 0.01, 2001, 9},
      {"SmLs05", 16.08, 2.01, 18, 0.01, 201, 9},
      {"AtmWtAg", 3.63834187500000E-09, 3.63834187500000E-09, 1.04951729166667E-08, 2.28155932971014E-10,
       1.59467335677930E+01, 9},
      {"SmLs07", 1.68, 0.21, 1.8, 0.01, 21, 3.5},
      {"SmLs09", 160.08, 20.01, 180, 0.01, 2001, 3.5},
  };
  const auto lre = [](double x, double c) { return x == c ? 15.0 : -std::log10(std::fabs(x - c) / std::fabs(c)); };
  for (const Tcase& c : cases) {
    std::vector<std::vector<double>> groups;
    for (const std::vector<double>& line : test::readdatalines(QStringLiteral("anova/%1.dat").arg(c.file))) {
      const auto g = static_cast<std::size_t>(line[0]);
      if (groups.size() < g) groups.resize(g);
      groups[g - 1].push_back(line[1]);
    }
    ASSERT_FALSE(groups.empty()) << c.file;
    Tsamplevalues samples;
    for (const auto& g : groups) samples.push_back(test::vec1(g));
    const Tonewayanova a = onewayrun(samples, 9);
    EXPECT_GE(lre(a.ssb, c.ssb), c.digits) << c.file;
    EXPECT_GE(lre(a.msb, c.msb), c.digits) << c.file;
    EXPECT_GE(lre(a.ssw, c.ssw), c.digits) << c.file;
    EXPECT_GE(lre(a.msw, c.msw), c.digits) << c.file;
    EXPECT_GE(lre(a.f, c.f), c.digits) << c.file;
    EXPECT_FALSE(std::isnan(a.bf)) << c.file;
  }
}

TEST(Oneway, Refusals) {
  struct Tcase {
    Tsamplevalues samples;
    const char* message;
  };
  const Tcase cases[] = {
      // A sample without values first: refused before its first value is read.
      {{TarrayD(1), test::vec1({1, 2})}, "More than one value must be given in each sample"},
      {{test::vec1({1, 2}), test::vec1({3})}, "More than one value must be given in each sample"},
      // The first sample that fails decides the message.
      {{test::vec1({1, 2}), test::vec1({3, 3}), test::vec1({4})},
       "Sample contains all equal values (no variance)"},
      // Equal values whose shifted mean rounds off them: no variance either.
      {{test::vec1({1.3, 2.4, 1.9}), test::vec1({0.1, 0.1, 0.1})}, "Sample contains all equal values (no variance)"},
      {{test::vec1({0.7, 1.9, 1.4}), test::vec1({0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35, 0.35})},
       "Sample contains all equal values (no variance)"},
      // Values equal within rounding (0.1 + 0.2 is 0.30000000000000004).
      {{test::vec1({1.3, 2.4, 1.9}), test::vec1({0.3, 0.1 + 0.2, 0.3})},
       "Sample contains all equal values (no variance)"},
  };
  for (const Tcase& c : cases) {
    EXPECT_EQ(anova(c.samples, {}).refusal, c.message);
  }
}

// Two samples: Welch's F is A_w itself (the square of Welch's t) and the
// intervals use the 0.975 quantile; R: oneway.test(y ~ g, var.equal =
// FALSE) gives F = 19.69090909091, df = 5.584615384615, and
// qt(0.975, 6) = 2.44691185114497. Samples of two values give no Levene p;
// equal sizes with MSB < MSW give a negative Var(group) and ICC and
// omega^2 = 0.
TEST(Oneway, TwoSamplesAndEdgeCases) {
  const Tonewayanova two = onewayrun({test::vec1({1, 2, 4, 3}), test::vec1({5, 9, 7, 8})});
  EXPECT_NEAR(two.welchf, 19.69090909091, 1e-10);
  EXPECT_NEAR(two.welchdf, 5.584615384615, 1e-10);
  EXPECT_NEAR((two.effhi[1][2] - (2.5 - 7.25)) / two.multiplet[1][2], 2.44691185114497, 2e-5);

  const Tonewayanova pairs = onewayrun({test::vec1({1, 2}), test::vec1({1.5, 3.5}), test::vec1({0, 4})});
  EXPECT_TRUE(std::isnan(pairs.levenemeanp));
  EXPECT_TRUE(std::isnan(pairs.levenemedianp));
  EXPECT_LT(pairs.vargroup, 0);
  EXPECT_NEAR(pairs.vargroup, (pairs.msb - pairs.msw) / 2, 1e-12);
  EXPECT_LT(pairs.icc, 0);
  EXPECT_EQ(pairs.omega2, 0.0);
  // The same with decimals: |1.2 - 1.75| and |2.3 - 1.75| differ by their
  // rounding, which is no spread of the absolute deviations.
  const Tonewayanova decimals =
      onewayrun({test::vec1({1.2, 2.3}), test::vec1({3.1, 4.7}), test::vec1({0.3, 2.9})});
  EXPECT_TRUE(std::isnan(decimals.levenemeanp));
  EXPECT_TRUE(std::isnan(decimals.levenemedianp));
}

// Samples with equal means, in exact arithmetic: their rounding leaves no
// residue in the between-groups sum or in Welch's F, also near 1e140 (where
// Welch's F came out as 1.7E-31).
TEST(Oneway, EqualMeansLeaveNoResidue) {
  for (double scale : {1.0, 1e140}) {
    SCOPED_TRACE(scale);
    const Tonewayanova a = onewayrun({test::vec1({1.1 * scale, 2.2 * scale, 3.3 * scale}),
                                      test::vec1({3.3 * scale, 2.2 * scale, 1.1 * scale}),
                                      test::vec1({2.2 * scale, 1.1 * scale, 3.3 * scale})});
    EXPECT_EQ(a.ssb, 0.0);
    EXPECT_EQ(a.f, 0.0);
    EXPECT_EQ(a.welchf, 0.0);
    EXPECT_EQ(a.welchp, 1.0);
  }
  // Equal means of other values, each summed from decimals in another order
  // (0.46 from ten values): Tukey's Q of the pair is 0, not their rounding.
  const Tonewayanova a = onewayrun({test::vec1({0.3, 0.5, 0.6, 0.3, 0.5, 0.6, 0.3, 0.5, 0.6, 0.4}),
                                    test::vec1({0.7, 0.4, 0.25, 0.7, 0.4, 0.25, 0.7, 0.4, 0.25, 0.55}),
                                    test::vec1({1.1, 0.9, 1.3})});
  EXPECT_EQ(a.tukeyq[1][2], 0.0);
  EXPECT_EQ(a.tukeyq[2][1], 0.0);
}

// A large spread of means at large N: the integrand's factors over- and
// underflow apart, the factor itself is beyond double range and reads
// +infinity, never NaN.
TEST(Oneway, BayesFactorBeyondDoubleRangeIsInfinite) {
  Tsamplevalues samples(2, TarrayD(20001));
  for (std::ptrdiff_t i = 1; i <= 20000; ++i) {
    samples[0][i] = (i % 7) * 0.1;
    samples[1][i] = 5 + (i % 5) * 0.1;
  }
  const Tonewayanova a = onewayrun(samples, 1);
  EXPECT_EQ(a.bf, std::numeric_limits<double>::infinity());
  EXPECT_STREQ(bayesverdict(a.bf), "decisive evidence for unequal means");
}

TEST(Oneway, BayesVerdictBounds) {
  struct Tcase {
    double bf;
    const char* verdict;
  };
  const Tcase cases[] = {{100, "very strong evidence for unequal means"},
                         {100.5, "decisive evidence for unequal means"},
                         {1.0 / 3.0, "substantial evidence for equal means"},
                         {0.5, "no evidence for either equal or unequal means"},
                         {0.01, "decisive evidence for equal means"}};
  for (const Tcase& c : cases) EXPECT_STREQ(bayesverdict(c.bf), c.verdict) << c.bf;
}

}  // namespace
}  // namespace vemra
