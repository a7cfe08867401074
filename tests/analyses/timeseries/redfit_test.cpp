#include <gtest/gtest.h>

#include <QThreadPool>

#include <cmath>

#include <analyses/timeseries/redfit.h>
#include <numerics/runpool.h>
#include <numerics/runtimerandom.h>

#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

// n uneven times from 1 to n (the mean step exactly 1, so that the number
// of frequencies carries no rounding) and a persistent series on them, centred.
struct Tredfitseries {
  std::int32_t n;
  TarrayD t, x;
  explicit Tredfitseries(std::int32_t count, std::uint32_t seed = 7) : n(count), t(count + 1), x(count + 1) {
    setruntimeseed(seed);
    for (int i = 1; i <= n; ++i) t[i] = i == 1 || i == n ? i : i + 0.3 * std::sin(2.1 * i);
    Tgasdev g;
    makear1(t, n, 3.0, x, g);
    double mean = 0;
    for (int i = 1; i <= n; ++i) mean += x[i] / n;
    for (int i = 1; i <= n; ++i) x[i] -= mean + 0.5 * std::sin(t[i] / 4);
  }
};

Tredfitresult redfitrun(const Tredfitseries& s, const Tredfitoptions& o, std::uint32_t seed = 11) {
  test::TdialogScope scope;
  setruntimeseed(seed);
  Tredfitresult r;
  redfitcompute(s.t, s.x, s.n, o, r);
  EXPECT_EQ(r.refusal, QString());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  return r;
}

TEST(Tredfit, RunsIntervalFollowsTheNumberOfFrequencies) {
  // Rectangle, oversampling 1, one segment, Monte Carlo: nout = np / 2 + 1.
  const Tredfitoptions o{1, 1, redfitrectangle, true};
  struct Tcase {
    std::int32_t np, nout, lower, upper;
  };
  for (const Tcase c : {Tcase{100, 51, 18, 33}, Tcase{200, 101, 41, 61}}) {
    const Tredfitresult r = redfitrun(Tredfitseries(c.np), o);
    EXPECT_EQ(r.nout, c.nout);
    EXPECT_EQ(r.runslower, c.lower);
    EXPECT_EQ(r.runsupper, c.upper);
    EXPECT_TRUE(r.showruns());
    EXPECT_GE(r.runs, 1);
    EXPECT_LE(r.runs, r.nout);
  }
}

TEST(Tredfit, LevelsAreScaledChiSquareQuantilesOfTheAreaMatchedSpectrum) {
  // 100 points in 2 segments (nseg = 66), "Rectangle", dof = 3.2:
  // scipy.stats.chi2.isf(p, 3.2) / 3.2 for p = 0.2, 0.1, 0.05, 0.01, 1/66.
  const Tredfitresult r = redfitrun(Tredfitseries(100), {2, 2, redfitrectangle, false});
  EXPECT_NEAR(r.fac80, 1.5361864752888195, 3e-3);
  EXPECT_NEAR(r.fac90, 2.051364555930008, 3e-3);
  EXPECT_NEAR(r.fac95, 2.5495872667552963, 3e-3);
  EXPECT_NEAR(r.fac99, 3.6699603056191923, 3e-3);
  EXPECT_NEAR(r.faccrit, 3.3842458395558386, 3e-3);
  EXPECT_DOUBLE_EQ(r.falsealarm, (1 - 1.0 / 66) * 100);
  EXPECT_FALSE(r.showruns());
  EXPECT_TRUE(r.ci80.empty());
  // The theoretical spectrum has the data spectrum's area; its shape is the
  // AR(1) spectrum (1 - rho^2) / (1 - 2 rho cos(pi f / fmax) + rho^2).
  double sumg = 0, sumr = 0;
  for (int k = 1; k <= r.nout; ++k) {
    sumg += r.gxx[k];
    sumr += r.gredth[k];
  }
  EXPECT_NEAR(sumr / sumg, 1.0, 1e-12);
  const double rho = std::exp(-1.0 / r.tau);  // avgdt = 1
  const auto shape = [&](int k) {
    return (1 - rho * rho) / (1 - 2 * rho * std::cos(M_PI * r.freq[k] / r.freq[r.nout]) + rho * rho);
  };
  EXPECT_NEAR(r.gredth[1] / r.gredth[r.nout], shape(1) / shape(r.nout), 1e-12);
  for (int k = 1; k <= r.nout; ++k) EXPECT_DOUBLE_EQ(r.gxxc[k], r.gxx[k] / r.corr[k]);
}

