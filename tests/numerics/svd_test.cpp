#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include <numerics/lapackcalls.h>
#include <numerics/svd.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

// R: s <- svd(A) for this 5 x 3 matrix.
TarrayDD amatrix() { return mat1(5, 3, {2, 1, -3, -1, 4, 0.5, 0.5, -2, 1, 3, 0, 1, 1, 2, -1}); }
const double ad[3] = {5.1710091239748852, 4.1969778831804705, 2.8541270623191379};
const double au[5][3] = {{0.389529252905374102, 0.695889665294983861, 0.416433241382044295},
                         {0.689479859175915699, -0.447810975474150663, -0.351462303770380013},
                         {-0.425600837749099126, 0.086222631202868535, -0.183932031451800732},
                         {-0.044679369584190234, 0.508034071876640736, -0.814209401360042717},
                         {0.435605516221460487, 0.222867547349134609, -0.079307395893424157}};
const double av[3][3] = {{0.034489522442010541, 0.86482976219403995, -0.50087918230359918},
                         {0.941762290646812827, -0.19587055905239276, -0.27334687123172163},
                         {-0.334505995099326214, -0.46228152301374015, -0.82121953990556407}};

struct Tdecomposition {
  TarrayDD u;
  TarrayD w;
  TarrayDD v;
  std::int32_t err = 0;
};

Tdecomposition decompose(const TarrayDD& a, std::int32_t m, std::int32_t n) {
  Tdecomposition r{a, TarrayD(n + 1), TarrayDD(n + 1, n + 1)};
  svd(r.u, m, n, r.w, r.v, r.err);
  return r;
}

TEST(Svd, DecomposesAndReordersLikeTheReference) {
  auto [u, w, v, err] = decompose(amatrix(), 5, 3);
  EXPECT_EQ(err, 0);
  svdreorder(u, v, w, 5, 3);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_NEAR(w[j], ad[j - 1], 1e-13) << j;
    const double sign = u[1][j] * au[0][j - 1] < 0.0 ? -1.0 : 1.0;
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(sign * u[i][j], au[i - 1][j - 1], 1e-13) << i << j;
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(sign * v[i][j], av[i - 1][j - 1], 1e-13) << i << j;
    // svdreorder leaves at most (m + n) div 2 negative elements in a column pair.
    int negatives = 0;
    for (int i = 1; i <= 5; ++i) negatives += u[i][j] < 0.0;
    for (int i = 1; i <= 3; ++i) negatives += v[i][j] < 0.0;
    EXPECT_LE(negatives, 4) << j;
  }
}

TEST(Svd, WideMatrixHasZeroSingularValues) {
  const TarrayDD a = amatrix();
  TarrayDD at(4, 6);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 3; ++j) at[j][i] = a[i][j];
  auto [u, w, v, err] = decompose(at, 3, 5);
  EXPECT_EQ(err, 0);
  svdreorder(u, v, w, 3, 5);
  for (int j = 1; j <= 3; ++j) EXPECT_NEAR(w[j], ad[j - 1], 1e-13);  // R: svd(t(A))$d
  EXPECT_NEAR(w[4], 0.0, 1e-14);
  EXPECT_NEAR(w[5], 0.0, 1e-14);
  // A = U diag(w) V^T, and V is orthogonal.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 5; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 5; ++k) s += u[i][k] * w[k] * v[j][k];
      EXPECT_NEAR(s, at[i][j], 1e-13) << i << j;
    }
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 5; ++k) s += v[k][i] * v[k][j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-13) << i << j;
    }
}

// The thin decomposition of A (5 x 3) and of its transpose (3 x 5, made
// through A): q = 3 singular values of R's svd(A), U and V of the sizes
// m x 3 and n x 3 with orthonormal columns, and A = U diag(w) V^T.
TEST(Thinsvd, BothOrientations) {
  const TarrayDD a = amatrix();
  TarrayDD at(4, 6);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 3; ++j) at[j][i] = a[i][j];
  for (const auto& [x, m, n] : {std::tuple{a, 5, 3}, std::tuple{at, 3, 5}}) {
    TarrayDD u, v;
    TarrayD w;
    std::int32_t err = 0;
    thinsvd(x, m, n, u, w, v, err);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(w.length(), 4);
    ASSERT_EQ(u.length(), m + 1);
    ASSERT_EQ(u.cols(), 4);
    ASSERT_EQ(v.length(), n + 1);
    ASSERT_EQ(v.cols(), 4);
    std::vector<double> sorted{w[1], w[2], w[3]};
    std::sort(sorted.begin(), sorted.end(), std::greater<>());  // R: svd(A)$d
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sorted[k], ad[k], 1e-13);
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= n; ++j) {
        double s = 0.0;
        for (int k = 1; k <= 3; ++k) s += u[i][k] * w[k] * v[j][k];
        EXPECT_NEAR(s, x[i][j], 1e-13) << i << j;
      }
    for (int k = 1; k <= 3; ++k)
      for (int l = 1; l <= 3; ++l) {
        double su = 0.0, sv = 0.0;
        for (int i = 1; i <= m; ++i) su += u[i][k] * u[i][l];
        for (int j = 1; j <= n; ++j) sv += v[j][k] * v[j][l];
        EXPECT_NEAR(su, k == l ? 1.0 : 0.0, 1e-13);
        EXPECT_NEAR(sv, k == l ? 1.0 : 0.0, 1e-13);
      }
  }
}

