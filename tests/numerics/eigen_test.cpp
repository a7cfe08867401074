#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <numerics/eigen.h>
#include <numerics/interrupt.h>
#include <numerics/lapackcalls.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

// R: eigen(S, symmetric = TRUE) for this indefinite matrix.
const double svalues[4] = {5.6819926829064276, 1.5549602704408922, 1.3957234052388223, -4.1326763585861066};
const double svectors[4][4] = {
    {0.79031420758172599, -0.41237611514386163, 0.43273843734596018, 0.13448731463116564},
    {0.10330909118025233, 0.26181672238423065, 0.33972525454962921, -0.89742185564018762},
    {-0.55142068121308863, -0.15872369734642755, 0.79625093905304800, 0.19164149417157172},
    {0.24630452148605037, 0.85802373594179482, 0.25161207904571137, 0.37392607950543777}};

TarrayDD smatrix() {
  return mat1(4, 4, {4, 1, -2, 0.5, 1, -3, 0.7, 2, -2, 0.7, 2.5, -1, 0.5, 2, -1, 1});
}

// Eigenvalue j (descending) and its vector in column j, equal to the reference
// up to the vector's sign.
void expectreference(const TarrayD& values, const TarrayDD& vectors, double tolerance) {
  for (int j = 1; j <= 4; ++j) {
    EXPECT_NEAR(values[j], svalues[j - 1], tolerance) << j;
    const double sign = vectors[1][j] * svectors[0][j - 1] < 0.0 ? -1.0 : 1.0;
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(sign * vectors[i][j], svectors[i - 1][j - 1], tolerance) << i << j;
  }
}

TEST(Symeigen, DecomposesAnIndefiniteMatrix) {
  TarrayDD a = smatrix();
  TarrayD values;
  TarrayDD vectors(5, 5);
  std::int32_t iterations = -1;
  symeigen(a, 4, values, vectors, iterations);
  EXPECT_EQ(iterations, 0);
  EXPECT_EQ(values.length(), 5);
  // a holds the same vectors in its rows.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(a[j][i], vectors[i][j]);
  sorteigen(values, vectors, 4);
  expectreference(values, vectors, 1e-12);
}

TEST(Symeigen, SmallAndDiagonalMatrices) {
  TarrayDD one = mat1(1, 1, {7.5});
  TarrayD values;
  TarrayDD vectors(2, 2);
  std::int32_t iterations = -1;
  symeigen(one, 1, values, vectors, iterations);
  EXPECT_EQ(values[1], 7.5);
  EXPECT_EQ(vectors[1][1], 1.0);
  EXPECT_EQ(iterations, 0);

  TarrayDD diag = mat1(3, 3, {2, 0, 0, 0, -1, 0, 0, 0, 5});
  TarrayDD v3(4, 4);
  symeigen(diag, 3, values, v3, iterations);
  EXPECT_EQ((std::vector<double>(values.begin() + 1, values.end())), (std::vector<double>{2, -1, 5}));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(std::fabs(v3[i][j]), i == j ? 1.0 : 0.0);
}

// A sub-diagonal element of exactly -2 (|d1| + |d2|) is not negligible.
TEST(Symeigen, DoesNotSplitOnANegativeSubdiagonal) {
  TarrayDD a = mat1(2, 2, {1, -2, -2, 0});
  TarrayD values;
  TarrayDD vectors(3, 3);
  std::int32_t iterations = 0;
  symeigen(a, 2, values, vectors, iterations);
  sorteigen(values, vectors, 2);
  EXPECT_NEAR(values[1], 2.5615528128088303, 1e-14);  // R: eigen(matrix(c(1,-2,-2,0), 2))
  EXPECT_NEAR(values[2], -1.5615528128088303, 1e-14);
}

// Vectors of more elements than there are values move whole with them.
TEST(Sorteigen, ColumnsOfATallMatrix) {
  TarrayD values = test::vec1({1, 3, 2});
  TarrayDD vectors = mat1(4, 3, {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43});
  sorteigen(values, vectors, 3, 4);
  EXPECT_EQ((std::vector<double>(values.begin() + 1, values.end())), (std::vector<double>{3, 2, 1}));
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ((std::vector<double>{vectors[i][1], vectors[i][2], vectors[i][3]}),
              (std::vector<double>{10.0 * i + 2, 10.0 * i + 3, 10.0 * i + 1}));
}

// Non-convergence is returned in iterations and shown by no one.
TEST(Symeigen, ReturnsNonConvergenceWithoutABox) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  test::TdialogScope scope;
  TarrayDD a = mat1(2, 2, {1, nan, nan, 2});
  TarrayD values;
  TarrayDD vectors(3, 3);
  std::int32_t iterations = 0;
  symeigen(a, 2, values, vectors, iterations);
  EXPECT_EQ(iterations, 100000);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// From order 120 on LAPACK decomposes: the eigenvalues of R, unit
