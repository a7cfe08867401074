#pragma once
// The extended midpoint rule of open integration (Numerical Recipes, midpnt),
// refined stage by stage.

#include <cstdint>

namespace vemra {

// Stage n of the extended midpoint rule for the integral of f over [a, b],
// kept in s between the stages (call n = 1, 2, ... in turn): stage 1 sets
// s := (b - a) f((a + b)/2); stage n >= 2, with t = 3^(n - 2) and
// h = (b - a)/(3t), adds f at the 2t new points a + h/2, a + 5h/2, a + 7h/2,
// ... (t times: one point, 2h on, one point, h on) and sets
// s := (s + (b - a) sum / t) / 3. Stage 13 takes 354,294 new points.
template <class Tfunction>
void midpnt(double a, double b, std::int32_t n, const Tfunction& f, double& s) {
  if (n == 1) {
    s = (b - a) * f(0.5 * (a + b));
    return;
  }
  std::int64_t t = 1;
  for (std::int32_t j = 1; j < n - 1; ++j) t *= 3;
  const double h = (b - a) / (3.0 * static_cast<double>(t));
  double x = a + 0.5 * h, sum = 0.0;
  for (std::int64_t j = 1; j <= t; ++j) {
    sum += f(x);
    x += 2.0 * h;
    sum += f(x);
    x += h;
  }
  s = (s + (b - a) * sum / static_cast<double>(t)) / 3.0;
}

}  // namespace vemra