TEST(Svd, IdentityAndTheExtendedVariant) {
  TarrayEE a = mat1(2, 2, {1, 0, 0, 1});
  TarrayE w(3);
  TarrayEE v(3, 3);
  std::int32_t err = 0;
  svd2(a, 2, 2, w, v, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(w[1], 1.0);
  EXPECT_EQ(w[2], 1.0);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) {
      EXPECT_EQ(std::fabs(a[i][j]), i == j ? 1.0 : 0.0);
      EXPECT_EQ(std::fabs(v[i][j]), i == j ? 1.0 : 0.0);
    }
}

TEST(Svdsolve, LeastSquaresSolutionAndZeroSingularValues) {
  const auto [u, w, v, err] = decompose(amatrix(), 5, 3);
  const TarrayD b = test::vec1({1, 2, -1, 0.5, 3});
  TarrayD x(4);
  svdsolve(u, w, v, 5, 3, 5, 3, b, x);
  // R: qr.solve(A, c(1, 2, -1, 0.5, 3))
  EXPECT_NEAR(x[1], 0.285588623369007477, 1e-13);
  EXPECT_NEAR(x[2], 0.675414162146312669, 1e-13);
  EXPECT_NEAR(x[3], -0.080046913942237216, 1e-13);

  // A zero column gives a zero singular value, skipped by the solution.
  const Tdecomposition z = decompose(mat1(3, 2, {1, 0, 2, 0, 2, 0}), 3, 2);
  EXPECT_EQ(z.err, 0);
  const int zero = z.w[1] == 0.0 ? 1 : 2;
  EXPECT_EQ(z.w[zero], 0.0);
  TarrayD xz(3);
  svdsolve2(z.u, z.w, z.v, 3, 2, 3, 2, test::vec1({1, 2, 2}), xz);
  EXPECT_NEAR(xz[1], 1.0, 1e-14);
  EXPECT_EQ(xz[2], 0.0);
}

TEST(Svdreorder, SortsDescendingAndNormalisesSigns) {
  TarrayDD u = mat1(2, 3, {-1, 1, 5, -1, 2, 6});
  TarrayDD v = mat1(3, 3, {-1, 3, 7, -1, 4, 8, 0.5, 5, 9});
  TarrayD w = test::vec1({1, 3, 2});
  svdreorder(u, v, w, 2, 3);
  EXPECT_EQ((std::vector<double>(w.begin() + 1, w.end())), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(u[1][1], 1.0);
  EXPECT_EQ(u[1][2], 5.0);
  // The pair that followed w = 1 had 4 > (2 + 3) div 2 negative elements.
  EXPECT_EQ(u[1][3], 1.0);
  EXPECT_EQ(v[3][3], -0.5);
}

// Where neither sign has the majority, or only a rounding residue of zero
// would give it one, the largest element of v's column is made positive.
TEST(Svdreorder, TiesTakeTheSignOfVsLargestElement) {
  for (const double residue : {1e-17, -1e-17})
    for (const double turned : {1.0, -1.0}) {
      // Column 1: two negative and two positive elements besides the residue;
      // column 2: every element positive.
      TarrayDD u = mat1(3, 2, {0.6 * turned, 0.36, -0.8 * turned, 0.48, residue, 0.8});
      TarrayDD v = mat1(2, 2, {-0.6 * turned, 0.6, 0.8 * turned, 0.8});
      TarrayD w = test::vec1({2, 1});
      svdreorder(u, v, w, 3, 2);
      EXPECT_EQ(v[2][1], 0.8) << residue << " " << turned;
      EXPECT_EQ(u[2][1], -0.8) << residue << " " << turned;
      EXPECT_EQ(v[2][2], 0.8) << residue << " " << turned;
    }
}

TEST(Svd, ReturnsNonConvergenceWithoutABox) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  test::TdialogScope scope;
  EXPECT_EQ(decompose(mat1(2, 2, {1, nan, 2, 3}), 2, 2).err, 1);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Nothing below the window kit runs the event loop: an event pending on the
// user-interface thread waits until the decomposition is over. The textbook
// loops and LAPACK (60 x 40) alike.
TEST(Svd, NeverRunsTheEventLoop) {
  for (const auto& [m, n] : {std::pair{8, 4}, std::pair{60, 40}}) {
    const TarrayDD a = test::formulamatrix(m, n, [](double i, double j) { return std::cos(i * 1.3 + j); });
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    decompose(a, m, n);
    EXPECT_FALSE(ran) << m;
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran) << m;
  }
}