// eigenvectors in the columns of vectors and the rows of a, on one thread
// and on eight.
TEST(Symeigen, LargeMatricesAgreeWithTheReferenceOnAnyNumberOfThreads) {
  constexpr int n = 130;
  const TarrayDD s = test::formulamatrix(n, n, [](double i, double j) { return std::sin(i * j); });
  // R: eigen(outer(1:130, 1:130, function(i, j) sin(i * j)), symmetric = TRUE)$values[c(1, 2, 65, 129, 130)]
  const std::pair<int, double> reference[] = {{1, 9.5086664824731564},
                                              {2, 9.5033562842350232},
                                              {65, 0.045419578568791863},
                                              {129, -9.5084191583280813},
                                              {130, -9.5100325009179851}};
  for (int threads : {1, 8}) {
    setlinalgthreads(threads);
    TarrayDD a = s;
    TarrayD values;
    TarrayDD vectors(n + 1, n + 1);
    std::int32_t iterations = -1;
    symeigen(a, n, values, vectors, iterations);
    EXPECT_EQ(iterations, 0);
    double worst = 0.0;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(a[j][i], vectors[i][j]);
        double sv = 0.0, vv = 0.0;
        for (int k = 1; k <= n; ++k) {
          sv += s[i][k] * vectors[k][j];
          vv += vectors[k][i] * vectors[k][j];
        }
        worst = std::max({worst, std::fabs(sv - values[j] * vectors[i][j]), std::fabs(vv - (i == j))});
      }
    EXPECT_LT(worst, 1e-12) << threads;
    sorteigen(values, vectors, n);
    for (const auto& [k, value] : reference) EXPECT_NEAR(values[k], value, 1e-12) << k << ", " << threads;
  }
  setlinalgthreads(0);
}

TEST(Jacobieigen, AgreesWithTheReference) {
  TarrayDD a = smatrix();
  TarrayD d(5);
  TarrayDD v(5, 5);
  std::int32_t nrot = 0;
  jacobieigen(a, 4, d, v, nrot);
  EXPECT_GT(nrot, 0);
  // The diagonal and the lower triangle are kept.
  const TarrayDD original = smatrix();
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= i; ++j) EXPECT_EQ(a[i][j], original[i][j]);
  sorteigen(d, v, 4);
  expectreference(d, v, 1e-9);
}

