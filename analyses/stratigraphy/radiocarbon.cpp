#include "radiocarbon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/parallel.h>
#include <numerics/rootbisect.h>
#include <numerics/truncate.h>

#include "calcurvetables.h"

namespace vemra {

namespace {

// Densities of calendar years above this age are 0.
constexpr double oldestdensityyear = 54950;
// The youngest and oldest calendar years the widened window looks at.
constexpr int youngestcurveyear = 0;
constexpr int oldestcurveyear = 55000;

}  // namespace

Tcalcurve::Tcalcurve(Tcurvename name) {
  switch (name) {
    case Tcurvename::marine20:
      rows_ = marine20curve;
      last_ = marine20rows - 1;
      minage_ = 603;
      break;
    case Tcurvename::shcal20:
      rows_ = shcal20curve;
      last_ = shcal20rows - 1;
      minage_ = 118;
      break;
    default:
      rows_ = intcal20curve;
      last_ = intcal20rows - 1;
      minage_ = 95;
      break;
  }
}

double Tcalcurve::between(int i, double T, double& sigma) const {
  const double f = (rows_[i - 1][0] - T) / (rows_[i - 1][0] - rows_[i][0]);
  sigma = rows_[i - 1][2] + f * (rows_[i][2] - rows_[i - 1][2]);
  return rows_[i - 1][1] + f * (rows_[i][1] - rows_[i - 1][1]);
}

double Tcalcurve::g(double T, double& sigma) const {
  // The first row from index 1 whose calendar age is at most T, else the
  // last: the calendar column falls strictly, so a bisection finds the row
  // the scan from the old end would stop at.
  int lo = 1, hi = last_;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (rows_[mid][0] > T)
      lo = mid + 1;
    else
      hi = mid;
  }
  return between(lo, T, sigma);
}

double Tcalcurve::h(double A) const {
  if (A <= minage_) return 0;
  int i = 1;
  while (i < last_ && rows_[i][1] > A) ++i;
  return rows_[i - 1][0] + (rows_[i - 1][1] - A) / (rows_[i - 1][1] - rows_[i][1]) * (rows_[i][0] - rows_[i - 1][0]);
}

double efunc(double level, double area, const TarrayD& y) {
  double sum = 0;
  for (std::ptrdiff_t i = 1; i < y.length(); ++i)
    if (y[i] > level) sum += y[i];
  return area - sum;
}

double rtbis(const TarrayD& y, double area, double x1, double x2, double xacc) {
  return rtbisect([&y, area](double level) { return efunc(level, area, y); }, x1, x2, xacc);
}

namespace {

// Widens [start, end] to the youngest and oldest curve years y with
// |g(y) - t| <= 8 sqrt(s^2 + sc(y)^2), in one pass over the curve's years,
// the row moving with the year as g would find it (the first row, from the
// old end, at or below the year).
void widenbycurve(const Tcalcurve& curve, double t, double s, std::int64_t& start, std::int64_t& end) {
  const double(*rows)[3] = curve.rows();
  int i = curve.last();
  int youngest = -1, oldest = -1;
  for (int y = youngestcurveyear; y <= oldestcurveyear; ++y) {
    while (i > 1 && rows[i - 1][0] <= y) --i;
    double sc = 0;
    const double mu = curve.between(i, y, sc);
    if (std::fabs(mu - t) <= 8 * std::sqrt(s * s + sc * sc)) {
      if (youngest < 0) youngest = y;
      oldest = y;
    }
  }
  if (youngest < 0) return;
  start = std::min<std::int64_t>(start, youngest);
  end = std::max<std::int64_t>(end, oldest);
}

}  // namespace

bool calendarwindow(const Tcalcurve& curve, double t, double s, std::int64_t& start, std::int64_t& end) {
  const double young = curve.h(t - 8 * s);
  const double old = curve.h(t + 8 * s);
  constexpr double farthest = 1e15;
  if (!(std::fabs(young) < farthest && std::fabs(old) < farthest)) return false;
  start = truncate(young);
  end = truncate(old);
  // Where even t - 8 s lies beyond the curve the measured age is older than
  // the curve reaches. The curve's wide sigma at its old end would admit
  // the years there, whose far-tail density rises to the last year with a
  // density and reads as a mode; such a sample stays beyond the curve,
  // whatever its error.
  if (start <= oldestdensityyear) widenbycurve(curve, t, s, start, end);
  if (start < 300) start = 0;
  if (end < 400) end = 400;
  return start <= end && end - start < maxcalendarwindow;
}

