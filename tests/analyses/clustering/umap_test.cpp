#include <QThreadPool>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/clustering/embedding.h>
#include <analyses/clustering/umap.h>
#include <numerics/runpool.h>

#include "clusterfixture.h"

namespace vemra {
namespace {

using test::clusterrows;
using test::clustertable;
using test::mat1;

// Expects column c of y to equal the reference up to its sign.
void expectcolumn(const TarrayDD& y, int c, const std::vector<double>& reference, double tolerance) {
  const double sign = y[1][c] * reference[0] < 0 || (reference[0] == 0 && y[2][c] * reference[1] < 0) ? -1 : 1;
  for (std::size_t r = 0; r < reference.size(); ++r)
    EXPECT_NEAR(sign * y[r + 1][c], reference[r], tolerance) << "row " << r + 1 << " column " << c;
}

TarrayDD squareddistances(TarrayDD d) {
  for (std::ptrdiff_t i = 1; i < d.length(); ++i)
    for (std::ptrdiff_t j = 1; j < d.cols(); ++j) d[i][j] *= d[i][j];
  return d;
}

TEST(Embedding, PresetsAndNearestRows) {
  for (const auto& [n, embed] : std::vector<std::pair<int, int>>{{2, 2}, {28, 15}, {100, 51}, {101, 50}, {200, 50}, {201, 21}})
    EXPECT_EQ(embedneighbourspreset(n), embed) << n;
  EXPECT_EQ(umapneighbourspreset(28), 15);
  EXPECT_EQ(umapneighbourspreset(29), 15);
  EXPECT_EQ(umapneighbourspreset(10), 6);
  // Row 1 lies 1 from rows 2 and 3: the lower row is taken first; a row
  // lists no more neighbours than it has entries below 2147483647.
  TarrayDD d = test::euclideanmatrix(mat1(4, 1, {0, 1, -1, 5}));
  d[4][1] = d[4][2] = 2147483647.0;
  std::vector<std::vector<std::int32_t>> seen;
  foreachnearest(d, 4, 1, [&seen](std::int32_t, const std::vector<std::int32_t>& rows) { seen.push_back(rows); });
  EXPECT_EQ(seen[0], std::vector<std::int32_t>{2});
  seen.clear();
  foreachnearest(d, 4, 3, [&seen](std::int32_t, const std::vector<std::int32_t>& rows) {
    seen.push_back(rows);
    std::sort(seen.back().begin(), seen.back().end());
  });
  EXPECT_EQ(seen[3], std::vector<std::int32_t>{3});
}

// scipy.optimize.curve_fit(lambda x, a, b: 1 / (1 + a x^(2b)), x, y,
// p0 = [1, 1], ftol = xtol = gtol = 1e-15, maxfev = 100000) on the 1000
// points (its default tolerances stop some 4e-7 short of the minimum).
TEST(Umap, FindAbAsCurveFit) {
  double a = 0, b = 0;
  find_ab(a, b, 0.2);
  EXPECT_NEAR(a, 1.2711606607960078, 1e-8);
  EXPECT_NEAR(b, 1.0724516443570395, 1e-8);
  find_ab(a, b, 0.5);
  EXPECT_NEAR(a, 0.5744796989032619, 1e-8);
  EXPECT_NEAR(b, 1.3712888772815368, 1e-8);
}

// Two rows: both memberships are 1 whatever sigma, so 2^2 = 4. Target 4
// stops at the first midpoint; target 3 halves the upper end 20 times and
// returns the last midpoint tried, not that of the interval left.
TEST(Umap, SigmaSearch) {
  const TarrayDD d = mat1(2, 2, {0, 9, 9, 0});
  EXPECT_EQ(sigma_binary_search(d, 2, 1, 9, 4), 500.0);
  EXPECT_EQ(sigma_binary_search(d, 2, 1, 9, 3), 1000.0 / 1048576);
  TarrayD p(3);
  prob_high_dim(mat1(2, 2, {0, 13, 9, 0}), 2, 1, 9, 2, p);
  EXPECT_EQ(p[1], 1.0);
  EXPECT_EQ(p[2], std::exp(-2.0));
}

// scipy.linalg.eigh of the same normalised Laplacian (squared Euclidean
// distances, 7 neighbours; then with the heat kernel): the eigenvectors of
// the second and third smallest eigenvalues, up to sign and the accuracy of
// the Jacobi rotations.
TEST(Umap, SpectralEmbeddingAsScipy) {
  const TarrayDD d = squareddistances(test::euclideanmatrix(clustertable()));
  TarrayDD y(16, 3);
  SpectralEmbedding(d, 15, y, 7, false);
  expectcolumn(y, 1, {-0.3351205335413082, -0.3351205335413082, -0.3147693956400394, -0.26907576612167,
                      -0.3351205335413082, 0.1687221226144584, 0.04589652758306909, 0.2476836913991918,
                      -0.00531106211451407, 0.08205327930431944, 0.31785405744764667, 0.24405758719639709,
                      0.3178540574476466, 0.320893084344052, -0.1682868313842731},
               1e-8);
  expectcolumn(y, 2, {-0.16515621761444357, -0.1651562176144442, -0.08974779409012935, 0.22057669665843405,
                      -0.16515621761444485, 0.15647202655874665, -0.03775127377923487, 0.27942054876100075,
                      -0.07897566070440055, 0.6595293505762869, -0.28630328826216467, -0.3462211989888499,
                      -0.2863032882621648, 0.03965374982735961, 0.17572770231368173},
               1e-8);
  SpectralEmbedding(d, 15, y, 7, true);
  expectcolumn(y, 1, {1.5727778467954620e-01, 1.5732957082792498e-01, 1.3297320142391308e-01, 1.3520166680922435e-01,
                      1.2626385451393499e-01, 1.2401160281036863e-01, 1.1618165446742150e-01, 1.0601529725197309e-01,
                      1.1420823770771517e-01, 9.6694719180683175e-02, -5.3737603824422009e-01, -4.0535533384818312e-01,
                      -4.6492128166427826e-01, -4.0598999524799462e-01, 4.5076214217408032e-02},
               1e-8);
  expectcolumn(y, 2, {-3.0994404219981825e-01, -3.0932704989050541e-01, -2.6116069065601200e-01, -2.5786276526725993e-01,
                      -2.4948812511688279e-01, 3.8497585663848016e-01, 3.6002267502898222e-01, 3.3587894080416886e-01,
                      3.4476123139869674e-01, 3.0692237378012743e-01, -2.2344550992042214e-04, -1.6931603739366681e-04,
                      -1.9147448654652547e-04, -1.6184426786530043e-04, 8.7234391278960183e-02},
               1e-8);
  // Two rows have one neighbour each and a single coordinate.
  TarrayDD two(3, 3);
  SpectralEmbedding(mat1(2, 2, {0, 1, 1, 0}), 2, two, 2, false);
  EXPECT_NEAR(std::fabs(two[1][1]), std::sqrt(0.5), 1e-15);
  EXPECT_EQ(two[1][2], 0.0);
}

// Components that are 0 in exact arithmetic are 0, not the rounding the
// eigenanalysis leaves (near 1E-17, and 2E-13 beside near ties of the
// eigenvalues): twenty rows alike, whose eigenvectors live on the rows that
// pick the same neighbours, and two rows alternating.
TEST(Umap, SpectralEmbeddingLeavesNoResidues) {
  TarrayDD alike(21, 5), alternating(9, 4);
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 4; ++j) alike[i][j] = std::vector<double>{1.5, 2.25, 4, 3.5}[j - 1];
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 3; ++j)
      alternating[i][j] = (i % 2 ? std::vector<double>{2, 4, 1.5} : std::vector<double>{1, 32, 2.5})[j - 1];
  for (const TarrayDD& x : {alike, alternating}) {
    const auto n = static_cast<std::int32_t>(x.length() - 1);
    TarrayDD y(n + 1, 3);
    SpectralEmbedding(squareddistances(test::euclideanmatrix(x)), n, y, umapneighbourspreset(n), false);
    for (int i = 1; i <= n; ++i)
      for (int c = 1; c <= 2; ++c)
        EXPECT_TRUE(y[i][c] == 0.0 || std::fabs(y[i][c]) > 1e-12) << n << " " << i << " " << c << " " << y[i][c];
  }
}

