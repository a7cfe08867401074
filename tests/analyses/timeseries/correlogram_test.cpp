#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include <analyses/timeseries/correlogram.h>
#include <numerics/mathfunctions.h>

#include "seriesarray.h"

namespace vemra {
namespace {

using test::seriesarray;

TEST(Autocorr, MatchesLaggedPearsonWithoutGaps) {
  const TarrayD x = seriesarray({3.1, 4.5, 2.2, 6.8, 5.5, 4.1, 7.9, 6.3, 5.0, 8.8, 7.1, 6.6, 9.4, 8.2, 7.7,
                                       10.5, 9.0, 8.1, 11.2, 10.4});
  // R: sapply(0:9, function(k) cor(x[1:(n-k)], x[(1+k):n]))
  const double expected[] = {1, 0.536803698495994, 0.547506317759247, 0.951050941076715, 0.44519989602831,
                             0.479572864801781, 0.923448607777216, 0.316271620142368, 0.396096180205108,
                             0.885474476197292};
  TarrayD r;
  autocorr(x, 20, r, 10);
  for (int k = 0; k < 10; ++k) EXPECT_NEAR(r[k + 1], expected[k], 1e-12) << "lag " << k;
}

// A long series, whose lags are shared out over the cores, and whose sums
// are long enough for the order of adding to matter.
TEST(Autocorr, LongSeriesMatchesLaggedPearson) {
  const std::int32_t n = 3000;
  TarrayD x(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) x[i] = std::sin(i * 0.7) + 0.001 * i + (i % 7) * 0.1;
  TarrayD r;
  autocorr(x, n, r, n / 2);
  // R: sapply(c(1, 2, 999, 1499), function(k) cor(x[1:(n-k)], x[(1+k):n]))
  const std::pair<int, double> expected[] = {
      {1, 0.885438933998886}, {2, 0.638831710995788}, {999, 0.203283839027969}, {1499, 0.958761268087392}};
  for (const auto& [lag, value] : expected) EXPECT_NEAR(r[lag + 1], value, 1e-12) << "lag " << lag;
  // Constant up to position 2000 (and missing cells among): the leading
  // member of a lag of 1000 or more is flat; a lag of 999 reaches 2001.
  for (std::int32_t i = 1; i <= 2000; ++i) x[i] = i % 9 == 0 ? missingvalue : 1;
  autocorr(x, n, r, n / 2);
  EXPECT_FALSE(std::isnan(r[999 + 1]));
  EXPECT_TRUE(std::isnan(r[1000 + 1]));
  EXPECT_TRUE(std::isnan(r[1499 + 1]));
}

// Values near 1E140 and near 1E-300: the products of the sums of squares
// would overflow, and the squares underflow; the correlations are those of
// the series scaled to ordinary size.
TEST(Autocorr, LargeAndTinyValuesCorrelateAsScaled) {
  const TarrayD x = seriesarray({3.1, 4.5, 2.2, 6.8, 5.5, 4.1, 7.9, 6.3});
  TarrayD r, c, p;
  autocorr(x, 8, r, 4);
  crosscorr(x, x, 8, 8, c, 2, p);
  for (const double scale : {1e140, 1e-300}) {
    SCOPED_TRACE(scale);
    TarrayD scaled(9);
    for (int i = 1; i <= 8; ++i) scaled[i] = x[i] * scale;
    TarrayD rs, cs, ps;
    autocorr(scaled, 8, rs, 4);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(rs[k], r[k], 1e-12) << "lag " << k - 1;
    crosscorr(scaled, scaled, 8, 8, cs, 2, ps);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_NEAR(cs[k], c[k], 1e-12) << "lag " << k - 3;
      EXPECT_NEAR(ps[k], p[k], 1e-9) << "lag " << k - 3;
    }
  }
}

TEST(Autocorr, GapsCountAsPositionsAndFlatMembersHaveNoValue) {
  // 1 ? 3 2 5 4: at lag 1 the means are 11/4 and 14/4 over each member's
  // own values, the products run over (3,2), (2,5), (5,4):
  // -0.375 / sqrt(8.75 * 5); at lag 2 over (1,3), (3,5), (2,4): 2 / sqrt(2 * 5).
  const TarrayD y = seriesarray({1, missingvalue, 3, 2, 5, 4});
  TarrayD r;
  autocorr(y, 6, r, 3);
  EXPECT_DOUBLE_EQ(r[1], 1);
  EXPECT_NEAR(r[2], -0.375 / std::sqrt(43.75), 1e-14);
  EXPECT_NEAR(r[3], 2 / std::sqrt(10.0), 1e-14);
  // The leading or the trailing member of lag 1 is constant, 0.3 beside
  // 0.1 + 0.2 as 0.1 beside 0.1; lag 0 has spread.
  for (const TarrayD& flat : {seriesarray({0.1, 0.1, 0.1, 0.7}), seriesarray({0.3, 0.1 + 0.2, 0.3, 0.7}),
                              seriesarray({0.7, 0.3, 0.1 + 0.2, 0.3})}) {
    autocorr(flat, 4, r, 2);
    EXPECT_DOUBLE_EQ(r[1], 1) << flat[2];
    EXPECT_TRUE(std::isnan(r[2])) << flat[2];
  }
}

TEST(Autocorrelations, LagsPerColumnBandAndZeroVariance) {
  Tcolumns cols;
  for (int n : {10, 30}) {
    auto c = std::make_unique<Tcolumn>();
    c->nall = c->n = n;
    c->vec.setlength(n + 1);
    for (int i = 1; i <= n; ++i) c->vec[i] = std::sin(i * 0.7) + 0.01 * i;
    cols.columnlist.push_back(std::move(c));
  }
  std::int32_t zero = -1;
  auto a = autocorrelations(cols, zero);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->cmax, 15);
  EXPECT_EQ(a->clengths[1], 5);
  EXPECT_DOUBLE_EQ(a->cvec2[1][1], 1);
  EXPECT_DOUBLE_EQ(a->confvec2[1][1], 1.76 / std::sqrt(7.0));   // lag 0 of 5 lags
  EXPECT_DOUBLE_EQ(a->confvec2[15][2], 1.76 / std::sqrt(3.0));  // lag 14 of 15
  EXPECT_EQ(a->cvec2[6][1], 0);
  EXPECT_EQ(a->confvec2[6][1], 0);