// A = U diag(w) V^T over the rows and columns of a (m x n), with U's columns
// and V's columns orthonormal: the largest deviation of either.
double largestdeviation(const TarrayDD& a, const Tdecomposition& d, int m, int n) {
  double worst = 0.0;
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      double s = 0.0;
      for (int k = 1; k <= n; ++k) s += d.u[i][k] * d.w[k] * d.v[j][k];
      worst = std::max(worst, std::fabs(s - a[i][j]));
    }
  const int q = std::min(m, n);
  for (int k = 1; k <= n; ++k)
    for (int l = 1; l <= n; ++l) {
      double su = 0.0, sv = 0.0;
      for (int i = 1; i <= m; ++i) su += d.u[i][k] * d.u[i][l];
      for (int j = 1; j <= n; ++j) sv += d.v[j][k] * d.v[j][l];
      if (k <= q && l <= q) worst = std::max(worst, std::fabs(su - (k == l ? 1.0 : 0.0)));
      worst = std::max(worst, std::fabs(sv - (k == l ? 1.0 : 0.0)));
    }
  return worst;
}

// Matrices from about 30 x 30 on go to LAPACK: the singular values of R, a
// factorisation to rounding, tall and wide, on one thread and on eight (the
// same values to the last digits).
TEST(Svd, LargeMatricesAgreeWithTheReferenceOnAnyNumberOfThreads) {
  const TarrayDD tall = test::formulamatrix(200, 40, [](double i, double j) { return std::sin(i * j + 0.3 * i); });
  const TarrayDD wide = test::formulamatrix(40, 200, [](double i, double j) { return std::sin(i * j + 0.3 * j); });
  // R: svd(outer(1:200, 1:40, function(i, j) sin(i * j + 0.3 * i)))$d[c(1, 2, 3, 20, 39, 40)]
  const std::pair<int, double> reference[] = {{1, 10.84315005941286},  {2, 10.841076197788171},
                                              {3, 10.832330515162287}, {20, 9.7683090079283197},
                                              {39, 9.5821427828078622}, {40, 9.5807332746108962}};
  std::vector<double> first;
  for (int threads : {1, 8}) {
    setlinalgthreads(threads);
    for (const auto& [a, m, n] : {std::tuple{tall, 200, 40}, std::tuple{wide, 40, 200}}) {
      Tdecomposition d = decompose(a, m, n);
      EXPECT_EQ(d.err, 0);
      EXPECT_LT(largestdeviation(a, d, m, n), 1e-12) << m << " x " << n << ", " << threads << " threads";
      std::vector<double> w(d.w.begin() + 1, d.w.end());
      std::sort(w.begin(), w.end(), std::greater<>());
      for (const auto& [k, value] : reference) EXPECT_NEAR(w[k - 1], value, 1e-12) << k;
      for (int k = 41; k <= n; ++k) EXPECT_EQ(w[k - 1], 0.0);
      if (first.empty()) first = w;
      for (std::size_t k = 0; k < 40; ++k) EXPECT_NEAR(w[k], first[k], 1e-13) << k;
    }
  }
  setlinalgthreads(0);
}

TEST(Hypot2, AvoidsOverflowAndUnderflow) {
  EXPECT_DOUBLE_EQ(hypot2(3, -4), 5.0);
  EXPECT_DOUBLE_EQ(hypot2(3e200, 4e200), 5e200);
  EXPECT_DOUBLE_EQ(hypot2(3e-200, 4e-200), 5e-200);
  EXPECT_EQ(hypot2(0, 0), 0.0);
}

}  // namespace
}  // namespace vemra
