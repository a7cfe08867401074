/*
 * Computes insolation at one latitude for a series of past dates from the Earth's orbital
 * elements. insolationseries first reads the elements date by date, then evaluates each date
 * independently, possibly in parallel, by the chosen kind of output. Daily values go through cwj,
 * which works in true longitude, so wjcal and wmcal first convert mean longitude with vraimoy and
 * moyvrai; wmcal also averages over a month with qromb. Requests are expected to have passed
 * insolationrefusal.
 */
#include "insolation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>

#include "orbitalinterp.h"

namespace vemra {

namespace {

constexpr double pi = std::numbers::pi;

// TRAPZD: the n-th trapezoid refinement of s; `it` the number of new points
// of the next one.
void trapzd(const std::function<double(double)>& f, double a, double b, double& s, std::int32_t n, std::int32_t& it) {
  if (n == 1) {
    s = 0.5 * (b - a) * (f(a) + f(b));
    it = 1;
    return;
  }
  // Adds the midpoints of the current intervals, so s and it must come unchanged from the previous
  // call. For x squared on 0..1, s goes 0.5, then (0.5 + 0.25) / 2 = 0.375, then 0.34375, while it
  // goes 1, 2, 4.
  const double d = (b - a) / it;
  double x = a + 0.5 * d, sum = 0.0;
  for (std::int32_t j = 0; j < it; ++j, x += d) sum += f(x);
  s = 0.5 * (s + (b - a) * sum / it);
  it *= 2;
}

}  // namespace

// True to mean longitude, in radians; pibar is the longitude of perihelion. With e = 0 both are
// equal.
double vraimoy(double l, double e, double pibar) {
  const double v = l - pibar, b = std::sqrt(1.0 - e * e);
  const double e2 = e * e, e3 = e2 * e;
  return l - 2.0 * ((e / 2.0 + e3 / 8.0) * (1.0 + b) * std::sin(v) - (e2 / 4.0) * (b + 0.5) * std::sin(2.0 * v) +
                    (e3 / 8.0) * (b + 1.0 / 3.0) * std::sin(3.0 * v));
}

// The reverse of vraimoy, as a series up to the third power of e, so a round trip is close but not
// exact unless e = 0.
double moyvrai(double m, double e, double pibar) {
  const double v = m - pibar, e2 = e * e, e3 = e2 * e;
  return m + (2.0 * e - e3 / 4.0) * std::sin(v) + 1.25 * e2 * std::sin(2.0 * v) +
         (13.0 / 12.0) * e3 * std::sin(3.0 * v);
}

double cwj(double l, double e, double pibar, double eps, double phi) {
  const double rho = (1.0 - e * e) / (1.0 + e * std::cos(l - pibar));
  const double delta = std::asin(std::sin(eps) * std::sin(l));
  const double b = pi / 2.0 - std::fabs(delta);
  // Here the sun rises and sets. The bound also keeps the argument of acos within -1..1. With l =
  // 0 and e = 0, delta is 0 and H is pi / 2, giving insolationso cos(phi) / pi.
  if (-b < phi && phi < b) {
    const double H = std::acos(-std::tan(phi) * std::tan(delta));
    return (H * std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::sin(H)) * insolationso /
           (pi * rho * rho);
  }
  // For delta = 23 degrees, latitude 80 has polar day (80 >= 67) and -80 has night, as it is not
  // below -113. A negative delta swaps the two through the second test.
  if (phi >= pi / 2.0 - delta || phi <= -(pi / 2.0 + delta))
    return insolationso * std::sin(phi) * std::sin(delta) / (rho * rho);  // polar day
  return 0.0;                                                             // polar night
}

// L is in degrees, the other angles in radians. The half turn is added here, as in wjcal and
// wmcal, so callers pass pibarh without it.
double wjour(double L, double e, double eps, double pibarh, double phi) {
  return cwj(L * degree, e, pibarh + pi, eps, phi);
}

double wjcal(double M, double e, double eps, double pibarh, double phi) {
  const double pibar = pibarh + pi;
  const double m0 = vraimoy(0.0, e, pibar);  // mean longitude at the vernal equinox
  // M counts degrees from the equinox: M = 0 gives m0, which moyvrai takes back to a true
  // longitude of about 0.
  return cwj(moyvrai(M * degree + m0, e, pibar), e, pibar, eps, phi);
}

double wmcal(std::int32_t month, double e, double eps, double pibarh, double phi, bool& converged) {
  const double pibar = pibarh + pi;
  const double m0 = vraimoy(0.0, e, pibar);
  // Months are 30 degrees of mean longitude, and month 4 starts at the equinox; month 3 runs from
  // m0 - 30 to m0 degrees.
  const double a = m0 + (month - 4) * 30.0 * degree, b = a + 30.0 * degree;
  const auto F = [&](double m) { return cwj(moyvrai(m, e, pibar), e, pibar, eps, phi); };
  // Dividing by 30 and pi and multiplying by 180 divides by the interval's width in radians,
  // turning the integral into a mean.
  return qromb(F, a, b, converged) / 30.0 / pi * 180.0;
}

double wam(double e) { return insolationso / (4.0 * std::sqrt(1.0 - e * e)); }

double qromb(const std::function<double(double)>& f, double a, double b, bool& converged) {
  constexpr std::int32_t jmax = 20, k = 5;
  double s[jmax + 2] = {}, h[jmax + 2] = {};
  h[1] = 1.0;
  std::int32_t it = 0;
  double estimate = 0.0;
  for (std::int32_t j = 1; j <= jmax; ++j) {
    trapzd(f, a, b, s[j], j, it);
    if (j >= k) {
      double error = 0.0;
      // Extrapolates the last five trapezoid sums to step width zero. h falls by 4 as the step
      // halves because the trapezoid error goes with the square of the step.
      estimate = neville(&h[j - k + 1], &s[j - k + 1], k, 0.0, 1e-9, true, &error);
      // With <=, an estimate and error that are both 0, as in a month of polar night, count as
      // converged.
      if (std::fabs(error) <= 1e-6 * std::fabs(estimate)) {
        converged = true;
        return estimate;
      }
    }
    // trapzd refines its s in place, so the next slot starts from this sum. The last pass writes
    // slot jmax + 1, hence the array size.
    s[j + 1] = s[j];
    h[j + 1] = h[j] / 4.0;
  }
  converged = false;
  return estimate;
}

QString insolationrefusal(const Tinsolationrequest& r) {
  if (r.step < 1.0) return QStringLiteral("Step size must be greater than 1 year");
  if (r.end < -249.0 || r.start < -249.0) return QStringLiteral("Oldest possible age is -249 myr");
  if (r.end > 0.0 || r.start > 0.0)
    return QStringLiteral("The future is not implemented in VEMRA (use negative time values)");
  if (r.start > r.end) return QStringLiteral("Start time must not be later than end time");
  return QString();
}

std::int64_t insolationcount(const Tinsolationrequest& r) {
  // The ages are in millions of years, the step in years. From -0.01 to 0 in steps of 3000 gives
  // trunc(3.33 + 1) = 4 dates, the last at -1000: the end is met only when the step divides the
  // span.
  return static_cast<std::int64_t>(std::trunc(std::fabs(r.end * 1e6 - r.start * 1e6) / std::fabs(r.step) + 1.0));
}

Tinsolationseries insolationseries(const Tinsolationrequest& r, const Torbitalblocks& blocks, double recordstep,
                                   bool parallel) {
  // The elements follow the dates in order (the interpolation keeps its
  // window from date to date); the insolation of each date is independent.
  Ttelor telor(blocks, recordstep);
  const std::int64_t N = insolationcount(r);
  std::vector<std::array<double, 4>> elements(static_cast<std::size_t>(N));
  Tinsolationseries out;
  out.kyr.resize(static_cast<std::size_t>(N));
  out.wm2.resize(static_cast<std::size_t>(N));
  double t = r.start * 1e6;
  for (std::int64_t i = 0; i < N; ++i, t += r.step) {
    elements[static_cast<std::size_t>(i)] = telor.elements(t);
    out.kyr[static_cast<std::size_t>(i)] = t * 0.001;
  }
  const double phi = r.latitude * degree;
  // char rather than bool, because vector<bool> packs flags into shared words and parallel writes
  // to neighbouring dates would collide.
  std::vector<char> converged(static_cast<std::size_t>(N), 1);
  parallelfor(
      0, N - 1,
      [&](std::int64_t i) {
        const std::array<double, 4>& el = elements[static_cast<std::size_t>(i)];
        // Elements 3 and 2 act as sine and cosine parts; a common positive factor cancels in
        // atan2.
        const double e = el[0], eps = el[1], pibarh = std::atan2(el[3], el[2]);
        double& W = out.wm2[static_cast<std::size_t>(i)];
        switch (r.output) {
          case Tinsolationoutput::truelongitude:
            W = wjour(r.longitude, e, eps, pibarh, phi);
            break;
          case Tinsolationoutput::meanlongitude:
            W = wjcal(r.meanlongitude, e, eps, pibarh, phi);
            break;
          case Tinsolationoutput::month: {
            bool ok = true;
            W = wmcal(r.month, e, eps, pibarh, phi, ok);
            converged[static_cast<std::size_t>(i)] = ok;
            break;
          }
          case Tinsolationoutput::annual:
            W = wam(e);
            break;
        }
      },
      parallel);
  // One warning covers any number of dates that did not converge; their last estimates stay in the
  // series.
  if (std::find(converged.begin(), converged.end(), 0) != converged.end()) out.warnings << QStringLiteral("Too many steps");
  return out;
}

}  // namespace vemra