// The level-set intervals of the normalised densities at level L, scanning
// from the young end: a run of years at or above L (not starting at the last
// position) from its first year to the year that ends it.
void levelsetintervals(const TarrayD& x, const TarrayD& p, std::ptrdiff_t n, double L, double total,
                       Tcalibration& c) {
  std::ptrdiff_t k = 1;
  while (k < n) {
    while (k < n && p[k] < L) ++k;
    if (k == n) break;
    const double lo = x[k];
    double sum = 0;
    while (k < n && p[k] >= L) {
      sum += p[k];
      ++k;
    }
    const Tcalinterval found{lo, x[k], 100 * sum / total};
    if (static_cast<int>(c.intervals.size()) < maxrecordedintervals) c.intervals.push_back(found);
    c.drawn.push_back(found);
  }
}

namespace {

// The three recorded intervals of the greatest percent, the earliest winning ties.
void calrankintervals(Tcalibration& c, bool absolute) {
  std::vector<bool> taken(c.intervals.size(), false);
  c.nranked = 0;
  for (int r = 0; r < 3; ++r) {
    int best = -1;
    for (std::size_t i = 0; i < c.intervals.size(); ++i)
      if (!taken[i] && (best < 0 || c.intervals[i].percent > c.intervals[best].percent)) best = static_cast<int>(i);
    if (best < 0) break;
    taken[best] = true;
    Tcalinterval shown = c.intervals[best];
    if (absolute) {
      shown.lo = std::fabs(shown.lo);
      shown.hi = std::fabs(shown.hi);
    }
    c.ranked[c.nranked++] = shown;
  }
}

double calabscissa(std::int64_t year, Tcaloutput output) {
  switch (output) {
    case Tcaloutput::bp2000: return -static_cast<double>(year) - 50;
    case Tcaloutput::ce: return 1950 - static_cast<double>(year);
    default: return -static_cast<double>(year);
  }
}

// The first position whose cumulative sum reaches the share.
std::ptrdiff_t calfirstreaching(const TarrayD& cum, std::ptrdiff_t n, double share) {
  std::ptrdiff_t k = 1;
  while (k < n && cum[k] < share) ++k;
  return k;
}

}  // namespace

Tcalibration calibrate(const Tcalcurve& curve, double t0, double s0, double R, double sR, Tcaloutput output) {
  Tcalibration c;
  const double t = t0 - R;
  const double s = std::sqrt(s0 * s0 + sR * sR);
  std::int64_t start = 0, end = 0;
  if (!calendarwindow(curve, t, s, start, end)) return c;
  const std::ptrdiff_t n = end - start + 1;
  c.x.setlength(n + 1);
  c.p.setlength(n + 1);
  const double root2pi = std::sqrt(2 * std::numbers::pi);
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    const std::int64_t y = start + k - 1;
    c.x[k] = calabscissa(y, output);
    if (y > oldestdensityyear || y < 1) continue;
    double sc = 0;
    const double mu = curve.g(static_cast<double>(y), sc);
    const double v = s * s + sc * sc;
    c.p[k] = std::exp(-0.5 * (mu - t) * (mu - t) / v) / (std::sqrt(v) * root2pi);
  }
  std::ptrdiff_t top = 1;
  for (std::ptrdiff_t k = 2; k <= n; ++k)
    if (c.p[k] > c.p[top]) top = k;
  const double peak = c.p[top];
  if (!(peak > 0)) return c;
  double total = 0;
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    c.p[k] /= peak;
    total += c.p[k];
  }
  c.mode = c.x[top];

  const double L = rtbis(c.p, 0.95 * total, 0, 1, 0.0001);
  levelsetintervals(c.x, c.p, n, L, total, c);

  TarrayD cum(n + 1);
  cum[1] = c.p[1];
  for (std::ptrdiff_t k = 2; k <= n; ++k) cum[k] = cum[k - 1] + c.p[k];
  c.median = c.x[calfirstreaching(cum, n, total / 2)];
  c.low = c.x[calfirstreaching(cum, n, 0.025 * total)];
  c.high = c.x[calfirstreaching(cum, n, 0.975 * total)];
  c.hasstats = true;

  const bool absolute = output != Tcaloutput::ce;
  const auto shown = [absolute](double v) { return absolute ? std::fabs(v) : v; };
  c.shownmode = shown(c.mode);
  c.shownmedian = shown(c.median);
  c.shownlow = shown(c.low);
  c.shownhigh = shown(c.high);
  calrankintervals(c, absolute);
  return c;
}

bool calibratable(double age, double error) { return !ismissing(age) && !ismissing(error) && error > 0; }

std::vector<Tcalibration> calibratesamples(const Tcalcurve& curve, const TarrayDD& samples, std::int32_t n, double R,
                                           double sR, Tcaloutput output, bool parallel) {
  std::vector<Tcalibration> result(static_cast<std::size_t>(std::max(n, 0)));
  parallelfor(
      1, n,
      [&](std::int64_t i) {
        const double age = samples[i][1], error = samples[i][2];
        if (calibratable(age, error))
          result[static_cast<std::size_t>(i - 1)] = calibrate(curve, age, error, R, sR, output);
      },
      parallel);
  return result;
}

}  // namespace vemra
