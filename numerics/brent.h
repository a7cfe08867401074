#pragma once
// One-dimensional minimisation of a function object: downhill bracketing of
// a minimum (mnbrak) and Brent's method inside the bracket (brent), after
// Press, Teukolsky, Vetterling and Flannery, Numerical Recipes, 2nd ed.,
// sections 10.1 and 10.2, with their constants. The function may be any
// callable; a function that returns a large value outside its domain keeps
// both routines inside it.

#include <functional>

namespace vemra {

using Tobjective = std::function<double(double)>;

// Brackets a minimum of f from the points a and b: golden-ratio steps
// (1.618034) with parabolic extrapolation, the parabolic step limited to 100
// times the current interval, its denominator kept at a magnitude of at least
// 1e-20 with its sign. On return a < b < c or a > b > c with f(b) = fb below
// fa = f(a) and fc = f(c). The search runs while fb >= fc and has no
// iteration limit of its own.
void mnbrak(double& a, double& b, double& c, double& fa, double& fb, double& fc, const Tobjective& f);

// The minimum that brent found: its abscissa x and value f, and whether the
// search met its tolerance; after 100 iterations without convergence x and f
// are the best point found.
struct Tbrentminimum {
  double x = 0.0, f = 0.0;
  bool converged = false;
};

// Minimises f inside the bracket (a, b, c) of mnbrak by Brent's method:
// parabolic interpolation through the three best points, golden-section
// steps (0.381966) where it fails, tolerance tol1 = tol |x| + 1e-10, at most
// 100 iterations.
Tbrentminimum brent(double a, double b, double c, const Tobjective& f, double tol);

// The same method with the absolute tolerance term zeps (tol1 = tol |x| +
// zeps): converged is false when 100 iterations do
// not converge, xmin then the best point found and the result its value.
double brentsearch(double a, double b, double c, const Tobjective& f, double tol, double zeps, double& xmin,
                   bool& converged);

}  // namespace vemra
