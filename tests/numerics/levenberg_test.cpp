/*
 * Checks the least-squares fitter levmarfit against reference fits, and the model function
 * levmarmodel against values worked out by formula. The fitter tests share one pattern: a start
 * vector goes in as par, is overwritten with the fit, and status reports the residual norm, the
 * stop code and the evaluation count. A table of cases drives the model tests, and its Gaussian
 * entry is used again to show that the control settings take effect. Parameters and residuals are
 * indexed from 0 but x and y from 1, so params and test::vec1 must not be exchanged.
 */
#include <gtest/gtest.h>

#include <numerics/levenberg.h>

#include <cmath>
#include <vector>

#include "numericstesting.h"

namespace vemra {
namespace {

// The parameters are used from index 0.
TarrayD params(const std::vector<double>& values) { return test::vec0(values); }

// One reference fit. The length of start sets the number of parameters, so a case with zeroconst
// leaves out the constant: "power" starts from three values, "power, zero constant" from two. The
// entries of fitted follow the order of start.
struct Tfitcase {
  const char* name;
  std::int32_t model;
  bool zeroconst;
  std::vector<double> x, y, start, fitted;
  // The root of the residual sum of squares, not the sum itself: 34.575 for Michaelis-Menten is a
  // sum of about 1195.4.
  double fnorm;
};

// The fitted parameters of every model against MINPACK's lmdif through SciPy:
// scipy.optimize.leastsq(f, start, ftol=1e-14, xtol=1e-14, gtol=1e-14,
// epsfcn=1e-14, factor=100, maxfev=100*(npar+1)), f the residuals y - model.
const std::vector<Tfitcase> fitcases = {
    {"power", 2, false, {1, 2, 3, 4, 5, 6, 7, 8},
     {3.5, 5.234, 6.671, 7.982, 9.314, 10.485, 11.765, 13.026}, {1, 1, 0},
     {2.1666125861986067, 0.8062639860194852, 1.3795355345792624}, 0.13820337713088585},
    {"power, zero constant", 2, true, {1, 2, 3, 4, 5, 6, 7, 8},
     {2.451, 4.142, 5.748, 7.107, 8.37, 9.491, 10.756, 11.962}, {1, 1},
     {2.4772340237059227, 0.7554207637418208}, 0.14596195021172328},
    {"exponential", 3, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {5.366, 3.806, 2.557, 1.877, 1.325, 1.153, 0.827, 0.831, 0.719, 0.618}, {4, -0.3, 0},
     {4.8760538201829515, -0.42925576758449957, 0.5298748754292367}, 0.18183274290256068},
    {"exponential, zero constant", 3, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {4.748, 3.298, 2.242, 1.517, 0.856, 0.629, 0.356, 0.223, 0.31, 0.056}, {4, -0.3},
     {4.8109512852653795, -0.3989586255680314}, 0.2530569713654395},
    {"von Bertalanffy", 4, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     {0.997, 3.421, 5.002, 6.33, 7.3, 7.998, 8.39, 8.906, 9.319, 9.24, 9.638, 9.68}, {8, 1, 0.2},
     {10.023488866570858, 0.8970359753525886, 0.2963078925496678}, 0.2731903422647557},
    // R datasets::Puromycin, state "treated".
    {"Michaelis-Menten", 5, false, {0.02, 0.02, 0.06, 0.06, 0.11, 0.11, 0.22, 0.22, 0.56, 0.56, 1.10, 1.10},
     {76, 47, 97, 107, 123, 139, 159, 152, 191, 201, 207, 200}, {200, 0.1},
     {212.68374329404367, 0.06412128191165255}, 34.57526304222948},
    {"logistic", 6, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     {0.412, 1.201, 2.061, 3.433, 5.516, 7.377, 8.568, 9.38, 9.672, 9.92, 10.077, 9.902}, {8, 10, 0.5},
     {10.055966243509891, 19.29060635439105, 0.7881193978491383}, 0.30156316461649474},
    {"Gompertz", 7, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     {0.518, 1.575, 3.329, 5.001, 6.605, 7.798, 8.702, 9.248, 9.333, 9.593, 9.865, 9.679}, {8, -2, -0.3},
     {9.938951618703365, -3.063393469725951, -0.5078649431964286}, 0.30663889061786465},
    {"Gaussian", 8, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {-0.035, 0.076, 0.532, 1.302, 2.369, 2.963, 2.377, 1.386, 0.363, 0.055, 0.047}, {1, 4, 2},
     {2.9470552572311357, 4.999899880642216, 1.5624520554452697}, 0.18029495953287455},
    {"Hill", 9, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {1.517, 2.78, 4.129, 5.499, 6.443, 7.347, 7.85, 8.198, 8.582, 8.725}, {8, 3, 1.5, 0},
     {9.819554050667747, 3.987014861014486, 2.1567154191083975, 1.119172070800767}, 0.14853072147096574},
    {"Hill, zero constant", 9, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {0.693, 1.999, 3.658, 4.871, 6.132, 6.754, 7.335, 7.97, 8.261, 8.637}, {8, 3, 1.5},
     {10.261321970094711, 4.171020604439616, 1.871413521657067}, 0.22911047080027203},
};

// The tolerance is relative, 1e-8 of each reference value, so parameters of different size are
// held to the same number of digits. A reference value of 0 would demand exact equality. The
// length of fitted decides how many parameters are compared.
void expectfit(const TarrayD& par, const std::vector<double>& fitted, const char* name) {
  for (std::size_t k = 0; k < fitted.size(); ++k)
    EXPECT_NEAR(par[static_cast<std::ptrdiff_t>(k)], fitted[k], 1e-8 * std::fabs(fitted[k])) << name << " " << k;
}

TEST(Levmarfit, ModelsAgreeWithMinpack) {
  for (const Tfitcase& c : fitcases) {
    const auto npar = static_cast<std::int32_t>(c.start.size());
    const auto m = static_cast<std::int32_t>(c.x.size());
    TarrayD par = params(c.start);
    levmarstatus status;
    levmarfit(npar, par, test::vec1(c.x), test::vec1(c.y), m, c.model, c.zeroconst, levmardefaultcontrol, status, 0);
    expectfit(par, c.fitted, c.name);
    EXPECT_NEAR(status.fnorm, c.fnorm, 1e-8 * c.fnorm) << c.name;
    // Converged (leastsq's ier is 1; cminpack may stop on the parameters' test).
    EXPECT_TRUE(status.info >= 1 && status.info <= 3) << c.name << " " << status.info;
    // One evaluation at the start and one per parameter for a difference Jacobian already make
    // npar + 1.
    EXPECT_GT(status.nfev, npar) << c.name;
  }
}

TEST(Levmarfit, UmapCurve) {
  // The 1000 points of the UMAP window for minimum distance 0.1.
  std::vector<double> x(1000), y(1000);
  // x runs from 0 to 9.99 in steps of 0.01.
  for (int i = 0; i < 1000; ++i) {
    x[i] = i / 100.0;
    // The two branches meet: at i = 10 the exponential gives exp(0) = 1, the value of the flat
    // part.
    y[i] = x[i] < 0.1 ? 1.0 : std::exp(0.1 - x[i]);
  }
  TarrayD par = params({1, 1});
  levmarstatus status;
  // Code 99 is the curve 1 / (1 + a x^(2b)), with a and b as its two parameters and no constant.
  levmarfit(2, par, test::vec1(x), test::vec1(y), 1000, 99, true, levmardefaultcontrol, status, 0);
  // SciPy: leastsq as above from (1, 1)
  expectfit(par, {1.6129823853428098, 0.975770482626945}, "umap");
}

TEST(Levmarfit, ControlReachesTheMinimiser) {
  // Picked by position: the Gaussian is the ninth entry. A case inserted before it shifts the
  // index, and the call below fixes 3 parameters, 11 points and model 8 to match it.
  const Tfitcase& gauss = fitcases[8];
  struct {
    const char* name;
    levmarcontrol control;
    std::vector<double> fitted;
    std::int32_t info, nfev;
  } cases[] = {
      // SciPy: leastsq(..., maxfev=8): the limit is maxcall * (npar + 1),
      // checked after each iteration
      {"evaluation limit", {1e-14, 1e-14, 1e-14, 1e-14, 100, 2, 1, 0},
       {1.6069438042121416, 5.404795759495615, 2.4156425411591056}, 5, 10},
      // SciPy: leastsq(..., maxfev=8, diag=[1, 1, 1])
      {"unit scale factors", {1e-14, 1e-14, 1e-14, 1e-14, 100, 2, 0, 0},
       {2.861969732490281, 4.978792725789342, 1.3519426550083298}, 5, 10},
      // SciPy: leastsq(..., epsfcn=1e-6, factor=1, maxfev=400)
      {"step and step bound", {1e-14, 1e-14, 1e-14, 1e-6, 1, 100, 1, 0},
       {2.9470735448953644, 4.999904853568451, 1.5624328977279356}, 1, 0},
  };
  for (const auto& c : cases) {
    TarrayD par = params(gauss.start);
    levmarstatus status;
    levmarfit(3, par, test::vec1(gauss.x), test::vec1(gauss.y), 11, 8, false, c.control, status, 0);
    // The last row differs from the table's Gaussian fit by the coarser difference step: 2.9470735
    // against 2.9470553 is about 6e-6 relative, far above the 1e-8 tolerance, so a step setting
    // that was ignored would fail here.
    expectfit(par, c.fitted, c.name);
    // Converged: the last steps of cminpack and of SciPy's MINPACK may stop
    // on different tests, after different counts.
    if (c.info == 5) {
      EXPECT_EQ(status.info, 5) << c.name;
      // The count may pass the limit, here 10 against 2 * (3 + 1) = 8.
      EXPECT_EQ(status.nfev, c.nfev) << c.name;
    } else {
      // The row's info of 1 stands for convergence of any kind, and its nfev of 0 is not compared.
      EXPECT_TRUE(status.info >= 1 && status.info <= 3) << c.name << " " << status.info;
    }
  }
}

TEST(Levmarfit, ExactStartAndUnknownModelLeaveParametersUnchanged) {
  const TarrayD x = test::vec1({0.5, 1, 2, 4, 8});
  TarrayD y(6);
  // Built from the start values 3.0 and 0.7 themselves, so that the residuals of model 5 are
  // exactly 0. The exact comparisons below rely on the model rounding as this expression does.
  for (int i = 1; i <= 5; ++i) y[i] = 3.0 * x[i] / (0.7 + x[i]);
  // Code 42 is no model: no residuals are written for it, and the expected norm of 0 requires that
  // they then count as zero.
  for (std::int32_t model : {5, 42}) {
    TarrayD par = params({3.0, 0.7});
    levmarstatus status;
    levmarfit(2, par, x, y, 5, model, false, levmardefaultcontrol, status, 0);
    EXPECT_EQ(par[0], 3.0) << model;
    EXPECT_EQ(par[1], 0.7) << model;
    EXPECT_EQ(status.fnorm, 0.0) << model;
    EXPECT_EQ(status.info, 4) << model;  // residuals orthogonal to the (zero) gradient
  }
}

TEST(Levmarfit, TooFewPointsIsImproperInput) {
  TarrayD par = params({1, 1, 1});
  levmarstatus status;
  // Two points cannot determine three parameters. The call must return before the first
  // evaluation, hence nfev 0 and the start value unchanged.
  levmarfit(3, par, test::vec1({1, 2}), test::vec1({1, 2}), 2, 8, false, levmardefaultcontrol, status, 0);
  EXPECT_EQ(status.info, 0);
  EXPECT_EQ(status.nfev, 0);
  EXPECT_EQ(par[0], 1.0);
}

TEST(Levmarmodel, ResidualsAndGompertzCaps) {
  const TarrayD x = test::vec1({2.0, 100.0});
  const TarrayD y = test::vec1({1.0, 1.0});
  // The two rows with c x = 200 separate the Gompertz caps. With b = 1 both act. With b = 1e-40
  // only the first does: b exp(70) is about 2.5e-10, whereas without that cap b exp(200) would be
  // near 7e46 and run into the second.
  struct {
    std::int32_t model;
    bool zeroconst;
    std::vector<double> par;
    double f1, f2;  // the model at x = 2 and x = 100
  } cases[] = {
      {2, false, {2, 0.5, 1}, 2 * std::sqrt(2.0) + 1, 21},
      {2, true, {2, 0.5}, 2 * std::sqrt(2.0), 20},
      {3, false, {2, -0.5, 1}, 2 * std::exp(-1.0) + 1, 2 * std::exp(-50.0) + 1},
      {4, false, {10, 0.5, 0.5}, 10 * (1 - 0.5 * std::exp(-1.0)), 10 * (1 - 0.5 * std::exp(-50.0))},
      {5, false, {10, 2}, 5, 1000.0 / 102},
      {6, false, {10, 3, 1}, 10 / (1 + 3 * std::exp(-2.0)), 10 / (1 + 3 * std::exp(-100.0))},
      {7, false, {2, -1, -1}, 2 * std::exp(-std::exp(-2.0)), 2 * std::exp(-std::exp(-100.0))},
      // Gompertz: c x = 200 is capped at 70, and b exp(70) at 70.
      {7, false, {2, 1, 2}, 2 * std::exp(std::exp(4.0)), 2 * std::exp(70.0)},
      {7, false, {2, 1e-40, 2}, 2 * std::exp(1e-40 * std::exp(4.0)), 2 * std::exp(1e-40 * std::exp(70.0))},
      {8, false, {3, 2, 0.5}, 3, 3 * std::exp(-98.0 * 98.0 / 0.5)},
      {9, false, {10, 4, 2, 1}, 1 + 9 / (1 + 4.0), 1 + 9 / (1 + 0.04 * 0.04)},
      {9, true, {10, 4, 2}, 10 / (1 + 4.0), 10 / (1 + 0.04 * 0.04)},
      {99, true, {1.5, 0.8}, 1 / (1 + 1.5 * std::pow(2.0, 1.6)), 1 / (1 + 1.5 * std::pow(100.0, 1.6))},
  };
  for (const auto& c : cases) {
    TarrayD fvec(2);
    std::int32_t userbreak = 0;
    levmarmodel(params(c.par), 2, fvec, x, y, userbreak, c.model, c.zeroconst);
    // Both y are 1, so the residual y - model is 1 minus the expected value: the first row gives 1
    // - 21 = -20 at x = 100.
    EXPECT_DOUBLE_EQ(fvec[0], 1 - c.f1) << c.model;
    EXPECT_DOUBLE_EQ(fvec[1], 1 - c.f2) << c.model;
    // Without the caps, exp(200) inside a second exponential would overflow to infinity.
    EXPECT_TRUE(std::isfinite(fvec[1])) << c.model;
    EXPECT_EQ(userbreak, 0);
  }
  // Values other than 0, so that clearing the residuals would show as well as computing them.
  TarrayD fvec = params({7, 8});
  std::int32_t userbreak = 0;
  levmarmodel(params({1, 1}), 2, fvec, x, y, userbreak, 10, false);
  EXPECT_EQ(fvec[0], 7.0);  // an unknown code writes nothing
  EXPECT_EQ(fvec[1], 8.0);
}

}  // namespace
}  // namespace vemra
