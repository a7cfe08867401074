#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include <numerics/lapackcalls.h>
#include <numerics/linsolve.h>
#include <numerics/numfailures.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

TEST(Gaussinvert, InvertsAndSolves) {
  TarrayDD a = mat1(2, 2, {4, 7, 2, 6});
  TarrayDD scratch(3, 2);
  std::int32_t err = 0;
  gaussinvert(a, 2, scratch, 1, err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(a[1][1], 0.6, 1e-15);
  EXPECT_NEAR(a[1][2], -0.7, 1e-15);
  EXPECT_NEAR(a[2][1], -0.2, 1e-15);
  EXPECT_NEAR(a[2][2], 0.4, 1e-15);

  // R: solve(G) and solve(G, B)
  TarrayDD g = mat1(3, 3, {3, 2, 0.5, 1, -4, 2, -1, 1, 5});
  TarrayDD b = mat1(3, 2, {1, -1, 0, 3, 2, 0.5});
  gaussinvert(g, 3, b, 2, err);
  EXPECT_EQ(err, 0);
  const double inverse[3][3] = {{0.269938650306748462, 0.116564417177914104, -0.073619631901840482},
                                {0.085889570552147229, -0.190184049079754586, 0.067484662576687102},
                                {0.036809815950920248, 0.061349693251533735, 0.171779141104294486}};
  const double solution[3][2] = {{0.12269938650306748, 0.04294478527607367},
                                 {0.22085889570552147, -0.62269938650306755},
                                 {0.38036809815950923, 0.23312883435582823}};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(g[i][j], inverse[i - 1][j - 1], 1e-15) << i << j;
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(b[i][j], solution[i - 1][j - 1], 1e-15) << i << j;
  }
}

// The matrix in another unit u: the inverse divided by u and the same
// solution of the right-hand sides in that unit; the pivots of a matrix
// near 1E-300 (the cross-products of data near 1E-150) are no ill
// conditioning, nor do the elements of its inverse near 1E300 overflow.
TEST(Gaussinvert, InvertsInEveryUnit) {
  const TarrayDD g = mat1(3, 3, {3, 2, 0.5, 1, -4, 2, -1, 1, 5});
  const TarrayDD b = mat1(3, 2, {1, -1, 0, 3, 2, 0.5});
  TarrayDD ginverse = g, solution = b;
  std::int32_t err = 0;
  gaussinvert(ginverse, 3, solution, 2, err);
  for (double unit : {1e-300, 1e-150, 1e-100, 1e100, 1e300}) {
    SCOPED_TRACE(unit);
    TarrayDD gu = g, bu = b;
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) gu[i][j] *= unit;
      for (int j = 1; j <= 2; ++j) bu[i][j] *= unit;
    }
    test::TdialogScope scope;
    gaussinvert(gu, 3, bu, 2, err);
    ASSERT_EQ(err, 0);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) EXPECT_NEAR(gu[i][j] * unit, ginverse[i][j], 1e-14) << i << j;
      for (int j = 1; j <= 2; ++j) EXPECT_NEAR(bu[i][j], solution[i][j], 1e-14) << i << j;
    }
  }
}

// A pivot of 0 is an ill-conditioned matrix (err 1); a pivot search
// that finds no pivot (only NaN left) takes the last column again, and the
// next search finds it taken twice: a singular one (err 2). Nothing is
// shown; the words go with the code.
TEST(Gaussinvert, FailuresSetTheirCodeWithoutABox) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int n;
    TarrayDD a;
    std::int32_t err;
    const char* text;
  } cases[] = {{2, mat1(2, 2, {1, 2, 2, 4}), 1, "Error in Gauss - ill conditioned matrix"},
               {3, mat1(3, 3, {1, 0, 0, 0, nan, nan, 0, nan, nan}), 2, "Error in Gauss - singular matrix"}};
  for (const auto& c : cases) {
    test::TdialogScope scope;
    TarrayDD a = c.a;
    TarrayDD b(c.n + 1, 2);
    std::int32_t err = 0;
    gaussinvert(a, c.n, b, 1, err);
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(gaussfailuretext(err), QString::fromLatin1(c.text));
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  }
}