// The gradient written out as its formula, one plane at a time.
TarrayDD plaingradient(const TarrayDD& P, const TarrayDD& Y, int n, double a, double b) {
  TarrayDD D(n + 1, n + 1), W(n + 1, n + 1), Z(n + 1, n + 1), Q(n + 1, n + 1), F(n + 1, n + 1), grad(n + 1, 3);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      for (int d = 1; d <= 2; ++d) D[i][j] += (Y[i][d] - Y[j][d]) * (Y[i][d] - Y[j][d]);
      W[i][j] = 1 / (a * std::pow(D[i][j], b) + 1);
      Z[i][j] = 1 / (D[i][j] + 0.001);
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      for (int l = 1; l <= n; ++l) Q[i][j] += (1 - P[i][l]) * Z[j][l];
  for (int i = 1; i <= n; ++i) {
    Q[i][i] = 0;
    double sum = 0;
    for (int j = 1; j <= n; ++j) sum += Q[i][j];
    for (int j = 1; j <= n; ++j) Q[i][j] /= sum;
  }
  for (int i = 1; i <= n; ++i)
    for (int d = 1; d <= 2; ++d) {
      double s = 0;
      for (int j = 1; j <= n; ++j) {
        F[i][j] = a * P[i][j] * std::pow(D[i][j] + 1e-8, b - 1) - Q[i][j];
        s += F[i][j] * W[i][j] * (Y[i][d] - Y[j][d]);
      }
      grad[i][d] = 2 * b * s;
    }
  return grad;
}

