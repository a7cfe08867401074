#pragma once
// Radiocarbon calibration of one measured age against one of the built-in
// 2020 curves (calcurvetables.h): the normal density of the measured age at
// every whole calendar year of a window around it, normalised, with its
// mode, median, 95 % percentile interval and 95 % highest-density region
// split into level-set intervals (the classical probability method, as in
// Stuiver and Reimer 1993, Radiocarbon 35:215-230).

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

enum class Tcurvename { intcal20, marine20, shcal20 };

// One calibration curve: its rows (calendar age, 14C age, sigma) from
// 55000 cal BP at index 0 to 0 cal BP at the last index.
class Tcalcurve {
 public:
  explicit Tcalcurve(Tcurvename name);

  // Forward lookup: the curve's 14C age at calendar age T (cal BP) and its
  // 1-sigma, linear between the two rows around T (the first row, scanning
  // from the old end, whose calendar age is at most T, and the row before
  // it); T beyond either end is extrapolated from the two end rows.
  double g(double T, double& sigma) const;
  // Inverse lookup: a calendar age (cal BP) at which the curve reaches the
  // 14C age A, linear between rows; the oldest such crossing, since the
  // scan starts at the old end. 0 when A is at most the curve's smallest
  // 14C age.
  double h(double A) const;

  // g between row i - 1 and row i (1 <= i <= last).
  double between(int i, double T, double& sigma) const;

  int last() const { return last_; }
  double minage() const { return minage_; }
  const double (*rows() const)[3] { return rows_; }

 private:
  const double (*rows_)[3];
  int last_;
  double minage_;
};

// area minus the sum of y[1] .. y[length - 1] that are greater than level.
double efunc(double level, double area, const TarrayD& y);
// The level in [x1, x2] at which efunc changes sign, by bisection to xacc
// (at most 100 halvings; Numerical Recipes, rtbis); 0 when efunc does not
// change sign between x1 and x2.
double rtbis(const TarrayD& y, double area, double x1, double x2, double xacc);

enum class Tcaloutput { bp1950, bp2000, ce };

// A level-set interval: its young and old ends as plot abscissae and its
// share of the probability in percent.
struct Tcalinterval {
  double lo = 0, hi = 0, percent = 0;
};

inline constexpr int maxrecordedintervals = 100;

struct Tcalibration {
  // The grid: the plot abscissa of each calendar year (-year in BP, 1950 -
  // year in CE) and its density, normalised to a peak of 1, from position 1.
  TarrayD x, p;
  // False when the density is 0 everywhere (or the sample was not
  // calibrated): nothing below holds then.
  bool hasstats = false;
  // Signed abscissae, as plotted.
  double mode = 0, median = 0, low = 0, high = 0;
  std::vector<Tcalinterval> intervals;  // the first maxrecordedintervals found
  std::vector<Tcalinterval> drawn;      // every interval found (percent not kept)
  // What the table shows: mode, median, percentile bounds and the ends of
  // the three largest recorded intervals, as positive years in the BP
  // formats and signed years in CE; ranked[0..nranked-1], largest first.
  double shownmode = 0, shownmedian = 0, shownlow = 0, shownhigh = 0;
  Tcalinterval ranked[3];
  int nranked = 0;
};

// Appends the level-set intervals of the densities p[1..n] at level L to
// c.drawn, and the first maxrecordedintervals of them to c.intervals.
// Scanning from position 1: positions below L are skipped (the scan ends
// when that reaches position n); a run of positions at or above L, ended by
// the first position below L or by position n, gives the interval from the
// x of its first position to the x of the position that ended it, with the
// run's share of total in percent.
void levelsetintervals(const TarrayD& x, const TarrayD& p, std::ptrdiff_t n, double L, double total,
                       Tcalibration& c);

// A sample's grid may span at most this many calendar years; a wider window
// (an absurd age or error) is not calibrated, like a sample beyond the curve.
inline constexpr std::int64_t maxcalendarwindow = 1'000'000;

// The calendar window of a measured age t with error s: from
// min(trunc h(t - 8 s), youngest year y in 0..55000 with |g(y) - t| <=
// 8 sqrt(s^2 + sc(y)^2)) to max(trunc h(t + 8 s), oldest such year), a
// start below 300 lowered to 0 and an end below 400 raised to 400. The
// curve's sigma and its reversals widen the window beyond h(t -+ 8 s), which
// alone loses much of the probability where the curve is flat or turns.
// A window from h whose start lies beyond 54950 cal BP (an age beyond the
// curve) is not widened: it has no year with a density.
// False when the window is not finite or wider than maxcalendarwindow.
bool calendarwindow(const Tcalcurve& curve, double t, double s, std::int64_t& start, std::int64_t& end);

// Calibrates the measured age t0 with error s0 after a reservoir offset R
// with error sR (t = t0 - R, s = sqrt(s0^2 + sR^2)): the density of every
// whole year of the calendar window is exp(-(mu - t)^2 / (2 v)) / sqrt(2 pi v)
// with (mu, sc) = g(year) and v = s^2 + sc^2, 0 above 54950 cal BP and
// below 1. The mode is the youngest of equal maxima; the 95 % level L comes
// from rtbis(p, 0.95 total, 0, 1, 0.0001); an interval runs from the first
// year at or above L to the first year below it.
Tcalibration calibrate(const Tcalcurve& curve, double t0, double s0, double R, double sR, Tcaloutput output);

// Whether a sample can be calibrated: its age and error present and the
// error above 0 (a zero or negative 1-sigma has no dating error to draw).
bool calibratable(double age, double error);

// calibrate for every row i = 1..n of the samples (age in column 1, error in
// column 2), element i - 1 of the result; a row that is not calibratable is
// not calibrated (no statistics). The rows are independent and run on
// all cores when parallel is set, with the same results as in order.
std::vector<Tcalibration> calibratesamples(const Tcalcurve& curve, const TarrayDD& samples, std::int32_t n, double R,
                                           double sR, Tcaloutput output, bool parallel = true);

}  // namespace vemra