// A pivot is rounding when it is within 1e-12 of the magnitudes it was
// formed from: the test follows the matrix's scale and that of each row and
// column. The covariance matrix of columns in different units (one near 1,
// one near 1E-16) inverts, as does diag(1, 1E-35): their pivots fell below a
// fixed 1e-30. The covariance matrix of three points in space is singular,
// and rounding left a pivot well above 1e-30 (it inverted to numbers of
// rounding) in every unit.
TEST(Gaussinvert, APivotIsJudgedAgainstWhatItWasFormedFrom) {
  const auto covariance = [](const std::vector<std::vector<double>>& rows) {
    const int n = static_cast<int>(rows.size()), p = static_cast<int>(rows[0].size());
    TarrayDD c(p + 1, p + 1);
    for (int j = 1; j <= p; ++j)
      for (int k = 1; k <= p; ++k) {
        double mj = 0, mk = 0;
        for (const auto& row : rows) mj += row[j - 1] / n, mk += row[k - 1] / n;
        for (const auto& row : rows) c[j][k] += (row[j - 1] - mj) * (row[k - 1] - mk) / (n - 1);
      }
    return c;
  };
  const TarrayDD units = covariance({{1, 1e-16}, {2, 3e-16}, {3, 2e-16}, {4, 5e-16}, {5, 4e-16}});
  for (const TarrayDD& m : {units, mat1(2, 2, {1, 0, 0, 1e-35})}) {
    TarrayDD inverse = m, none(3, 2);
    std::int32_t err = 0;
    gaussinvert(inverse, 2, none, 1, err);
    ASSERT_EQ(err, 0);
    const double det = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double closed[3][3] = {{}, {0, m[2][2] / det, -m[1][2] / det}, {0, -m[2][1] / det, m[1][1] / det}};
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) EXPECT_NEAR(inverse[i][j], closed[i][j], 1e-12 * std::fabs(closed[i][j])) << i << j;
  }
  for (const double unit : {1.0, 1e-150, 1e-6, 1e100}) {
    const std::vector<std::vector<double>> points = {{0.4 * unit, 1.2 * unit, 3.9 * unit},
                                                     {1.6 * unit, 2.2 * unit, 4.9 * unit},
                                                     {3.7 * unit, 2.3 * unit, 4.9 * unit}};
    TarrayDD singular = covariance(points), none(4, 2);
    std::int32_t err = 0;
    gaussinvert(singular, 3, none, 1, err);
    EXPECT_EQ(err, 1) << unit;
  }
}

// From order 30 on LAPACK inverts: R's inverse and solution, on one thread
// and on eight; a singular matrix (a zero row) still ends in the
// elimination's verdict, ill conditioned.
TEST(Gaussinvert, LargeMatricesAgreeWithTheReferenceOnAnyNumberOfThreads) {
  constexpr int n = 60;
  const auto g = [](double i, double j) { return std::cos(0.37 * i + 1.3 * j) + (i == j ? 5 : 0); };
  // R: G <- outer(1:60, 1:60, function(i, j) cos(0.37 * i + 1.3 * j)) + diag(5, 60);
  // solve(G) and solve(G, outer(1:60, 1:2, function(i, j) sin(i + 2 * j)))
  const std::tuple<int, int, double> inverse[] = {{1, 1, 0.2023596254223885},
                                                  {1, 60, 0.042327479197795351},
                                                  {37, 12, 0.021948317193654799},
                                                  {60, 60, 0.15878194707229493}};
  const std::tuple<int, int, double> solution[] = {
      {1, 1, 0.083135269762755551}, {30, 2, 0.076036897769361275}, {60, 1, -0.20024385909244236}};
  for (int threads : {1, 8}) {
    setlinalgthreads(threads);
    TarrayDD a = test::formulamatrix(n, n, g);
    TarrayDD b = test::formulamatrix(n, 2, [](double i, double j) { return std::sin(i + 2 * j); });
    std::int32_t err = 0;
    gaussinvert(a, n, b, 2, err);
    EXPECT_EQ(err, 0);
    for (const auto& [i, j, value] : inverse) EXPECT_NEAR(a[i][j], value, 1e-15) << i << "," << j;
    for (const auto& [i, j, value] : solution) EXPECT_NEAR(b[i][j], value, 1e-15) << i << "," << j;
  }
  setlinalgthreads(0);

  test::TdialogScope scope;
  TarrayDD singular = test::formulamatrix(40, 40, g);
  for (int j = 1; j <= 40; ++j) singular[7][j] = 0.0;
  TarrayDD b(41, 2);
  std::int32_t err = 0;
  gaussinvert(singular, 40, b, 1, err);
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  // A row that is a combination of two others: singular within rounding.
  TarrayDD combined = test::formulamatrix(40, 40, g);
  for (int j = 1; j <= 40; ++j) combined[7][j] = 0.3 * combined[3][j] + 0.7 * combined[5][j];
  err = 0;
  gaussinvert(combined, 40, b, 1, err);
  EXPECT_EQ(err, 1);
}

