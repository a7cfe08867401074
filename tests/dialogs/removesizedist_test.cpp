#include <gtest/gtest.h>

#include <dialogs/removesizedist.h>
#include <dialogs/sheetdialog.h>

#include "dialogtesting.h"

namespace vemra {
namespace {

using test::expectrow;
using test::matrix;

TarrayDD measurements() {
  return matrix({{10.2, 5.1, 3.3}, {12.5, 6.0, 3.9}, {8.7, 4.6, 2.7}, {15.1, 7.9, 4.8}, {11.0, 5.2, 3.6}});
}

// R: proj <- function(Y) { v <- eigen(cov(Y))$vectors[, 1];
//   Y %*% (diag(ncol(Y)) - v %*% t(v)) }; proj(X) and proj(log10(X)).
// Allometric vs. standard: b <- coef(lm(log(X[, c]) ~ log(X[, 1])))[2];
//   X[, c] * (mean(X[, 1]) / X[, 1])^b. Printed with sprintf("%.15g").
TEST(Removesizedist, TheThreeMethodsAgainstR) {
  struct Tcase {
    Tsizemethod method;
    std::vector<std::vector<double>> rows;
  };
  const Tcase cases[] = {
      {Tsizemethod::isometricburnaby,
       {{0.0793198297396635, -0.207022090350681, 0.0922452627987319},
        {0.225727094859442, -0.436310243454532, 0.00966294806320288},
        {-0.00122346849701269, 0.0373041748632219, -0.0578572122589037},
        {0.00364375565772094, -0.0161375248228051, 0.0152021956424264},
        {0.190425833313238, -0.468260228048985, 0.173899959588786}}},
      {Tsizemethod::allometricburnaby,
       {{0.264749419839167, -0.0296866034910968, -0.23294378360946},
        {0.275948029315479, -0.0355331973334587, -0.238292924360858},
        {0.262782615336991, -0.00797977602064806, -0.252293503831443},
        {0.260914886648261, -0.012296675734571, -0.246209362531814},
        {0.271125552973739, -0.0474356444010555, -0.221841749449983}}},
      {Tsizemethod::allometricstandard,
       {{11.5, 5.73380781397722, 3.72521724987579},
        {11.5, 5.5308305604619, 3.58490038335556},
        {11.5, 6.04070673297523, 3.57930229141758},
        {11.5, 6.05519998050304, 3.64532418762288},
        {11.5, 5.43068575300567, 3.76537084497708}}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    const Tsizeremoval r = removesize(measurements(), c.method);
    EXPECT_EQ(r.refusal, "");
    // Values near 0 are differences of numbers near 10: absolute tolerance.
    for (int i = 1; i <= 5; ++i) expectrow(r.values, i, c.rows[static_cast<std::size_t>(i - 1)], 1, 1e-11);
  }
}

// Isometric Burnaby in another unit gives the result in that unit: values
// near 1E-300 had covariances of 0 (the inputs came back with one column set
// to 0), and values near 1E-100 or 1E80 left the eigenanalysis without
// convergence.
TEST(Removesizedist, IsometricBurnabyDoesNotDependOnTheUnit) {
  const Tsizeremoval unit = removesize(measurements(), Tsizemethod::isometricburnaby);
  for (double factor : {1e-300, 1e-100, 1e80, 1e100, 1e140}) {
    SCOPED_TRACE(factor);
    TarrayDD x = measurements();
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 3; ++j) x[i][j] *= factor;
    const Tsizeremoval r = removesize(x, Tsizemethod::isometricburnaby);
    ASSERT_EQ(r.refusal, "");
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_NEAR(r.values[i][j] / factor, unit.values[i][j], 1e-11) << i << j;
  }
}

TEST(Removesizedist, EdgeCases) {
  // One column: the projection removes everything.
  const Tsizeremoval single = removesize(matrix({{3}, {5}, {4}}), Tsizemethod::isometricburnaby);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(single.values[i][1], 0, 1e-15);
  // A constant standard: slope 0, every value as it was.
  const TarrayDD flat = matrix({{2, 5, 1}, {2, 7, 3}, {2, 6, 9}});
  const Tsizeremoval same = removesize(flat, Tsizemethod::allometricstandard);
  for (int i = 1; i <= 3; ++i) expectrow(same.values, i, {flat[i][1], flat[i][2], flat[i][3]}, 1, 0);
}

TEST(Removesizedist, Refusals) {
  const TarrayDD zero = matrix({{2, 5, 1}, {3, 7, 0}});
  for (Tsizemethod m : {Tsizemethod::allometricburnaby, Tsizemethod::allometricstandard})
    EXPECT_EQ(removesize(zero, m).refusal, "Can not log-transform zero or negative values");
  EXPECT_EQ(removesize(matrix({{2, -5}, {3, 7}}), Tsizemethod::isometricburnaby).refusal, "");
  // Columns that do not vary have no first component to remove.
  EXPECT_EQ(removesize(matrix({{2, 5, 1}, {2, 5, 1}}), Tsizemethod::isometricburnaby).refusal,
            "Total variance is zero");
  // Nor do values equal within rounding (0.3 beside 0.1 + 0.2), under either
  // Burnaby method.
  for (Tsizemethod m : {Tsizemethod::isometricburnaby, Tsizemethod::allometricburnaby})
    EXPECT_EQ(removesize(matrix({{0.7, 0.3}, {0.7, 0.1 + 0.2}, {0.7, 0.3}}), m).refusal, "Total variance is zero");
  // One row: the covariances divide by M - 1 = 0.
  for (Tsizemethod m : {Tsizemethod::isometricburnaby, Tsizemethod::allometricburnaby})
    EXPECT_EQ(removesize(matrix({{2, 5, 1}}), m).refusal, nonfiniterefusal());
}

}  // namespace
}  // namespace vemra
