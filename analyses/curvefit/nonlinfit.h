#pragma once
// The ten model equations of the nonlinear fit window, their starting values
// by linearising transformations, the fit (line fit, decomposition or
// Levenberg-Marquardt), the fit statistics and the pairs bootstrap.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

#include "curveboot.h"

namespace vemra {

// The models in the order of the window's radio buttons.
enum class Tnonlinmodel : std::int32_t {
  linear, quadratic, power, exponential, bertalanffy, michaelis, logistic, gompertz, gaussian, hill
};
inline constexpr std::int32_t nonlinmodelcount = 10;

struct Tnonlinparams {
  double a = 0, b = 0, c = 0, d = 0;
};

// The unit the fits work in: x 2^ex and y 2^ey, the powers of two that bring
// the largest |x| and |y| into [0.5, 1) (unitscalefor). The tolerances of
// the decomposition and the minimiser then compare with the data's own size
// (a quadratic of x near 1E-6 lost its x^2 column below svdfit's floor), and
// the squares of the residuals stay within the range of numbers; multiplying
// by a power of two is exact.
struct Tnonlinunit {
  int ex = 0, ey = 0;
};

// The full data of a fit: x[1..n], y[1..n], their extremes and the fit's unit.
struct Tnonlindata {
  TarrayD x, y;
  std::int32_t n = 0;
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
  Tnonlinunit unit;
};
// The data of the pairs x[1..n], y[1..n] with their extremes.
Tnonlindata nonlindata(const TarrayD& x, const TarrayD& y, std::int32_t n);

// The model's value at x (with zero: without its additive constant):
// linear a x + b, quadratic a x^2 + b x + c, power a x^b + c, exponential
// a e^(b x) + c, von Bertalanffy a (1 - b e^(-c x)), Michaelis-Menten
// a x/(b + x) (missingvalue when b + x = 0), logistic a/(1 + b e^(-c x)),
// Gompertz a e^(b e^(c x)), Gaussian a e^(-(x - b)^2/(2 c^2)), Hill
// d + (a - d)/(1 + (b/x)^c) (with zero a/(1 + (b/x)^c)).
double nonlinvalue(Tnonlinmodel model, bool zero, const Tnonlinparams& p, double x);

// The parameters p (in the data's unit) in the unit u, and back (fromunit):
// a parameter of dimension x^kx y^ky is multiplied by 2^(kx ex + ky ey)
// going into the unit (the power's a, y/x^b, has kx = -b).
Tnonlinparams nonlintounit(Tnonlinmodel model, Tnonlinunit u, const Tnonlinparams& p);
Tnonlinparams nonlinfromunit(Tnonlinmodel model, Tnonlinunit u, const Tnonlinparams& p);

// nonlinvalue evaluated in the unit u: the same value, which neither
// underflows nor overflows on the way for data near 1E-298 or 1E140.
double nonlinunitvalue(Tnonlinmodel model, bool zero, Tnonlinunit u, const Tnonlinparams& p, double x);

// The number k of fitted coefficients that the Akaike criterion counts.
std::int32_t nonlincoefficients(Tnonlinmodel model, bool zero);

struct Tnonlinfit {
  QString refusal;  // why the fit was refused (empty after success)
  Tnonlinparams p;
  double r2 = 0;    // 1 - SSres/SStot
  double aicc = 0;  // SSres + 2k + 2k(k + 1)/(n - k - 1)
  bool hasaicc = false;  // n - k - 1 > 0
};

// Fits the model: its input checks ("Negative values not accepted for this
// equation", ...), the starting values by linearisation (a start that cannot
// be formed or is not finite: "Can not compute starting values for this
// equation"), the linear model by linefit, the quadratic by polynomialfit
// of order 2, or without constant by basisfit on 0, x, x^2 ("SVD did not
// converge"; coefficients that add only rounding 0), the others from their
// start by levmarfit with the default
// control; then R^2 and AICc from nonlinvalue. The starts, the fit and the
// sums of squares are formed in data.unit, the parameters handed back in the
// data's unit. Shows nothing: a refusal is in refusal.
Tnonlinfit nonlinearfit(Tnonlinmodel model, bool zero, const Tnonlindata& data);

// The pairs bootstrap (curvebootstrap) of a fit: each resample gets the
// starting values of the full data's rules with the resample rules (no input
// check; the full data's maxx, miny and maxy; logistic with 1e-9; Gaussian
// with the full fit's b and divisor m), then the same fitter; a start or fit
// that fails, or parameters that are not finite, make a failed try. The
// parameters are a, b, c, d (0 where not fitted).
Tcurveboot nonlinearbootstrap(Tnonlinmodel model, bool zero, const Tnonlindata& data, const Tnonlinparams& full,
                              const Tcurveprogress& progress = {});

}  // namespace vemra