// X'X of centred columns: collinear columns (c = a + b, with decimals) leave
// a pivot of rounding, which the elimination and the variance inflation
// factors both see; columns of very different scale (millimetres beside
// kilometres) are no reason to refuse.
TEST(Crossproductinvert, RefusesWhatIsSingularWithinRoundingOnly) {
  const double a[4] = {-0.15, 0.25, -0.35, 0.25}, b[4] = {0.37, -0.74, 0.111, 0.259};
  const auto crossproduct = [&](double scale, bool collinear) {
    TarrayDD x(5, 4);
    for (int i = 1; i <= 4; ++i) {
      x[i][1] = a[i - 1];
      x[i][2] = b[i - 1] * scale;
      x[i][3] = collinear ? a[i - 1] + b[i - 1] : a[i - 1] * b[i - 1] - 0.01;
    }
    TarrayDD c(4, 4);
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 4; ++i) c[j][k] += x[i][j] * x[i][k];
    return c;
  };
  test::TdialogScope scope;
  TarrayDD singular = crossproduct(1.0, true), copy = singular, none(4, 2);
  std::int32_t err = 0;
  gaussinvert(copy, 3, none, 1, err);
  EXPECT_EQ(err, 1);
  err = 0;
  crossproductinvert(singular, 3, err);
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  for (double scale : {1.0, 1e-9, 1e9}) {
    TarrayDD m = crossproduct(scale, false), inverse = m;
    err = 0;
    crossproductinvert(inverse, 3, err);
    ASSERT_EQ(err, 0) << scale;
    for (int j = 1; j <= 3; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 3; ++k) s += m[j][k] * inverse[k][j];
      EXPECT_NEAR(s, 1.0, 1e-9) << scale;
    }
  }
}

TEST(Ludecompose, FactorsWithRowExchanges) {
  TarrayDD a = mat1(2, 2, {0, 1, 1, 0});
  TarrayI indx(5);
  double d = 0.0;
  EXPECT_TRUE(ludecompose(a, 2, indx, d));
  EXPECT_EQ(d, -1.0);
  EXPECT_EQ(indx[1], 2);

  // R: det(D)
  TarrayDD m = mat1(4, 4, {2, -1, 0.5, 1, 1, 4, 0, 1, 0, 2, 3, 1, 3, 1, -2, 1});
  EXPECT_TRUE(ludecompose(m, 4, indx, d));
  double det = d;
  for (int j = 1; j <= 4; ++j) det *= m[j][j];
  EXPECT_NEAR(det, -3.5000000000000049, 1e-13);

  TarrayDD zero = mat1(2, 2, {1, 2, 0, 0});
  EXPECT_FALSE(ludecompose(zero, 2, indx, d));
}

}  // namespace
}  // namespace vemra