TEST(Tredfit, MonteCarloIsIdenticalOnOneAndEightThreads) {
  const Tredfitseries s(240);
  const Tredfitoptions o{2, 3, redfitwelch, true};
  QThreadPool* pool = &runpool();
  const int saved = pool->maxThreadCount();
  std::vector<Tredfitresult> runs;
  std::vector<std::uint32_t> states;
  for (int threads : {1, 8}) {
    pool->setMaxThreadCount(threads);
    runs.push_back(redfitrun(s, o));
    states.push_back(runtimeseed());
  }
  pool->setMaxThreadCount(saved);
  EXPECT_EQ(states[0], states[1]);
  const Tredfitresult &a = runs[0], &b = runs[1];
  ASSERT_EQ(a.nout, b.nout);
  for (int k = 1; k <= a.nout; ++k) {
    ASSERT_EQ(a.gxxc[k], b.gxxc[k]);
    ASSERT_EQ(a.ci95[k], b.ci95[k]);
    ASSERT_EQ(a.ci99[k], b.ci99[k]);
  }
  // The percentiles rise with the level; the corrected spectrum lies below
  // the 99 % level at most frequencies of a red-noise series.
  int below = 0;
  for (int k = 1; k <= a.nout; ++k) {
    EXPECT_LE(a.ci80[k], a.ci90[k]);
    EXPECT_LE(a.ci90[k], a.ci95[k]);
    EXPECT_LE(a.ci95[k], a.ci99[k]);
    below += a.gxxc[k] < a.ci99[k];
  }
  EXPECT_GT(below, 0.9 * a.nout);
}

TEST(Tredfit, WithoutTablesTheResultsAreTheSame) {
  const Tredfitseries s(150);
  const Tredfitoptions o{3, 2, redfithanning, true};
  test::TdialogScope scope;
  Tredfitresult tables, direct;
  setruntimeseed(3);
  redfitcompute(s.t, s.x, s.n, o, tables);
  ASSERT_EQ(tables.refusal, QString());
  setruntimeseed(3);
  redfitcompute(s.t, s.x, s.n, o, direct, {}, 0.0);
  ASSERT_EQ(direct.refusal, QString());
  for (int k = 1; k <= tables.nout; ++k) {
    ASSERT_EQ(tables.gxxc[k], direct.gxxc[k]);
    ASSERT_EQ(tables.ci90[k], direct.ci90[k]);
  }
}

// Equal values at decimal times, whose segments' lines leave rounding in
// binary, fail with the warnings and refusal of 0.5 and its spectrum of 0,
// not with an estimate of that rounding's persistence.
TEST(Tredfit, EqualValuesFailAsInBinary) {
  const std::int32_t n = 60;
  TarrayD t(n + 1);
  for (int i = 1; i <= n; ++i) t[i] = 1.3 * i;
  const auto series = [](double odd, double even) {
    TarrayD x(n + 1);
    for (int i = 1; i <= n; ++i) x[i] = i % 2 == 1 ? odd : even;
    return x;
  };
  test::TdialogScope scope;
  Tredfitresult binary;
  redfitcompute(t, series(0.5, 0.5), n, {1, 1, redfitrectangle, false}, binary);
  ASSERT_EQ(binary.refusal, "Error in GETTAU");
  for (const TarrayD& x : {series(0.3, 0.3), series(0.7, 0.7), series(0.3, 0.1 + 0.2)}) {
    Tredfitresult r;
    redfitcompute(t, x, n, {1, 1, redfitrectangle, false}, r);
    EXPECT_EQ(r.refusal, binary.refusal) << x[2];
    EXPECT_EQ(r.warnings, binary.warnings) << x[2];
    ASSERT_EQ(r.nout, binary.nout);
    for (int k = 1; k <= r.nout; ++k) EXPECT_EQ(r.gxx[k], 0.0) << x[2] << ' ' << k;
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST(Tredfit, ShortSegmentsFailBeforeTheSpectrum) {
  const Tredfitseries s(7);  // two segments of 4 points
  test::TdialogScope scope;
  Tredfitresult r;
  int calls = 0;
  redfitcompute(s.t, s.x, s.n, {2, 2, redfitrectangle, false}, r, [&calls](int) { ++calls; });
  EXPECT_EQ(r.nout, 0);
  EXPECT_EQ(r.tau, 0.0);
  EXPECT_EQ(r.refusal, "Error in GETTAU");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(calls, 1);  // the events processed once at the start
}

}  // namespace
}  // namespace vemra
