#pragma once
// A root of a function of one variable by bisection (Press et al.,
// Numerical Recipes, 2nd ed., section 9.1, rtbis).

#include <functional>

namespace vemra {

// The root of f between x1 and x2: 0 when f(x1) f(x2) >= 0 (no sign change);
// otherwise, starting from the end where f is negative, at most 100 halvings
// of the step, moving to the midpoint whenever f is negative there, until
// the step is below xacc or f is 0 at the midpoint. Returns the last point
// reached where f is negative (or the starting end).
double rtbisect(const std::function<double(double)>& f, double x1, double x2, double xacc);

}  // namespace vemra
