#pragma once
// Insolation at the top of the atmosphere (W/m2) from the Earth's orbital
// elements (Berger's formulation): daily insolation at a true or a mean
// longitude of the Earth, the mean of a month, and the global annual mean.
// Angles in radians unless named degrees; pibar is the longitude of
// perihelion plus pi, as the formulas take it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "orbitalblocks.h"

namespace vemra {

// The solar constant, W/m2.
inline constexpr double insolationso = 1368.0;

// Mean longitude from true longitude l: with v = l - pibar and
// b = sqrt(1 - e^2), l - 2 [(e/2 + e^3/8)(1 + b) sin v - (e^2/4)(b + 1/2)
// sin 2v + (e^3/8)(b + 1/3) sin 3v] (Berger 1978), the inverse of moyvrai to
// the third power of e.
double vraimoy(double l, double e, double pibar);
// True longitude from mean longitude m: with v = m - pibar,
// m + (2e - e^3/4) sin v + (5/4) e^2 sin 2v + (13/12) e^3 sin 3v.
double moyvrai(double m, double e, double pibar);
// Daily mean insolation at true longitude l and latitude phi, with polar
// day and polar night.
double cwj(double l, double e, double pibar, double eps, double phi);
// Daily insolation at true longitude L (degrees).
double wjour(double L, double e, double eps, double pibarh, double phi);
// Daily insolation at mean longitude M (degrees from the vernal equinox).
double wjcal(double M, double e, double eps, double pibarh, double phi);
// Mean insolation of month 1..12 (month 4 starts at the vernal equinox), the
// mean of the daily insolation over 30 degrees of mean longitude by Romberg
// integration; converged false when 20 refinements did not reach a relative
// 1e-6 (the last estimate is returned).
double wmcal(std::int32_t month, double e, double eps, double pibarh, double phi, bool& converged);
// Global mean annual insolation, So / (4 sqrt(1 - e^2)).
double wam(double e);

// Romberg integration of f from a to b: trapezoid refinements 1..20, each
// from the fifth on extrapolated to step 0 through the last five by
// Neville's scheme, until the error is within 1e-6 of the estimate.
double qromb(const std::function<double(double)>& f, double a, double b, bool& converged);

enum class Tinsolationoutput { truelongitude = 1, meanlongitude, month, annual };

struct Tinsolationrequest {
  Tinsolationoutput output = Tinsolationoutput::month;
  double start = -2, end = 0;  // millions of years
  double step = 1000;          // years
  double latitude = 0;         // degrees
  double longitude = 0;        // true longitude, degrees
  double meanlongitude = 0;    // degrees
  std::int32_t month = 1;
};

// The refusal of a request before anything is read (empty when none): step,
// oldest age, the future and start after end.
QString insolationrefusal(const Tinsolationrequest& request);

// The number of dates from start to end in steps (the table's rows).
std::int64_t insolationcount(const Tinsolationrequest& request);

struct Tinsolationseries {
  std::vector<double> kyr, wm2;
  QStringList warnings;  // "Too many steps" when some monthly mean did not converge
};

// The series for a request whose range is in `blocks` (readorbitalblocks
// with step `recordstep`); the dates' insolations on all cores when parallel
// (the same numbers either way).
Tinsolationseries insolationseries(const Tinsolationrequest& request, const Torbitalblocks& blocks, double recordstep,
                                   bool parallel = true);

}  // namespace vemra
