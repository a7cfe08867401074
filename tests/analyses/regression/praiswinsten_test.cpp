#include <gtest/gtest.h>

#include <vector>

#include <analyses/regression/praiswinsten.h>

#include "../../support/scripteddialogs.h"
#include "regressiontesting.h"

namespace vemra {
namespace {

// A series with AR(1) errors (rho 0.7) about 2 + 0.5 x.
const std::vector<double> praisx = {0.693,  1.558,  2.859,  3.872,  4.725,  5.913,  6.926,  7.382,
                                    8.642,  9.937,  10.684, 11.888, 13.405, 13.686, 14.981, 16.143,
                                    16.879, 17.962, 19.145, 19.761, 21.926, 22.092, 23.216, 24.135,
                                    24.538, 26.173, 26.859, 28.282, 29.154, 30.144};
const std::vector<double> praisy = {1.558,  1.658,  2.362,  3.412,  4.223,  6.125,  5.99,   6.451,
                                    8.365,  8.138,  10.298, 9.936,  10.622, 9.708,  10.868, 11.91,
                                    12.19,  10.486, 11.365, 10.956, 11.953, 10.253, 10.987, 12.719,
                                    13.383, 14.739, 16.448, 18.374, 19.005, 19.793};

// Reference: a NumPy transcription of the passes (numpy.polyfit start, rho =
// sum e_t e_t+1 / sum e_t^2, the transformed design (c, x*) solved through
// numpy.linalg.inv). No packaged routine iterates this way: statsmodels'
// GLSAR and nlme's gls estimate rho otherwise.
TEST(PraisWinsten, AgreesWithATranscriptionOfThePasses) {
  struct Tcase {
    std::vector<double> x, y;
    bool zero;
    double a, b, sea, seb, rho;
    std::int32_t passes;
  };
  const std::vector<double> twelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const Tcase cases[] = {
      {praisx, praisy, false, 1.1956548370784934, 0.58936770463691612, 1.5814937676027492, 0.079847954960744205,
       0.85943856908345317, 4},
      {praisx, praisy, true, 0, 0.63917796050206821, 0, 0.051398720599897044, 0.88583735920037621, 2},
      // residuals alternating in sign: negative rho
      {praisx,
       {2.472, 0.345, 2.566, 0.459, 2.819, 1.391, 3.728, 1.641, 3.957, 2.367, 4.385, 2.591, 4.993, 2.7, 5.011,
        3.19,  5.597, 3.723, 5.379, 4.127, 6.135, 4.745, 6.817, 4.617, 7.163, 5.317, 7.099, 6.054, 7.873, 5.661},
       false, 1.1313352221559514, 0.19646677394596146, 0.062450220159946536, 0.0035394259944867531,
       -0.9611396342704589, 3},
      // the first rho within 0.001 of 0: one pass
      {twelve, {0.21, 2.04, 1.25, 0.99, 0.6, -1.5, 0.59, 1.59, -0.22, 0.82, 2.12, 0.89}, false, 0.68619171426807624,
       0.014687822165876559, 0.64198876168936791, 0.087228755400500263, 0.00010639310879419713, 1},
      // rho still moving after 10 passes: the loop stops there
      {twelve, {0.98, -5.91, -5.36, -3.87, -2.97, 1.87, 0.29, 4.54, 7.75, 9.42, 6.54, -0.02}, false,
       -3.0626267766002915, 0.62879113504021023, 3.5634870321972003, 0.46845859770699733, 0.47001757385200682, 10},
  };
  for (const Tcase& c : cases) {
    const test::Tpairs d = test::pairs(c.x, c.y);
    Tpraisfit fit;
    ASSERT_TRUE(praiswinsten(d.x, d.y, d.n, c.zero, fit));
    EXPECT_NEAR(fit.a, c.a, 1e-10);
    EXPECT_NEAR(fit.b, c.b, 1e-10);
    EXPECT_NEAR(fit.sea, c.sea, 1e-10);
    EXPECT_NEAR(fit.seb, c.seb, 1e-10);
    EXPECT_NEAR(fit.rho, c.rho, 1e-10);
    EXPECT_EQ(fit.passes, c.passes);
  }
}

// Through the origin, the standard error of the slope in another unit:
// sum xy^2 / (sum x^2 sum y^2) overflowed for values near 1E80.
TEST(PraisWinsten, ThroughTheOriginInAnyUnit) {
  Tpraisfit unit, scaled;
  const test::Tpairs d = test::pairs({1, 2, 3, 4, 5}, {2.2, 3.9, 6.4, 7.7, 10.3});
  ASSERT_TRUE(praislinreg(d.x, d.y, d.n, true, 0.0, unit));
  test::Tpairs big = d;
  for (std::int32_t i = 1; i <= d.n; ++i) {
    big.x[i] *= 1e80;
    big.y[i] *= 1e80;
  }
  ASSERT_TRUE(praislinreg(big.x, big.y, big.n, true, 0.0, scaled));
  EXPECT_NEAR(scaled.b, unit.b, 1e-12);
  EXPECT_NEAR(scaled.seb, unit.seb, 1e-12);
  EXPECT_GT(unit.seb, 0.0);
}

TEST(PraisWinsten, FailuresOfTheTransformedFit) {
  // |rho| > 1 from the first lag regression: no transformation, a failed fit
  // and no message of its own.
  {
    test::TdialogScope scope;
    const test::Tpairs d = test::pairs({1.0, 2.8, 8.7, 7.7, 7.3, 4.8}, {8.2, 9.2, 8.0, 7.0, 5.2, 1.1});
    Tpraisfit fit;
    EXPECT_FALSE(praiswinsten(d.x, d.y, d.n, false, fit));
    EXPECT_TRUE(fit.refusal.isEmpty());
    EXPECT_TRUE(scope.dialogs.shown().empty());
  }
  // x all 0: linefit finds no start (not a failure), the transformed x are 0
  // and Z'Z is singular in both passes; one refusal for the run, shown by
  // the caller.
  {
    test::TdialogScope scope;
    const test::Tpairs d = test::pairs({0, 0, 0, 0, 0, 0}, {6, 4, 5, 2, 3, 1});
    Tpraisfit fit;
    EXPECT_FALSE(praiswinsten(d.x, d.y, d.n, false, fit));
    EXPECT_EQ(fit.passes, 2);
    EXPECT_EQ(fit.refusal, "Matrix not invertible - regression failed");
    EXPECT_TRUE(scope.dialogs.shown().empty());
  }
  // rho = 1 gives a constant column of zeros; -1 weighs the first case 0.
  const test::Tpairs d = test::pairs({1, 2, 3, 4}, {2, 3, 5, 4});
  Tpraisfit fit;
  fit.a = 7.0;
  EXPECT_FALSE(praislinreg(d.x, d.y, d.n, false, 1.0, fit));
  EXPECT_EQ(fit.a, 7.0);
  EXPECT_TRUE(praislinreg(d.x, d.y, d.n, false, -1.0, fit));
}

}  // namespace
}  // namespace vemra
