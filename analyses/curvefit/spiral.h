#pragma once
// Spirals through points digitised in order along them: the logarithmic
// spiral r = a e^(b theta) and the Archimedean spiral r = a + b theta about a
// centre found by a Nelder-Mead simplex, a and b by least squares at each
// trial centre. Arrays are used from index 1.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

enum class Tspiraltype { logarithmic = 1, archimedean = 2 };

struct Tspiralfit {
  double a = 0, b = 0;        // the shape fitted at the centre
  double xc = 0, yc = 0;      // the centre
  double rms = 0;             // root mean square radial residual
  double thmin = 0, thmax = 0;  // the points' unwrapped angle range, radians
  std::int32_t evaluations = 0;
  // The power of the data's unit in each field (numerics/dataunit.h). b is
  // a length per radian only on the Archimedean spiral (fitspiral converts
  // it there); on the logarithmic one it is a rate per radian.
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tspiralfit;
    field(&T::a, 1), field(&T::b, 0), field(&T::xc, 1), field(&T::yc, 1), field(&T::rms, 1);
    field(&T::thmin, 0), field(&T::thmax, 0), field(&T::evaluations, 0);
  }
};

// The angles of the points about (cx, cy), atan2 in -pi..pi, unwrapped in
// order so that successive angles differ by at most pi.
void spiralangles(const TarrayD& x, const TarrayD& y, std::int32_t n, double cx, double cy, TarrayD& theta);

// The criterion at centre (cx, cy): least squares of ln r (logarithmic,
// a = e^alpha) or of r (Archimedean) on the unwrapped angle, then
// sqrt(sum (r_i - r(theta_i))^2 / n), radial residuals in data units. A point
// on the centre, or a fit that cannot be made, gives +infinity.
double spiralcriterion(const TarrayD& x, const TarrayD& y, std::int32_t n, Tspiraltype type, double cx, double cy,
                       double& a, double& b);

// The starting centre: the mean of the centres of curvature of successive
// chord pairs (radius s_i tan(pi/2 - turn_i) along the left normal of
// chord i), or the mean of the points when either coordinate exceeds
// 1,000,000 in magnitude in the unit of a power of two where the points'
// largest magnitude lies in [0.5, 1) (1,000,000 times 128 for points up to
// 100), so that the choice does not depend on the data's unit.
void spiralstart(const TarrayD& x, const TarrayD& y, std::int32_t n, double& cx, double& cy);

// The fit from n >= 3 points: the simplex (c), (c + cx/10 in x), (c + cy/10 in
// y), a zero coordinate stepped by a tenth of the points' extent in it;
// amoeba with ftol 1e-8 and at most 5000 evaluations; the best vertex is the
// centre, where a and b are refitted (radii equal within rounding there: a
// circle, b and rms exactly 0 and a the first radius). The points are fitted in the unit of
// the power of two that brings the largest |coordinate| into [0.5, 1), so
// that the start's bound of 1,000,000 is relative to their size (at 2^40 it
// sent every start to the points' mean); the lengths are returned in the
// data's unit.
Tspiralfit fitspiral(const TarrayD& x, const TarrayD& y, std::int32_t n, Tspiraltype type);

// Whether the points (x, y)[1..n] lie on one straight line: x equal within
// rounding (a line across x), or y on x fitted by linefit without residual
// (within rounding, a level of y included). Such points have no spiral: its
// centre would lie at infinity, and the search runs off to where rounding
// stops it.
bool onstraightline(const TarrayD& x, const TarrayD& y, std::int32_t n);

// The curve's 201 points k = 0..200 at theta0 + k (theta1 - theta0)/200 into
// cx, cy [1..201]. Extrapolated inwards: logarithmic, by 1.5 times the angle
// range on the side of the smaller radius; Archimedean, to -a/b (a b of 0
// has no such angle and is not extended).
void spiralcurve(const Tspiralfit& f, Tspiraltype type, bool inwards, TarrayD& cx, TarrayD& cy);

}  // namespace vemra
