#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/curvefit/mixture.h>
#include <numerics/runtimerandom.h>

namespace vemra {
namespace {

TarrayD mixvalues(const std::vector<double>& v) {
  TarrayD a(static_cast<std::ptrdiff_t>(v.size()) + 1);
  for (std::size_t i = 0; i < v.size(); ++i) a[static_cast<std::ptrdiff_t>(i) + 1] = v[i];
  return a;
}

const std::vector<double> mixclusters = {1.6, 1.8, 1.9, 2.0,  2.0,  2.1,  2.2,  2.4,  2.5,  1.7, 9.0, 9.5,  9.8,
                                         10.0, 10.1, 10.3, 10.4, 10.6, 11.0, 11.2, 9.9, 10.2, 10.5, 10.0, 9.7};

struct Tmixref {
  Tmixturefamily family;
  std::vector<double> values;
  double p1, m1, s1, m2, s2, logl;
};

// Normal and log-normal: sklearn GaussianMixture(2, tol = 1e-12, reg_covar = 0,
// n_init = 10) on the values or their logarithms; its log likelihood
// (score * N) plus N ln sqrt(2 pi), which ours omits. Poisson and exponential:
// a numpy EM over the values (Poisson without the 1/x! term, as ours).
const Tmixref mixrefs[] = {
    {mixnormal, mixclusters, 0.4, 2.02, 0.27495454, 10.14666667, 0.5426683, -7.24494165625314},
    {mixlognormal,
     {1.704605, 1.822119, 1.88388, 1.947734, 1.947734, 2.013753, 2.082009, 2.225541, 2.300976, 1.762383, 20.085537,
      23.728258, 26.223781, 28.031625, 28.98176, 30.979737, 32.029798, 34.237904, 39.121284, 41.81827, 27.112639,
      29.9641, 33.115452, 28.031625, 25.364063},
     0.4, 0.67333333, 0.09165151, 3.38222222, 0.18088943, 20.22036556044961},
    // 0, 1, 2, 5, 6, ...: gaps between the distinct values.
    {mixpoisson, {0, 0, 1, 1, 1, 2, 0, 1, 5, 7, 8, 9, 6, 7, 8, 10, 12, 9}, 0.43736803, 0.73857103, 0, 8.01644091, 0,
     68.49158523676813},
    {mixexponential, {0.1, 0.2, 0.3, 0.5, 0.15, 0.25, 5, 8, 12, 6, 9, 15, 7, 0.4}, 0.44606819, 0.26443804, 0,
     8.02685143, 0, -29.153987697480943},
};

TEST(MixtureAnalysis, MatchesReferenceFits) {
  for (const Tmixref& r : mixrefs) {
    setruntimeseed(12345);
    const TarrayD v = mixvalues(r.values);
    const Tmixturefit f = mixturefit(v, static_cast<std::int32_t>(r.values.size()), r.family, 2);
    ASSERT_TRUE(f.refusal.isEmpty()) << r.family;
    const int lo = f.mk[1] < f.mk[2] ? 1 : 2, hi = 3 - lo;
    EXPECT_NEAR(f.pk[lo], r.p1, 1e-3) << r.family;
    EXPECT_NEAR(f.pk[lo] + f.pk[hi], 1, 1e-12);
    EXPECT_NEAR(f.mk[lo], r.m1, 1e-3) << r.family;
    EXPECT_NEAR(f.mk[hi], r.m2, 1e-3) << r.family;
    if (r.family == mixnormal || r.family == mixlognormal) {
      EXPECT_NEAR(f.sk[lo], r.s1, 1e-3) << r.family;
      EXPECT_NEAR(f.sk[hi], r.s2, 1e-3) << r.family;
    }
    EXPECT_NEAR(f.logl, r.logl, 1e-4) << r.family;
  }
}

// The same values in other units (times one factor): the same proportions,
// means and deviations in the values' unit, the log likelihood moved by
// -N ln(factor) (the densities carry 1/factor), and the same densities and
// groups in the assignment. Near 1E-298 the squared deviations alone would
// underflow and every start fail with a deviation of 0.
TEST(MixtureAnalysis, TheSameFitInEveryUnit) {
  const std::vector<double> exponential = mixrefs[3].values;
  for (const Tmixturefamily family : {mixnormal, mixexponential}) {
    const std::vector<double>& values = family == mixnormal ? mixclusters : exponential;
    const auto N = static_cast<std::int32_t>(values.size());
    setruntimeseed(12345);
    const Tmixturefit f = mixturefit(mixvalues(values), N, family, 2);
    ASSERT_TRUE(f.refusal.isEmpty());
    for (const double factor : {1e-298, 1e-150, 1e100}) {
      std::vector<double> scaled = values;
      for (double& v : scaled) v *= factor;
      setruntimeseed(12345);
      const Tmixturefit g = mixturefit(mixvalues(scaled), N, family, 2);
      ASSERT_TRUE(g.refusal.isEmpty()) << family << " " << factor;
      const double logl = f.logl - N * std::log(factor);
      EXPECT_NEAR(g.logl, logl, 1e-9 * std::fabs(logl)) << family << " " << factor;
      // The groups by their means: starts of equal likelihood may number them
      // the other way round.
      const bool swapped = (g.mk[1] < g.mk[2]) != (f.mk[1] < f.mk[2]);
      for (std::int32_t i = 1; i <= 2; ++i) {
        const std::int32_t j = swapped ? 3 - i : i;
        EXPECT_NEAR(g.pk[j], f.pk[i], 1e-9) << family << " " << factor;
        EXPECT_NEAR(g.mk[j] / factor, f.mk[i], 1e-9 * f.mk[i]) << family << " " << factor;
        EXPECT_NEAR(g.sk[j] / factor, f.sk[i], 1e-9 * f.sk[i]) << family << " " << factor;
        const double density = mixturedensity(f, i, family, values[0]);
        EXPECT_NEAR(mixturedensity(g, j, family, scaled[0]) * factor, density, 1e-9 * density) << family;
      }
      const std::int32_t group = mixturemaxgroup(f, 2, family, values[0]);
      EXPECT_EQ(mixturemaxgroup(g, 2, family, scaled[0]), swapped ? 3 - group : group);
    }
  }
}

TEST(MixtureAnalysis, AiccAssignmentsAndGroupOfOne) {
  setruntimeseed(7);
  const TarrayD v = mixvalues(mixclusters);
  const Tmixturefit f = mixturefit(v, 25, mixnormal, 2);
  // k = 2 * 3 - 1 = 5.
  EXPECT_NEAR(f.aicc, 10 - 2 * f.logl + 60.0 / 19, 1e-12);
  const int lo = f.mk[1] < f.mk[2] ? 1 : 2;
  EXPECT_EQ(mixturemaxgroup(f, 2, mixnormal, 1.6), lo);
  EXPECT_EQ(mixturemaxgroup(f, 2, mixnormal, 11.2), 3 - lo);
  // Equal weighted densities: the lower group number.
  Tmixturefit tie = f;
  tie.pk[1] = tie.pk[2] = 0.5;
  tie.mk[1] = tie.mk[2] = 3;
  tie.sk[1] = tie.sk[2] = 1;
  EXPECT_EQ(mixturemaxgroup(tie, 2, mixnormal, 3.5), 1);

  const Tmixturefit one = mixturefit(v, 25, mixnormal, 1);
  EXPECT_EQ(one.pk[1], 1);
  // Five values and two normal groups: N - k - 1 = -1, so no AICc.
  const Tmixturefit few = mixturefit(mixvalues({1, 2, 3, 10, 11}), 5, mixnormal, 2);
  ASSERT_TRUE(few.refusal.isEmpty());
  EXPECT_TRUE(std::isnan(few.aicc));
}

TEST(MixtureAnalysis, RefusalsAndFailures) {
  // Identical values, and values equal within rounding (0.3 beside 0.1 +
  // 0.2, which were fitted as two groups 5.5E-17 apart): every start has
  // deviation 0 (fault 4), in either family with one.
  const double r = 0.1 + 0.2;
  for (const TarrayD& values : {mixvalues({4, 4, 4, 4, 4}), mixvalues({0.3, r, 0.3, r, 0.3})})
    for (const Tmixturefamily family : {mixnormal, mixlognormal}) {
      const Tmixturefit same = mixturefit(values, 5, family, 2);
      EXPECT_EQ(same.refusal, QStringLiteral("Mixture analysis failed - distribution is too far from model"))
          << values[1] << " " << family;
    }
  const Tmixturefit negative = mixturefit(mixvalues({1, 2, 0, 4, 5}), 5, mixlognormal, 2);
  EXPECT_EQ(negative.refusal, QStringLiteral("Zero or negative values not allowed"));
}

TEST(MixtureAnalysis, ThreadsDoNotChangeTheResult) {
  const TarrayD v = mixvalues(mixclusters);
  setruntimeseed(99);
  const Tmixturefit serial = mixturefit(v, 25, mixnormal, 3, false);
  const std::uint32_t after = runtimeseed();
  setruntimeseed(99);
  const Tmixturefit parallel = mixturefit(v, 25, mixnormal, 3, true);
  EXPECT_EQ(runtimeseed(), after);
  EXPECT_EQ(serial.logl, parallel.logl);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(serial.mk[i], parallel.mk[i]);
    EXPECT_EQ(serial.sk[i], parallel.sk[i]);
    EXPECT_EQ(serial.pk[i], parallel.pk[i]);
  }
}

TEST(MixtureAnalysis, PoissonDensityFollowsItsFormulaAcrossGaps) {
  const Tdistinctvalues d = distinctvalues(mixvalues({5, 0, 1, 5, 0}), 5, mixpoisson);
  ASSERT_EQ(d.m, 3);
  Temrun run;
  run.alpha = mixvalues({1});
  run.mu = mixvalues({2});
  run.sigma = mixvalues({0});
  mixturerun(d, 5, mixpoisson, 1e-5, run);
  // One group: mu converges to the mean 2.2; log L = sum n ln(mu^x e^-mu).
  EXPECT_NEAR(run.mu[1], 2.2, 1e-12);
  const double mu = 2.2;
  EXPECT_NEAR(run.logl, 2 * (-mu) + (std::log(mu) - mu) + 2 * (5 * std::log(mu) - mu), 1e-9);
}

}  // namespace
}  // namespace vemra
