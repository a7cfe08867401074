#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include <analyses/univariate/twosampletests.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>
#include <numerics/twosample.h>

#include "twosamplefixture.h"

namespace vemra {
namespace {

using test::fewreplicates;
using test::twosamples;
using test::valuesof;

Ttwosamples fixture() { return test::twosamplefixture(); }

// A number of a result, its reference and the relative tolerance.
struct Treference {
  const char* name;
  double value, reference, tolerance;
};

void expectreferences(std::initializer_list<Treference> table) {
  for (const Treference& r : table)
    EXPECT_NEAR(r.value, r.reference, r.tolerance * std::fabs(r.reference)) << r.name;
}

// References for the fixture: R mean, var; t.test(x)$conf.int and
// t.test(y)$conf.int; t.test(x, y, var.equal = TRUE) t 2.2674424834, p
// 0.0445069374, conf.int (0.03824175668, 2.57128205284), qt(0.975, 11)
// 2.2009851601; t.test(x, y) t 2.3304847587, p 0.0404392453, df 10.70224396,
// qt(0.975, df) 2.2084793723; combn(13, 6): exact t p 0.0413752914; Cohen's D
// (pooled sd) 1.26148854251; the Bayes factor below. var.test(x, y) F 1.9738276990,
// p 0.4725536118, qf(0.975, 6, 5) 6.9777018585; combn(13, 6): exact F p
// 0.5751748252.
TEST(Twosampletests, TTestsAndFTestAgainstR) {
  seedrandom(1);
  const Tttestresult t = ttests(fixture(), fewreplicates());
  EXPECT_TRUE(t.refusal.isEmpty());
  ASSERT_TRUE(t.bootstrap.exist);
  EXPECT_TRUE(t.exact);
  expectreferences({
      {"mean1", t.mean1, 5.171428571429, 1e-12},
      {"mean2", t.mean2, 3.866666666667, 1e-12},
      {"var1", t.var1, 1.379047619048, 1e-12},
      {"var2", t.var2, 0.698666666667, 1e-12},
      {"mean1 lower", t.meanlimits1.lower, 4.08535577502, 1e-6},
      {"mean1 upper", t.meanlimits1.upper, 6.25750136783, 1e-6},
      {"mean2 lower", t.meanlimits2.lower, 2.98948242525, 1e-6},
      {"mean2 upper", t.meanlimits2.upper, 4.74385090808, 1e-6},
      {"difference", t.difference, 1.304761904762, 1e-12},
      // The t quantile is the expansion of Abramowitz and Stegun 26.7.5, within
      // about 3e-6 of R's qt here; the lower limit is a small difference and
      // carries that error.
      {"parametric lower", t.parametric.lower, 0.03824175668, 1e-4},
      {"parametric upper", t.parametric.upper, 2.57128205284, 5e-6},
      {"t", t.t, 2.2674424834, 1e-9},
      {"p", t.p, 0.0445069374, 1e-6},
      {"t critical", t.tcritical, 2.2009851601, 5e-6},
      {"Welch t", t.welcht, 2.3304847587, 1e-9},
      {"Welch p", t.welchp, 0.0404392453, 1e-6},
      {"Welch df", t.welchdf, 10.70224396, 1e-8},
      {"Welch critical", t.welchcritical, 2.2084793723, 5e-6},
      {"exact p", t.exactp, 0.0413752914, 1e-9},
      {"Cohen's D", t.cohend, 1.26148854251, 1e-9},
  });
  // The basic bootstrap interval surrounds the difference.
  EXPECT_LT(t.bootstrap.lower, t.difference);
  EXPECT_GT(t.bootstrap.upper, t.difference);
  EXPECT_GT(t.montecarlop, 0.0);
  EXPECT_LE(t.montecarlop, 1.0);
  // Our rule is the composite midpoint rule with 3^12 intervals on
  // [0, 50000]: R sum(f((1:n - 0.5) h)) h gives 1.93685069409618; the JZS
  // integral to infinity (integrate) 1.93662864321378, 1.2e-4 apart.
  EXPECT_NEAR(t.bayesfactor, 1.93685069409618, 1e-9);
  const double bf = bayesttest(2.2674424833927294, 42.0 / 13.0, 11.0);
  EXPECT_NEAR(bf, 1.93685069409618, 1e-12);
  EXPECT_NEAR(bf, 1.93662864321378, 2e-4 * 1.9366);

  const Tftestresult f = Ftests(fixture(), fewreplicates());
  EXPECT_TRUE(f.refusal.isEmpty());
  EXPECT_TRUE(f.exact);
  expectreferences({
      {"F", f.f, 1.9738276990, 1e-9},
      {"F p", f.p, 0.4725536118, 1e-6},
      {"F critical", f.fcritical, 6.9777018585, 1e-5},
      {"exact F p", f.exactp, 0.5751748252, 1e-9},
  });
  EXPECT_EQ(f.df1, 6.0);
  EXPECT_EQ(f.df2, 5.0);
}

// A split of values equal in exact arithmetic has no variance, although the
// centring by each sample's mean leaves them apart in the last bits (1.3 -
// 1.2 and 2.3 - 2.2): it is not counted, rather than counted with a ratio of
// 1E16. Python's fractions over the C(6, 2) = 15 splits of the centred
// values: 13 with both variances non-zero, 5 of them reaching F, p = 5/13;
// the Monte Carlo p approaches it.
TEST(Twosampletests, SplitsWithoutVarianceAreLeftOut) {
  seedrandom(5);
  Ttwosampleoptions o = fewreplicates();
  o.fpermN = 20000;
  const Tftestresult f = Ftests(twosamples({1.1, 1.3}, {2.1, 2.3, 1.0, 3.4}), o);
  ASSERT_TRUE(f.exact);
  EXPECT_NEAR(f.exactp, 5.0 / 13.0, 1e-12);
  EXPECT_NEAR(f.montecarlop, 5.0 / 13.0, 0.015);
}

// Samples that differ in their 13th digit (steps of 2^-30 on 1024 and 2048,
// exact in binary) have spread: the exact F test counts the splits as on
// the steps alone, where variances below (1E-12 x 2048)^2 were taken for
// no spread and the test came out 1.
TEST(Twosampletests, ExactFTestOfValuesThatDifferInTheirThirteenthDigit) {
  const double step = std::ldexp(1.0, -30);
  const Ttwosamples steps = twosamples({0, 1, 3, 4}, {0, 2, 5, 9});
  const Ttwosamples offset = twosamples({1024, 1024 + step, 1024 + 3 * step, 1024 + 4 * step},
                                        {2048, 2048 + 2 * step, 2048 + 5 * step, 2048 + 9 * step});
  const double p = exactftest(steps);
  EXPECT_LT(p, 1.0);
  EXPECT_EQ(exactftest(offset), p);
}

// The exact tests count the observed split once, as the share of all splits:
// 1, 2, 3 against 4, 5, 6 is one of the two most extreme of C(6, 3) = 20.
// N = 26 has the exact p values, N = 27 not.
// The samples in another unit: the same tests, the means and intervals in
// that unit; the variances of values near 1E-298 (near 1E-596) underflow,
// but the tests run on, not refused as without variance.
TEST(Twosampletests, TTestsAndFTestInEveryUnit) {
  seedrandom(1);
  const Tttestresult own = ttests(fixture(), fewreplicates());
  const Tftestresult ownf = Ftests(fixture(), fewreplicates());
  for (double unit : {1e-150, 1e-298, 1e100}) {
    SCOPED_TRACE(unit);
    Ttwosamples s = fixture();
    for (std::int32_t i = 1; i <= s.n1; ++i) s.vec1[i] *= unit;
    for (std::int32_t i = 1; i <= s.n2; ++i) s.vec2[i] *= unit;
    seedrandom(1);
    const Tttestresult t = ttests(s, fewreplicates());
    const Tftestresult f = Ftests(s, fewreplicates());
    ASSERT_TRUE(t.refusal.isEmpty());
    ASSERT_TRUE(f.refusal.isEmpty());
    expectreferences({{"t", t.t, own.t, 1e-12},
                      {"p", t.p, own.p, 1e-12},
                      {"Welch t", t.welcht, own.welcht, 1e-12},
                      {"Welch df", t.welchdf, own.welchdf, 1e-12},
                      {"exact p", t.exactp, own.exactp, 1e-12},
                      {"Monte Carlo p", t.montecarlop, own.montecarlop, 1e-12},
                      {"Cohen's D", t.cohend, own.cohend, 1e-12},
                      {"mean 1", t.mean1, own.mean1 * unit, 1e-14},
                      {"variance 1", t.var1, own.var1 * unit * unit, 1e-12},  // 0 where it underflows
                      {"lower", t.parametric.lower, own.parametric.lower * unit, 1e-12},
                      {"bootstrap upper", t.bootstrap.upper, own.bootstrap.upper * unit, 1e-12},
                      {"F", f.f, ownf.f, 1e-12},
                      {"F p", f.p, ownf.p, 1e-12},
                      {"exact F p", f.exactp, ownf.exactp, 1e-12}});
  }
}

TEST(Twosampletests, ExactTestsCountTheObservedSplitOnce) {
  EXPECT_DOUBLE_EQ(exactttest(twosamples({1, 2, 3}, {4, 5, 6})), 0.1);
  // Equal means: every split reaches a difference of 0.
  EXPECT_DOUBLE_EQ(exactttest(twosamples({1, 2, 3}, {3, 2, 1})), 1.0);
  // Mirror splits reach the observed ratio exactly though summed otherwise.
  EXPECT_DOUBLE_EQ(exactftest(twosamples({0.1, 0.2, 0.3}, {0.4, 0.5, 0.6})), 1.0);
  Ttwosampleoptions o = fewreplicates();
  for (std::int32_t n2 : {13, 14}) {
    std::vector<double> y(n2);
    for (std::int32_t i = 0; i < n2; ++i) y[i] = 0.37 * i * i - 2.0 * i;
    Ttwosamples s = twosamples({1, 5, 2, 8, 3, 9, 4, 7, 6, 11, 10, 12, 15}, {});
    s.n2 = n2;
    s.vec2 = TarrayD(n2 + 1);
    std::copy(y.begin(), y.end(), s.vec2.begin() + 1);
    const bool exact = n2 == 13;
    EXPECT_EQ(ttests(s, o).exact, exact);
    EXPECT_EQ(Ftests(s, o).exact, exact);
    EXPECT_EQ(mannwhit(s, 19).exact, exact);
  }
}

// R wilcox.test(x, y, exact = FALSE, correct = TRUE): W 35.5 (U 6.5), p
// 0.0449077783, z 2.0055172519; the exact p by combn over the midranks
// 0.0378787879. SciPy brunnermunzel(x, y): -3.1055587924, p 0.0101277567, df
// 10.8798083068; phat 0.1547619048, Vargha-Delaney A 0.8452380952. Rank sums
// 63.5 and 27.5.
TEST(Twosampletests, MannWhitneyAndBrunnerMunzelAgainstRAndSciPy) {
  setruntimeseed(7);
  const Tmannwhitresult r = mannwhit(fixture(), 199);
  EXPECT_TRUE(r.exact);
  EXPECT_TRUE(r.overlap);
  EXPECT_TRUE(r.bmdefined);
  EXPECT_EQ(r.u, 6.5);
  EXPECT_EQ(r.sum1, 63.5);
  EXPECT_EQ(r.sum2, 27.5);
  expectreferences({
      {"z", r.z, 2.0055172519, 1e-9},
      {"p", r.p, 0.0449077783, 1e-5},  // erfcomp within its 1.2e-7
      {"exact p", r.exactp, 0.0378787879, 1e-9},
      {"A", r.a, 0.8452380952, 1e-9},
      {"phat", r.phat, 0.1547619048, 1e-9},
      {"BM", r.bm, -3.1055587924, 1e-9},
      {"df", r.df, 10.8798083068, 1e-9},
      {"BM p", r.bmp, 0.0101277567, 1e-6},
  });
  for (double p : {r.montecarlop, r.bmmontecarlop}) {
    EXPECT_GT(p, 0.0);
    EXPECT_LT(p, 0.2);
  }

  // No overlap: BM undefined (infinite), its p values 0, df not computed.
  const Tmannwhitresult apart = mannwhit(twosamples({1, 2, 3}, {4, 5, 6}), 99);
  EXPECT_DOUBLE_EQ(apart.exactp, 0.1);
  EXPECT_FALSE(apart.overlap);
  EXPECT_FALSE(apart.bmdefined);
  EXPECT_TRUE(std::isinf(apart.bm));
  EXPECT_EQ(apart.bmp, 0.0);
  EXPECT_EQ(apart.bmmontecarlop, 0.0);
}

// The continuity correction stops at zero: U at n1 n2 / 2 and half a unit
// below both give z = 0 and p = 1, as R's wilcox.test. Constant samples give
// every p 1.
TEST(Twosampletests, MannWhitneyContinuityAndEqualValues) {
  for (const Ttwosamples& s : {twosamples({1, 2, 3}, {1, 2, 3}), twosamples({1, 2, 3.5}, {1, 2, 3})}) {
    const Tmannwhitresult r = mannwhit(s, 0);
    EXPECT_EQ(r.z, 0.0);
    EXPECT_NEAR(r.p, 1.0, 1e-6);  // erfcomp(0) is 1 within its 1.2e-7
  }
  EXPECT_EQ(mannwhitneyz(4.5, 3, 3, 0.0), 0.0);
  EXPECT_GT(mannwhitneyz(3.5, 3, 3, 0.0), 0.0);
  const Tmannwhitresult same = mannwhit(twosamples({2, 2, 2}, {2, 2, 2, 2}), 99);
  EXPECT_EQ(same.p, 1.0);
  EXPECT_EQ(same.bm, 0.0);
  EXPECT_EQ(same.bmp, 1.0);
  EXPECT_EQ(same.montecarlop, 1.0);
  EXPECT_EQ(same.bmmontecarlop, 1.0);
  EXPECT_TRUE(same.exact);
  EXPECT_EQ(same.exactp, 1.0);
  EXPECT_FALSE(same.bmdefined);
}

// SciPy median_test(x, y, ties = "below"): chi2 0.853125, p 0.3556697910,
// table [[4, 1], [3, 5]] about the median 4.7; R fisher.test of the table:
// 0.2657342657. With 1..4 against 1..4 every cell lies on its expectation:
// chi2 0, p 1 (SciPy as well).
TEST(Twosampletests, MoodMedianTest) {
  const Tmoodresult r = moodtests(fixture());
  EXPECT_EQ(r.median, 4.7);
  EXPECT_EQ(r.above1, 4);
  EXPECT_EQ(r.above2, 1);
  EXPECT_EQ(r.df, 1);
  EXPECT_TRUE(r.fisherrefusal.isEmpty());
  expectreferences({
      {"chi2", r.chi2, 0.853125, 1e-9},
      {"p", r.p, 0.3556697910, 1e-6},
      {"Fisher p", r.fisherp, 0.2657342657, 1e-9},
  });
  const Tmoodresult even = moodtests(twosamples({1, 2, 3, 4}, {1, 2, 3, 4}));
  EXPECT_EQ(even.chi2, 0.0);
  EXPECT_NEAR(even.p, 1.0, 1e-12);
  // More than half the values at the largest value: no value above the
  // median, df 0, p 1.
  const Tmoodresult top = moodtests(twosamples({1, 9, 9}, {9, 9, 2}));
  EXPECT_EQ(top.df, 0);
  EXPECT_EQ(top.p, 1.0);
  // Fisher's refusal travels in the result; chi-square stands.
  Ttwosamples big = twosamples({}, {});
  big.n1 = big.n2 = 2600;
  big.vec1 = TarrayD(2601);
  big.vec2 = TarrayD(2601);
  for (int i = 1; i <= 2600; ++i) big.vec1[i] = big.vec2[i] = i;
  const Tmoodresult large = moodtests(big);
  EXPECT_EQ(large.fisherrefusal, QStringLiteral("Table too large for Fisher´s exact test"));
  EXPECT_EQ(large.chi2, 0.0);
}

// R ks.test(x, y): D 0.5714285714; p = Q_KS((ne + 0.12 + 0.11/ne) D) by
// SciPy special.kolmogorov: 0.1550441791. SciPy anderson_ksamp([x, y],
// midrank = False).statistic: Z 2.0314353212; p from our
// approximation (1 - 0.3461 exp(-1.0332 Z)) 0.99638: 0.0459.
TEST(Twosampletests, KolmogorovSmirnovAndAndersonDarling) {
  seedrandom(3);
  const Tksresult ks = kstests(fixture(), fewreplicates());
  expectreferences({{"D", ks.d, 0.5714285714, 1e-9}, {"KS p", ks.p, 0.1550441791, 1e-6}});
  EXPECT_GT(ks.montecarlop, 0.05);
  EXPECT_LE(ks.montecarlop, 1.0);

  const Tadresult ad = adtest(fixture());
  expectreferences({{"Z", ad.z, 2.0314353212, 1e-9},
                    {"AD p", ad.p, 1.0 - (1 - 0.3461 * std::exp(-1.0332 * 2.0314353212)) * 0.99638, 1e-9}});
  EXPECT_TRUE(ad.permuted);
  EXPECT_EQ(ad.permutations, 999);
  EXPECT_GT(ad.montecarlop, 0.0);
  EXPECT_LT(ad.montecarlop, 0.2);

  // Identical samples: D = 0 and every shuffle is a hit.
  const TarrayD a = valuesof({1, 2, 2, 3}), b = valuesof({1, 2, 2, 3});
  EXPECT_EQ(kstwoperm(a, b, 99, 0.0), 1.0);
}

// Ties across the samples: a shuffle's distance is measured after each run of
// equal values, as the observed one. Every split of 1, 2, 2, 2, 2, 3 into
// halves has D = 1/3 (reached in different orders of summing), so every
// shuffle is a hit.
TEST(Twosampletests, KolmogorovSmirnovPermutationsUseTheObservedDistance) {
  TarrayD x = valuesof({1, 2, 2}), y = valuesof({2, 2, 3});
  double d = 0, p = 0;
  kstwosample(3, 3, x, y, d, p);
  EXPECT_NEAR(d, 1.0 / 3.0, 1e-15);
  seedrandom(11);
  EXPECT_EQ(kstwoperm(x, y, 999, d), 1.0);
}

// The Anderson-Darling permutations run below 4000 values.
TEST(Twosampletests, AndersonDarlingPermutationsStopAt4000) {
  for (std::int32_t n : {3999, 4000}) {
    Ttwosamples s = twosamples({}, {});
    s.n1 = n / 2;
    s.n2 = n - s.n1;
    s.vec1 = TarrayD(s.n1 + 1);
    s.vec2 = TarrayD(s.n2 + 1);
    for (std::int32_t i = 1; i <= s.n1; ++i) s.vec1[i] = std::sin(i);
    for (std::int32_t i = 1; i <= s.n2; ++i) s.vec2[i] = std::cos(i) * 1.1;
    EXPECT_EQ(adtest(s).permuted, n == 3999);
  }
}

// R with our formulas (log deviations, qnorm scores, ave over ties):
// T 3.7380811147, expected T 4.0583357793, z -0.2066061049, p 0.4181587461
// and 0.8363174921; CV 22.708011259 and 21.617142095 (sd/mean).
TEST(Twosampletests, CoefficientsOfVariation) {
  seedrandom(5);
  const Tcvarresult r = cvartests(fixture(), fewreplicates());
  EXPECT_TRUE(r.refusal.isEmpty());
  EXPECT_TRUE(r.ztested);
  expectreferences({
      {"CV1", r.cv1, 22.708011259, 1e-9},
      {"CV2", r.cv2, 21.617142095, 1e-9},
      {"T", r.t, 3.7380811147, 1e-6},
      {"expected T", r.expectedt, 4.0583357793, 1e-6},
      {"z", r.z, -0.2066061049, 1e-5},
      {"p one-tailed", r.p1, 0.4181587461, 1e-5},
      {"p two-tailed", r.p2, 0.8363174921, 1e-5},
  });
  for (const auto& [cv, limits] : {std::pair{r.cv1, r.limits1}, std::pair{r.cv2, r.limits2}}) {
    ASSERT_TRUE(limits.exist);
    EXPECT_LT(limits.lower, cv);
    EXPECT_GT(limits.upper, cv);
  }
  // Samples of one spread: T equals its expectation, z is 0 rather than the
  // rounding residue of their difference (-3.8239E-16).
  const Tcvarresult same = cvartests(twosamples({1, 2, 3}, {1, 2, 3}), fewreplicates());
  EXPECT_EQ(same.z, 0.0);
  EXPECT_NEAR(same.p2, 1.0, 1e-6);
  // Two constant samples tie every log deviation: the scores are all equal,
  // T has no standard error, and rounding of their mean must not stand in
  // for one (it gave z 0, p 0.5).
  for (const Ttwosamples& constant : {twosamples({3, 3, 3, 3, 3}, {7, 7, 7, 7, 7, 7}),
                                      twosamples({0.7, 0.7, 0.7}, {2.3, 2.3, 2.3, 2.3}), twosamples({1.1, 1.1}, {5, 5})}) {
    const Tcvarresult flat = cvartests(constant, fewreplicates());
    EXPECT_TRUE(flat.refusal.isEmpty());
    EXPECT_FALSE(flat.ztested) << constant.n1 << ' ' << constant.n2;
  }
  // A constant sample has a CV of 0 and limits of 0, whatever its value:
  // resamples of ten 0.1 had the rounding of their mean for a spread and
  // gave the interval (-1.4628E-14, -1.4628E-14).
  for (const double value : {3.0, 0.1, 0.7, 0.1e-6}) {
    const double v = value, w = value * 3 / 3;  // equal within rounding, not always exactly
    const Tcvarresult flat = cvartests(twosamples({v, v, v, v, w, v, v, v, v, v}, {1, 2, 3}), fewreplicates());
    EXPECT_EQ(flat.cv1, 0.0) << value;
    ASSERT_TRUE(flat.limits1.exist);
    EXPECT_EQ(flat.limits1.lower, 0.0) << value;
    EXPECT_EQ(flat.limits1.upper, 0.0) << value;
  }
  // Stops at the first sample with a value not positive.
  EXPECT_EQ(cvartests(twosamples({1, 0, 2}, {-1, 2, 3}), {}).refusal, "Zero or negative value in column 1");
  EXPECT_EQ(cvartests(twosamples({1, 3, 2}, {-1, 2, 3}), {}).refusal, "Zero or negative value in column 2");
}

// A coefficient of variation has no unit: the same samples in any unit,
// resampled from the same seed, give the same limits. Near 1E-298 the
// replicates' squared deviations underflowed to 0 and both limits read 2 CV.
TEST(Twosampletests, CoefficientOfVariationLimitsInEveryUnit) {
  auto limitsof = [](double unit) {
    Ttwosamples s = fixture();
    for (std::int32_t i = 1; i <= s.n1; ++i) s.vec1[i] *= unit;
    for (std::int32_t i = 1; i <= s.n2; ++i) s.vec2[i] *= unit;
    seedrandom(5);
    const Tcvarresult r = cvartests(s, fewreplicates());
    return std::vector<double>{r.cv1, r.cv2, r.limits1.lower, r.limits1.upper, r.limits2.lower, r.limits2.upper};
  };
  const std::vector<double> plain = limitsof(1);
  EXPECT_LT(plain[2], plain[3]);
  for (const double unit : {0x1p-20, 0x1p-40, 0x1p40, 1e-6, 1e-150, 1e-298, 1e100}) {
    const std::vector<double> scaled = limitsof(unit);
    for (std::size_t k = 0; k < plain.size(); ++k) EXPECT_NEAR(scaled[k], plain[k], 1e-12 * plain[k]) << unit << ' ' << k;
  }
}

// Fewer than 39 bootstrap replicates have no 2.5 % order statistic: the
// intervals have no limits (0 included); 39 give limits.
TEST(Twosampletests, BootstrapLimitsNeedAtLeast39Replicates) {
  for (std::int32_t b : {0, 38, 39}) {
    Ttwosampleoptions o = fewreplicates();
    o.tbootN = o.cvbootN = b;
    const bool exist = b >= 39;
    EXPECT_EQ(ttests(fixture(), o).bootstrap.exist, exist) << b;
    const Tcvarresult cv = cvartests(fixture(), o);
    EXPECT_EQ(cv.limits1.exist, exist) << b;
    EXPECT_EQ(cv.limits2.exist, exist) << b;
  }
}

// Zero variance: the t and F tests refuse (the t tab keeps its means and
// intervals); equal values leave the Epps-Singleton W2 undefined (infinite)
// with p 1.
TEST(Twosampletests, ConstantSamples) {
  const Ttwosamples s = twosamples({2, 2, 2}, {2, 2, 2});
  const Tttestresult t = ttests(s, {});
  EXPECT_EQ(t.refusal, "Zero variance, can not perform tests");
  EXPECT_EQ(t.mean1, 2.0);
  EXPECT_EQ(t.meanlimits2.lower, 2.0);
  EXPECT_EQ(t.meanlimits2.upper, 2.0);
  EXPECT_EQ(ttests(twosamples({1, 2, 3}, {2, 2, 2}), {}).refusal, "Zero variance, can not perform tests");
  EXPECT_EQ(Ftests(s, {}).refusal, "Zero variance, can not perform tests");
  // Values equal within rounding: their variance of rounding was tested.
  const Ttwosamples thirds = twosamples({0.3, 0.1 + 0.2, 0.3}, {1, 2, 3});
  EXPECT_EQ(ttests(thirds, {}).refusal, "Zero variance, can not perform tests");
  EXPECT_EQ(Ftests(thirds, {}).refusal, "Zero variance, can not perform tests");
  const Teppsresult e = eppstest(s);
  EXPECT_TRUE(e.refusal.isEmpty());
  EXPECT_TRUE(std::isinf(e.w));
  EXPECT_EQ(e.p, 1.0);
  EXPECT_TRUE(e.smallsample);
  // Each sample constant at its own value: no test, not "not significantly different".
  EXPECT_EQ(eppstest(twosamples({5, 5, 5}, {1, 1, 1})).refusal, "Singular matrix, could not compute the test");
}

// Values equal within rounding, within a sample and across the two, are one
// value as identical values are: the decimal twin (times 0.1, with 0.1 + 0.2
// beside 0.3 and 0.2 + 0.4 beside 0.6) gives the exact values' rank,
// median and distribution tests to the last digit, and a sample constant
// within rounding (times 0.6, every second value a unit in its last place
// higher) has a variance of 0 and no Epps-Singleton test, as a constant one.
TEST(Twosampletests, ValuesEqualWithinRoundingAreOneValue) {
  const Ttwosamples exact = twosamples({1, 3, 3, 2, 5, 6}, {3, 4, 6, 6, 7, 2, 3});
  const Ttwosamples twin =
      twosamples({0.1, 0.3, 0.1 + 0.2, 0.2, 0.5, 0.6}, {0.1 + 0.2, 0.4, 0.6, 0.2 + 0.4, 0.7, 0.2, 0.3});
  setruntimeseed(4);
  const Tmannwhitresult mw = mannwhit(exact, 999);
  setruntimeseed(4);
  const Tmannwhitresult mwtwin = mannwhit(twin, 999);
  EXPECT_EQ((std::vector<double>{mwtwin.u, mwtwin.z, mwtwin.p, mwtwin.exactp, mwtwin.bm, mwtwin.montecarlop}),
            (std::vector<double>{mw.u, mw.z, mw.p, mw.exactp, mw.bm, mw.montecarlop}));
  const Tmoodresult mood = moodtests(exact), moodtwin = moodtests(twin);
  EXPECT_EQ(moodtwin.above1, mood.above1);
  EXPECT_EQ(moodtwin.above2, mood.above2);
  seedrandom(4);
  const Tksresult ks = kstests(exact, fewreplicates());
  seedrandom(4);
  const Tksresult kstwin = kstests(twin, fewreplicates());
  EXPECT_EQ(kstwin.d, ks.d);
  EXPECT_EQ(kstwin.montecarlop, ks.montecarlop);
  seedrandom(4);
  const Tadresult ad = adtest(exact);
  seedrandom(4);
  const Tadresult adtwin = adtest(twin);
  EXPECT_EQ(adtwin.a2, ad.a2);
  EXPECT_EQ(adtwin.montecarlop, ad.montecarlop);

  const double bumped = std::nextafter(0.3, 1.0);
  const Ttwosamples flat = twosamples({0.3, bumped, 0.3, bumped}, {0.6, 1.2, 1.8, 2.4});
  EXPECT_EQ(ttests(flat, {}).var1, 0.0);
  EXPECT_EQ(Ftests(flat, {}).var1, 0.0);
  EXPECT_EQ(eppstest(twosamples({0.3, bumped, 0.3, bumped}, {0.6, 0.6, std::nextafter(0.6, 1.0), 0.6})).refusal,
            "Singular matrix, could not compute the test");
}

// Log deviations |ln x - M| equal in exact arithmetic are tied within the
// rounding of the logarithms they were formed from: two values alternating,
// in any unit, give the scores, T and z of 2 and 1 beside 4 and 32 (times
// 0.1 they gave z 3.5854 for 2.8158); samples of one ratio (2 and 1 beside
// 8 and 4) tie every deviation, and T has no standard error in any unit.
TEST(Twosampletests, CoefficientsOfVariationTieLogDeviationsWithinRounding) {
  const auto cv = [](double f, double a, double b, double c, double d) {
    return cvartests(twosamples({a * f, b * f, a * f, b * f, a * f, b * f}, {c * f, d * f, c * f, d * f, c * f, d * f}),
                     fewreplicates());
  };
  const Tcvarresult exact = cv(1, 2, 1, 4, 32);
  ASSERT_TRUE(exact.ztested);
  for (const double factor : {0.1, 1.4, 0.7}) {
    const Tcvarresult twin = cv(factor, 2, 1, 4, 32);
    EXPECT_EQ(twin.t, exact.t) << factor;
    EXPECT_EQ(twin.z, exact.z) << factor;
  }
  for (const double factor : {1.0, 0.1, 1.4, 0.7}) EXPECT_FALSE(cv(factor, 2, 1, 8, 4).ztested) << factor;
}

// A seeded run repeats its numbers; one thread and all cores give the same
// numbers and leave the generators in the same state.
TEST(Twosampletests, SeededRunsRepeatOnOneThreadAndOnAll) {
  const Ttwosamples s = twosamples({4.2, 5.1, 3.8, 6.0, 5.1, 4.7, 7.3, 5.5, 6.1, 4.4, 3.3, 8.0, 5.2, 4.9},
                                   {2.9, 3.5, 4.7, 3.2, 5.0, 3.9, 4.1, 2.2, 3.3, 4.8, 5.9, 3.0});
  auto run = [&s](bool parallel) {
    Ttwosampleoptions o;
    o.tbootN = o.tpermN = o.fpermN = o.mwpermN = o.kspermN = o.cvbootN = 2999;
    o.parallel = parallel;
    seedrandom(9);
    setruntimeseed(9);
    const Tttestresult t = ttests(s, o);
    const Tftestresult f = Ftests(s, o);
    const Tmannwhitresult m = mannwhit(s, o.mwpermN, o.parallel);
    const Tksresult ks = kstests(s, o);
    const Tadresult ad = adtest(s);
    const Tcvarresult cv = cvartests(s, o);
    return std::vector<double>{t.bootstrap.lower, t.bootstrap.upper, t.montecarlop, f.montecarlop, m.montecarlop,
                               m.bmmontecarlop, ks.montecarlop, ad.montecarlop, cv.limits1.lower, cv.limits1.upper,
                               cv.limits2.lower, cv.limits2.upper, randomuniform(),
                               static_cast<double>(runtimerandom(1000000))};
  };
  const std::vector<double> sequential = run(false);
  EXPECT_EQ(run(true), sequential);
  EXPECT_EQ(run(true), sequential);
}

// Two tasks drawing from the shared generators at once both finish with
// finite numbers.
TEST(Twosampletests, ConcurrentRunsFinish) {
  Ttwosampleoptions o;
  o.tbootN = o.tpermN = o.kspermN = o.cvbootN = 20000;
  Tttestresult a;
  Tksresult b;
  std::thread first([&] { a = ttests(fixture(), o); });
  std::thread second([&] { b = kstests(fixture(), o); });
  const Tcvarresult c = cvartests(fixture(), o);
  first.join();
  second.join();
  for (double x : {a.bootstrap.lower, a.bootstrap.upper, a.montecarlop, b.montecarlop, c.limits1.lower,
                   c.limits1.upper, c.limits2.lower, c.limits2.upper})
    EXPECT_TRUE(std::isfinite(x)) << x;
}

}  // namespace
}  // namespace vemra