// The tiled product and the rows in parallel give the formula's numbers to
// the last bit, on 1 thread and on 8 (301 rows: partial tiles, strips,
// chunks of l and blocks of rows).
TEST(Umap, GradientIsTheFormulaBitForBitOnAnyThreads) {
  constexpr int n = 301;
  TarrayDD P(n + 1, n + 1), Y(n + 1, 3);
  for (int i = 1; i <= n; ++i) {
    Y[i][1] = std::sin(1.7 * i);
    Y[i][2] = std::cos(0.3 * i * i);
    for (int j = 1; j <= i; ++j) P[i][j] = P[j][i] = std::fabs(std::sin(i * 0.37 + j * 1.13));
  }
  const TarrayDD expected = plaingradient(P, Y, n, 1.27, 1.07);
  QThreadPool* pool = &runpool();
  const int threads = pool->maxThreadCount();
  for (int count : {1, 8}) {
    pool->setMaxThreadCount(count);
    TarrayDD grad(n + 1, 3);
    CE_gradient(grad, P, Y, n, 1.27, 1.07);
    for (int i = 1; i <= n; ++i)
      for (int d = 1; d <= 2; ++d) EXPECT_EQ(grad[i][d], expected[i][d]) << count << " " << i << " " << d;
  }
  pool->setMaxThreadCount(threads);
}

// A numpy transcription of the whole method (scipy eigh for the start,
// the tight curve_fit above for a and b, (1 - P) @ Z by BLAS) on 10 rows, 5 neighbours in
// both graphs, 5 steps: the same coordinates up to the sign of each axis
// and the rounding of the differently summed product and fit.
TEST(Umap, RefinementAsNumpy) {
  const TarrayDD x = clusterrows({1, 2, 3, 4, 6, 7, 9, 15, 11, 14});
  TarrayDD d = test::euclideanmatrix(x);
  Tumapoptions o;
  o.method = Tumapmethod::umap;
  o.embedneighbours = 5;
  o.umapneighbours = 5;
  o.iterations = 5;
  int last = -1;
  const Tumapresult r = umap(d, 10, o, [&last](int percent) { last = percent; });
  EXPECT_EQ(last, 100);
  const double d12 = test::euclideanmatrix(x)[1][2];
  EXPECT_EQ(d[1][2], d12 * d12);  // squared in place
  expectcolumn(r.yfinal, 1, {-2.519060918368719, -2.267341041724702, -2.331428898299153, -2.299471732817669,
                             1.2193312757513028, 1.399533411597873, 1.5876426732566675, 0.4262470360452188,
                             1.8304480782187302, 2.7362234815928814},
               1e-7);
  expectcolumn(r.yfinal, 2, {0.4584397255118875, -1.02086992233745, -0.7478248516813409, -0.09655220186666302,
                             -0.6845284154322678, -0.8251785043173359, -1.2333117868123202, 0.12835956754126557,
                             1.5967560249940356, 1.285155046485436},
               1e-7);
  // No steps: the spectral embedding; the same options twice: the same numbers.
  o.iterations = 0;
  TarrayDD d0 = test::euclideanmatrix(x), d1 = d0;
  Tumapoptions spectral;
  spectral.embedneighbours = 5;
  const Tumapresult zero = umap(d0, 10, o, {}), plain = umap(d1, 10, spectral, {});
  for (int i = 1; i <= 10; ++i)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(zero.yfinal[i][c], plain.yfinal[i][c]);
}

// The distances in another unit (times 1E-298, whose squares underflow, or
// 1E160, whose squares overflow): the same spectral embedding, with the
// heat kernel too.
TEST(Umap, TheSameEmbeddingInAnyUnit) {
  const TarrayDD x = clusterrows({1, 2, 3, 4, 6, 7, 9, 15, 11, 14});
  Tumapoptions o;
  o.embedneighbours = 5;
  o.kernel = true;
  TarrayDD own = test::euclideanmatrix(x);
  const Tumapresult r = umap(own, 10, o, {});
  for (const double unit : {1e-298, 1e160}) {
    TarrayDD d = test::euclideanmatrix(x);
    for (int i = 1; i <= 10; ++i)
      for (int j = 1; j <= 10; ++j) d[i][j] *= unit;
    const Tumapresult s = umap(d, 10, o, {});
    for (int i = 1; i <= 10; ++i)
      for (int c = 1; c <= 2; ++c) EXPECT_NEAR(s.yfinal[i][c], r.yfinal[i][c], 1e-9) << unit << " " << i;
  }
}

}  // namespace
}  // namespace vemra
