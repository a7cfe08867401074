#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/timeseries/smooth.h>

namespace vemra {
namespace {

const std::vector<double> series{2.1, 3.4, 2.8, 5.6, 4.9, 6.2, 5.1, 7.8, 6.6, 9.0, 8.2, 7.5, 10.1, 9.4, 11.3};

TarrayD arrayof(const std::vector<double>& v) {
  TarrayD a(static_cast<std::int32_t>(v.size()) + 1);
  for (std::size_t i = 0; i < v.size(); ++i) a[static_cast<std::int32_t>(i) + 1] = v[i];
  return a;
}

TarrayD smooth(const std::vector<double>& v, Tsmoother s, std::int32_t points, double alpha = 0.5,
               double lambda = 1.0) {
  Tsmoothoptions o;
  o.smoother = s;
  o.points = points;
  o.alpha = alpha;
  o.search = 3;
  o.lambda = lambda;
  return smoothseries(arrayof(v), static_cast<std::int32_t>(v.size()), o);
}

// The references over positions from..to (1-based).
void expectseries(const TarrayD& got, const std::vector<double>& want, int from, double tolerance) {
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(got[from + static_cast<int>(k)], want[k], tolerance) << from + static_cast<int>(k);
}

TEST(Smooth, AgreesWithRAndNumpy) {
  // R: stats::filter(x, rep(1/5, 5), sides = 2), interior.
  expectseries(smooth(series, Tsmoother::movingaverage, 5),
               {3.76, 4.58, 4.92, 5.92, 6.12, 6.94, 7.34, 7.82, 8.28, 8.84, 9.3}, 3, 1e-12);
  // R: runmed(x, 5), interior.
  expectseries(smooth(series, Tsmoother::movingmedian, 5), {3.4, 4.9, 5.1, 5.6, 6.2, 6.6, 7.8, 7.8, 8.2, 9.0, 9.4}, 3,
               1e-12);
  // R: stats::filter(0.7 * x, 0.3, method = "recursive", init = x[1]).
  expectseries(smooth(series, Tsmoother::ar1, 3, 0.3),
               {2.1, 3.01, 2.8629999999999995, 4.7788999999999993, 4.8636699999999999, 5.7991010000000003,
                5.3097302999999991, 7.0529190899999996, 6.7358757269999989, 8.3207627180999992, 8.2362288154299996,
                7.7208686446290002, 9.3862605933887, 9.3958781780166092, 10.728763453404984},
               1, 1e-12);
  // numpy: the window median, and the median absolute deviation times
  // 1.4826 x 3 as the limit, on the series with an outlier of 30 at 7.
  std::vector<double> outlier = series;
  outlier[6] = 30.0;
  expectseries(smooth(outlier, Tsmoother::hampel, 5), {6.2, 6.6, 7.8}, 6, 1e-12);
  // numpy transcription of non-local means with patch half-width 2, search
  // 3, lambda 1 (the moving average in the first 3 and last 2 positions).
  expectseries(smooth(series, Tsmoother::nonlocalmeans, 5),
               {2.766666666666667, 3.475, 3.7600000000000002, 4.786966253777371, 4.776008372626245, 6.218681431930717,
                5.802118133932447, 7.325215604706785, 6.895498907336364, 8.288701812408023, 8.265735833756596,
                8.52410210362577, 9.622300242361806, 9.575, 10.266666666666667},
               1, 1e-12);
}

// scipy.signal.savgol_coeffs(5, 2) and savgol_coeffs(7, 4), symmetric; the
// moment sums in single precision keep them within 1e-6.
TEST(Smooth, SavitzkyGolayCoefficients) {
  const struct {
    std::int32_t np, m;
    std::vector<double> c;  // offsets -nl .. nl
  } cases[] = {
      {5,
       2,
       {-0.08571428571428569, 0.34285714285714275, 0.4857142857142855, 0.34285714285714275, -0.08571428571428578}},
      {7,
       4,
       {0.02164502164502219, -0.12987012987013127, 0.3246753246753237, 0.5670995670995674, 0.3246753246753259,
        -0.12987012987012844, 0.021645021645021245}}};
  for (const auto& c : cases) {
    TarrayD coef(c.np + 1);
    const std::int32_t nl = c.np / 2;
    savgol(coef, c.np, nl, nl, 0, c.m);
    for (std::int32_t d = -nl; d <= nl; ++d)
      EXPECT_NEAR(coef[((c.np - d) % c.np + c.np) % c.np + 1], c.c[static_cast<std::size_t>(d + nl)], 1e-6) << d;
  }
  // A quadratic passes through order 2 unchanged, inside the series.
  std::vector<double> quadratic;
  for (int i = 1; i <= 12; ++i) quadratic.push_back(0.5 * i * i - 3 * i + 2);
  const TarrayD q = smooth(quadratic, Tsmoother::savgol2, 5);
  for (int i = 3; i <= 10; ++i) EXPECT_NEAR(q[i], quadratic[static_cast<std::size_t>(i - 1)], 1e-4) << i;
  // Order 4 with 3 points uses 5: a quartic passes unchanged.
  std::vector<double> quartic;
  for (int i = 1; i <= 12; ++i) quartic.push_back(0.01 * i * i * i * i - 0.2 * i * i);
  const TarrayD r = smooth(quartic, Tsmoother::savgol4, 3);
  for (int i = 3; i <= 10; ++i) EXPECT_NEAR(r[i], quartic[static_cast<std::size_t>(i - 1)], 1e-3) << i;
}

// Non-local means weighs a patch that matches exactly by 1 whatever lambda,
// and any other by exp(-D/h), 0 at lambda 0: so a constant series (whose
// default lambda, a tenth of its range, is 0) is itself, and at lambda 0
// every inner point keeps its value (the shift 0 alone matches), rather
// than the NAN of exp(-0/0).
TEST(Smooth, NonLocalMeansAtLambdaZero) {
  const std::vector<double> constant(10, 2.5);
  const TarrayD flat = smooth(constant, Tsmoother::nonlocalmeans, 3, 0.5, 0.0);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(flat[i], 2.5) << i;
  const TarrayD kept = smooth(series, Tsmoother::nonlocalmeans, 5, 0.5, 0.0);
  for (int i = 4; i <= 13; ++i) EXPECT_EQ(kept[i], series[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_DOUBLE_EQ(kept[1], (2.1 + 3.4 + 2.8) / 3);  // the ends take the moving average
}

// Missing values stay missing and are skipped inside windows; the ends
// shrink; AR1 keeps its state across a gap and alpha 0 returns the series.
TEST(Smooth, MissingValuesAndEnds) {
  std::vector<double> gap = series;
  gap[4] = missingvalue;
  for (const Tsmoother s : {Tsmoother::movingaverage, Tsmoother::gaussian, Tsmoother::movingmedian, Tsmoother::ar1,
                            Tsmoother::savgol2, Tsmoother::savgol4, Tsmoother::nonlocalmeans, Tsmoother::hampel}) {
    const TarrayD out = smooth(gap, s, 5);
    EXPECT_TRUE(ismissing(out[5])) << static_cast<int>(s);
    for (int i : {1, 2, 3, 4, 6, 15}) EXPECT_TRUE(std::isfinite(out[i]) && !ismissing(out[i])) << static_cast<int>(s);
  }
  const TarrayD ma = smooth(gap, Tsmoother::movingaverage, 5);
  EXPECT_DOUBLE_EQ(ma[1], (2.1 + 3.4 + 2.8) / 3);
  EXPECT_DOUBLE_EQ(ma[4], (3.4 + 2.8 + 5.6 + 6.2) / 4);
  const TarrayD ar = smooth(gap, Tsmoother::ar1, 3, 0.5);
  EXPECT_DOUBLE_EQ(ar[6], 0.5 * ar[4] + 0.5 * 6.2);
  const TarrayD same = smooth(series, Tsmoother::ar1, 3, 0.0);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(same[i], series[static_cast<std::size_t>(i - 1)]);
  // An even width spans one more position: 4 points smooth as 5.
  const TarrayD even = smooth(series, Tsmoother::movingaverage, 4);
  EXPECT_DOUBLE_EQ(even[8], smooth(series, Tsmoother::movingaverage, 5)[8]);
}

}  // namespace
}  // namespace vemra