  cols.columnlist[1]->vec.setlength(2);  // one value: no variance
  EXPECT_FALSE(autocorrelations(cols, zero));
  EXPECT_EQ(zero, 1);
  // Equal values whose computed variance is a rounding residue have none,
  // nor have 0.3 and 0.1 + 0.2 in turn, equal within rounding; values near
  // 1E-300, whose computed variance underflows, have some.
  const std::pair<double, double> equal[] = {{0.1, 0.1}, {0.3, 0.1 + 0.2}};
  for (const auto& [odd, even] : equal) {
    for (int i = 1; i <= 10; ++i) cols.columnlist[0]->vec[i] = i % 2 == 1 ? odd : even;
    zero = -1;
    EXPECT_FALSE(autocorrelations(cols, zero)) << odd;
    EXPECT_EQ(zero, 0);
  }
  for (int i = 1; i <= 10; ++i) cols.columnlist[0]->vec[i] = (std::sin(i * 0.7) + 2) * 1e-300;
  cols.columnlist.pop_back();
  a = autocorrelations(cols, zero);
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->cvec2[1][1], 1);
}

TEST(Crosscorr, MatchesCorTestPerLag) {
  const TarrayD y1 = seriesarray({1.2, 3.4, 2.2, 5.1, 4.4, 6.0, 5.3, 7.7, 6.1, 8.9});
  const TarrayD y2 = seriesarray({2.0, 1.1, 3.9, 2.5, 4.8, 3.3});
  TarrayD r, p;
  crosscorr(y1, y2, 10, 6, r, 5, p);
  ASSERT_EQ(r.length(), 12);
  // R: t <- 1:10; ok <- t-m >= 1 & t-m <= 6; cor.test(y1[t[ok]], y2[t[ok]-m])
  struct Tcrosscorrcase {
    int lag;
    double r, p;
  };
  const Tcrosscorrcase cases[] = {{-3, 0.992627786409129, 0.0773501652932752},
                                  {-2, -0.525345534733473, 0.474654465266527},
                                  {-1, 0.92032966815734, 0.0266697852813126},
                                  {0, 0.24591350221391, 0.638565365689586},
                                  {1, 0.960384720938345, 0.00232296998081052},
                                  {4, 0.121289258600448, 0.818958260350386},
                                  {5, 0.986748997793628, 0.00182743456980999}};
  for (const auto& c : cases) {
    EXPECT_NEAR(r[c.lag + 6], c.r, 1e-12) << c.lag;
    EXPECT_NEAR(p[c.lag + 6], c.p, 1e-9) << c.lag;
  }
  // One pair at lag -5, two at lag -4.
  EXPECT_EQ(r[1], 1);
  EXPECT_EQ(p[1], 1);
  EXPECT_EQ(p[2], 1);

  // Swapping the series mirrors the correlogram about lag 0.
  TarrayD rs, ps;
  crosscorr(y2, y1, 6, 10, rs, 5, ps);
  for (int k = 1; k <= 11; ++k) EXPECT_DOUBLE_EQ(rs[k], r[12 - k]) << k;
}

// Two series of decimals that no binary fraction holds, one falling as the
// other rises at every lag that is a multiple of 3: r is exactly -1 there,
// and its p is that of the guard for r^2 = 1, not of rounding.
TEST(Crosscorr, PointsOnALineCorrelateExactly) {
  TarrayD y1(21), y2(21);
  const double a[3] = {0.3, 0.5, 0.6}, b[3] = {0.7, 0.4, 0.25};
  for (int i = 1; i <= 20; ++i) {
    y1[i] = a[(i - 1) % 3];
    y2[i] = b[(i - 1) % 3];
  }
  TarrayD r, p;
  crosscorr(y1, y2, 20, 20, r, 6, p);
  for (const int lag : {-6, -3, 0, 3, 6}) {
    EXPECT_EQ(r[lag + 7], -1.0) << lag;
    const double df = 20 - std::abs(lag) - 2;
    EXPECT_EQ(p[lag + 7], incbeta(df / 2, 0.5, df / (df + 999999.0 * 999999.0))) << lag;
  }
}

TEST(Crosscorr, NoPairsAndConstantMembersShowNoAssociation) {
  // Lag 3 of two three-value series has no pair; at lag 0 the second
  // member is constant over three pairs.
  // 0.3 beside 0.1 + 0.2 is as constant as 5 beside 5.
  const TarrayD y1 = seriesarray({1, 2, 4});
  for (const TarrayD& y2 : {seriesarray({5, 5, 5}), seriesarray({0.3, 0.1 + 0.2, 0.3})}) {
    TarrayD r, p;
    crosscorr(y1, y2, 3, 3, r, 3, p);
    EXPECT_EQ(r[7], 0);
    EXPECT_EQ(p[7], 1);
    EXPECT_EQ(r[4], 1) << y2[1];
    EXPECT_EQ(p[4], 1);
  }
}

}  // namespace
}  // namespace vemra