// Matrices whose elements are all equal are valid input.
TEST(Jacobieigen, DecomposesMatricesOfEqualElements) {
  test::TdialogScope scope;
  TarrayD d(3);
  TarrayDD v(3, 3);
  std::int32_t nrot = -1;

  TarrayDD one = mat1(1, 1, {4});
  jacobieigen(one, 1, d, v, nrot);
  EXPECT_EQ(d[1], 4.0);
  EXPECT_EQ(v[1][1], 1.0);
  EXPECT_EQ(nrot, 0);

  TarrayDD zero = mat1(2, 2, {0, 0, 0, 0});
  jacobieigen(zero, 2, d, v, nrot);
  EXPECT_EQ(d[1], 0.0);
  EXPECT_EQ(d[2], 0.0);
  EXPECT_EQ(v[1][1], 1.0);
  EXPECT_EQ(v[1][2], 0.0);
  EXPECT_EQ(nrot, 0);

  TarrayDD ones = mat1(2, 2, {1, 1, 1, 1});
  jacobieigen(ones, 2, d, v, nrot);
  sorteigen(d, v, 2);
  EXPECT_NEAR(d[1], 2.0, 1e-15);
  EXPECT_NEAR(d[2], 0.0, 1e-15);
  EXPECT_NEAR(std::fabs(v[1][1]), std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(v[1][1], v[2][1], 1e-15);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Jacobieigen, DiagonalMatrixNeedsNoRotation) {
  TarrayDD a = mat1(3, 3, {3, 0, 0, 0, 1, 0, 0, 0, 2});
  TarrayD d(4);
  TarrayDD v(4, 4);
  std::int32_t nrot = -1;
  jacobieigen(a, 3, d, v, nrot);
  EXPECT_EQ((std::vector<double>(d.begin() + 1, d.end())), (std::vector<double>{3, 1, 2}));
  EXPECT_EQ(nrot, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(v[i][i], 1.0);
}

// After 50 sweeps without convergence the result is false, the last
// estimates (here the untouched diagonal) are kept, and no box is shown.
TEST(Jacobieigen, ReturnsNonConvergenceWithoutABox) {
  test::TdialogScope scope;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TarrayDD a = mat1(2, 2, {1, nan, nan, 2});
  TarrayD d(3);
  TarrayDD v(3, 3);
  std::int32_t nrot = 0;
  EXPECT_FALSE(jacobieigen(a, 2, d, v, nrot));
  EXPECT_EQ(d[1], 1.0);
  EXPECT_EQ(d[2], 2.0);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Nothing below the window kit runs the event loop: an event pending on the
// user-interface thread waits until the decomposition is over, through the
// Jacobi rotations (40 rows) and the tridiagonal method (501) alike.
TEST(Symeigensorted, NeverRunsTheEventLoop) {
  for (const std::int32_t n : {40, 501}) {
    TarrayDD a(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= i; ++j) a[i][j] = a[j][i] = std::sin(i * 7.0 + j * 3.0) + (i == j ? n : 0);
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    TarrayD values;
    TarrayDD vectors;
    symeigensorted(a, n, values, vectors);
    EXPECT_FALSE(ran) << n;
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran) << n;
  }
}

// The caller's stop check runs once per row of every sweep: a stop during
// the rotations ends them there.
TEST(Jacobieigen, TheCallersCheckEndsTheSweeps) {
  struct Tstopped {};
  const int n = 40;
  TarrayDD a(n + 1, n + 1);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= i; ++j) a[i][j] = a[j][i] = std::sin(i * 7.0 + j * 3.0);
  TarrayD d(n + 1);
  TarrayDD v(n + 1, n + 1);
  std::int32_t nrot = 0;
  int checks = 0;
  const Tinterruptscope scope([&checks] {
    if (++checks == 3) throw Tstopped{};
  });
  EXPECT_THROW(jacobieigen(a, n, d, v, nrot), Tstopped);
  EXPECT_LT(nrot, 3 * n);  // two rows of the first sweep at most
}

TEST(Sorteigen, TakesTheLastOfEqualValues) {
  TarrayD values = test::vec1({1, 3, 3});
  TarrayDD vectors = mat1(3, 3, {1, 2, 3, 1, 2, 3, 1, 2, 3});  // column j holds j
  sorteigen(values, vectors, 3);
  EXPECT_EQ((std::vector<double>(values.begin() + 1, values.end())), (std::vector<double>{3, 3, 1}));
  EXPECT_EQ(vectors[2][1], 3.0);
  EXPECT_EQ(vectors[2][2], 2.0);
  EXPECT_EQ(vectors[2][3], 1.0);

  TarrayD values2 = test::vec1({1, 3, 3});
  TarrayDD first = mat1(3, 3, {1, 2, 3, 1, 2, 3, 1, 2, 3});
  TarrayDD second = mat1(2, 3, {10, 20, 30, 10, 20, 30});
  sorteigen2(values2, first, second, 3, 2);
  EXPECT_EQ(first[3][1], 3.0);
  EXPECT_EQ((std::vector<double>{second[2][1], second[2][2], second[2][3]}), (std::vector<double>{30, 20, 10}));
}

// Up to 500 rows by Jacobi rotations, above by the tridiagonal method; both
// sorted descending.
TEST(Symeigensorted, JacobiUpTo500RowsThenTridiagonal) {
  for (const std::int32_t n : {4, 501}) {
    TarrayDD a(n + 1, n + 1);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) a[i][j] = 1.0 / (i + j - 1) + (i == j ? i : 0);
    TarrayDD copy = a, expectedvectors(n + 1, n + 1);
    TarrayD expected(n + 1);
    std::int32_t count = 0;
    if (n <= 500)
      jacobieigen(copy, n, expected, expectedvectors, count);
    else
      symeigen(copy, n, expected, expectedvectors, count);
    sorteigen(expected, expectedvectors, n);
    TarrayD values;
    TarrayDD vectors;
    symeigensorted(a, n, values, vectors);
    // The large path runs in the linear algebra library, whose threads (taken
    // only where idle) may change the last bits from one call to the next.
    const double tolerance = n <= 500 ? 0.0 : 1e-10;
    for (std::int32_t j = 1; j <= n; ++j) {
      EXPECT_NEAR(values[j], expected[j], tolerance * std::abs(expected[j])) << n << " " << j;
      EXPECT_NEAR(vectors[n][j], expectedvectors[n][j], tolerance) << n << " " << j;
    }
    EXPECT_GT(values[1], values[n]);
  }
}

TEST(Doublecentre, SubtractsRowAndColumnMeansAddsTheGrandMean) {
  TarrayDD B = mat1(2, 2, {1, 2, 3, 5});
  doublecentre(B, 2);
  // r = 1.5, 4; c = 2, 3.5; g = 2.75.
  EXPECT_EQ(B[1][1], 1 + 2.75 - 1.5 - 2);
  EXPECT_EQ(B[1][2], 2 + 2.75 - 1.5 - 3.5);
  EXPECT_EQ(B[2][2], 5 + 2.75 - 4 - 3.5);
}

}  // namespace
}  // namespace vemra
