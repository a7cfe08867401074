/*
 * Sorts a series by position and evaluates it at evenly spaced points. seriesorder() leaves the
 * matrix untouched and yields sorted positions plus row numbers, which the later steps use to
 * reach the values. The two refusal functions come next, seriesrefusal() before methodrefusal(),
 * because the interpolation formulas divide without checking. reginterpolate() then walks the new
 * positions, finds the bracket of each and calls one value function per column.
 */
#include "reginterpol.h"

#include <cmath>
#include <numbers>

#include "numerics/roundingzero.h"
#include "numerics/sorting.h"
#include "numerics/truncate.h"

namespace vemra {

// Needs M of at least 2, which seriesrefusal() establishes. Five points from 0 to 10 give 2.5.
double Tseriesorder::meandt() const { return (xvals[M] - xvals[1]) / (M - 1); }

// Entry 0 of the arrays is unused, hence length - 1 points. Positions 5, 1, 3 give xvals 1, 3, 5
// and index 2, 3, 1; rows at equal positions have no promised order.
Tseriesorder seriesorder(const TarrayDD& arr) {
  Tseriesorder s;
  s.M = static_cast<std::int32_t>(arr.length() - 1);
  s.xvals.setlength(s.M + 1);
  s.index.setlength(s.M + 1);
  for (std::int32_t i = 1; i <= s.M; ++i) {
    s.xvals[i] = arr[i][1];
    s.index[i] = i;
  }
  heapsort2(s.M, s.xvals, s.index);
  return s;
}

namespace {
// Whether the sorted positions x(i) and x(j) are equal within rounding
// (0.3 beside 0.1 + 0.2 are): a gap of rounding is no gap to divide by.
bool samepositions(const Tseriesorder& s, std::int32_t i, std::int32_t j) {
  return rangewithinrounding(s.xvals[i], s.xvals[j]);
}
}  // namespace

QString seriesrefusal(const Tseriesorder& s) {
  if (s.M < 2) return QStringLiteral("At least two rows must be selected");
  // In sorted order, equal ends mean that everything between them is equal too.
  if (samepositions(s, 1, s.M)) return QStringLiteral("All positions in the first column are equal");
  return {};
}

QString methodrefusal(const Tseriesorder& s, Tinterpolation method) {
  if (method == Tinterpolation::quadratic) {
    if (s.M < 3) return QStringLiteral("Quadratic interpolation needs at least three rows");
    // Comparing neighbours is enough, since sorting puts equal positions side by side.
    for (std::int32_t i = 2; i <= s.M; ++i)
      if (samepositions(s, i - 1, i)) return QStringLiteral("Quadratic interpolation needs distinct positions");
  }
  // Earlier brackets satisfy x(i0) <= p < x(i0 + 1) and so have a gap above zero; the last one is
  // also used for p >= x(M), where that does not hold.
  if (method == Tinterpolation::linear && samepositions(s, s.M - 1, s.M))
    return QStringLiteral("Linear interpolation needs distinct last two positions");
  return {};
}

std::int32_t pointsofspacing(const Tseriesorder& s, double newdt, QString& refusal) {
  // Written as a negation so that NaN is refused as well.
  if (!(newdt > 0)) {
    refusal = QStringLiteral("The new spacing must be positive");
    return 0;
  }
  const double points = (s.xvals[s.M] - s.xvals[1]) / newdt;
  // The bound is checked before the cast, which would be undefined for a huge quotient. It is
  // strict because 1 is added below: a range of 10 at spacing 3 gives 3.33, hence 4 points at 0,
  // 3, 6 and 9.
  if (!(points < maxpoints)) {
    refusal = QStringLiteral("The new spacing gives more than 9999999 points");
    return 0;
  }
  return static_cast<std::int32_t>(truncate(points)) + 1;
}

double spacingofpoints(const Tseriesorder& s, std::int32_t newM) {
  return (s.xvals[s.M] - s.xvals[1]) / (newM - 1);
}

namespace {
// The points of a series in order of position: x(i) and the value of column
// l in the row of x(i).
struct Tsortedseries {
  // Both members are references, so the matrix and the order must outlive this view.
  const TarrayDD& arr;
  const Tseriesorder& s;
  double x(std::int32_t i) const { return s.xvals[i]; }
  double v(std::int32_t i, std::int32_t l) const { return arr[s.index[i]][l]; }
};

double nearestvalue(const Tsortedseries& d, std::int32_t i0, double p, std::int32_t l) {
  if (p >= d.x(d.s.M)) return d.v(d.s.M, l);
  return std::fabs(d.x(i0 + 1) - p) <= std::fabs(d.x(i0) - p) ? d.v(i0 + 1, l) : d.v(i0, l);
}

// Between (2, 10) and (4, 20), p = 3 gives 10 + 10 * 1 / 2 = 15. A p past the last point continues
// the last line.
double linearvalue(const Tsortedseries& d, std::int32_t i0, double p, std::int32_t l) {
  return d.v(i0, l) + (d.v(i0 + 1, l) - d.v(i0, l)) * (p - d.x(i0)) / (d.x(i0 + 1) - d.x(i0));
}

double quadraticvalue(const Tsortedseries& d, std::int32_t i0, double p, std::int32_t l) {
  const std::int32_t M = d.s.M;
  std::int32_t a = i0;  // the first of the three points
  // The end brackets are handled first, which keeps i0 - 1 and i0 + 2 within 1 to M in the
  // comparison below. Equal distances keep the right-hand neighbour.
  if (i0 == 1)
    a = 1;
  else if (i0 == M - 1)
    a = M - 2;
  else if (std::fabs(d.x(i0 + 2) - p) > std::fabs(d.x(i0 - 1) - p))
    a = i0 - 1;
  const double xa = d.x(a), xb = d.x(a + 1), xc = d.x(a + 2);
  const double fa = d.v(a, l), fb = d.v(a + 1, l), fc = d.v(a + 2, l);
  // s1 and s2 are the slopes right and left of b. For squares at 1, 2, 4 they are 6 and 3, so A =
  // 2 and D = 6 - 2 = 4; p = 3 then gives 4 + 1 * (4 + 1) = 9.
  const double s1 = (fc - fb) / (xc - xb), s2 = (fa - fb) / (xa - xb);
  const double A = 2 * (s1 - s2) / (xc - xa);
  // Both forms give the same slope in exact arithmetic; the wider of the two gaps decides which is
  // used.
  const double D = xc + xa >= 2 * xb ? s1 - (A / 2) * (xc - xb) : (fb - fa) / (xb - xa) + (A / 2) * (xb - xa);
  const double t = p - xb;
  return fb + t * (D + (A / 2) * t);
}

double antialiasedvalue(const Tsortedseries& d, std::int32_t i0, double p, std::int32_t l, double newdt) {
  const double meandt = d.s.meandt();
  // The sinc has its zeros at multiples of the coarser spacing: mean spacing 1 and new spacing 2
  // give pi / 2, with zeros every 2 units.
  const double w = std::numbers::pi / (newdt > meandt ? newdt : meandt);
  double sum = 0;
  for (std::int32_t f = 1; f <= 50; ++f) {
    // f = 25 is the left bracket point and f = 26 the right one; taps that fall outside the series
    // add nothing.
    const std::int32_t i = i0 + f - 25;
    if (i < 1 || i > d.s.M) continue;
    // Here sin(arg) / arg would be 0 / 0, so the point enters with weight 1, the limit of that
    // quotient.
    if (d.x(i) == p) {
      sum += d.v(i, l);
      continue;
    }
    // The window falls to 0.08 at both end taps, f = 1 and f = 50.
    const double window = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * (f - 1) / 49);
    const double arg = w * (d.x(i) - p);
    sum += d.v(i, l) * window * std::sin(arg) / arg;
  }
  return newdt > meandt ? sum * meandt / newdt : sum;
}
}  // namespace

Treginterpol reginterpolate(const TarrayDD& arr, const Tseriesorder& s, std::int32_t newM, double newdt,
                            Tinterpolation method) {
  const std::int32_t M = s.M, N = static_cast<std::int32_t>(arr.cols() - 1);
  const Tsortedseries d{arr, s};
  Treginterpol r;
  r.positions.setlength(newM + 1);
  r.values.setlength(newM + 1, N + 1);
  double p = s.xvals[1];
  // The positions grow, so the bracket search goes on from where the last
  // one stopped (the same k as a search from 1).
  std::int32_t k = 1;
  for (std::int32_t j = 1; j <= newM; ++j, p += newdt) {
    r.positions[j] = p;
    while (p >= d.x(k) && k < M) ++k;
    // The search passes every position not above p, so k is at least 2 and i0 at least 1. With x =
    // 0, 1, 1, 3 and p = 1, k stops at 4 and i0 is 3, the later of the equal points; at p = 3 the
    // limit k < M holds i0 at 3.
    const std::int32_t i0 = k - 1;
    for (std::int32_t l = 2; l <= N; ++l) {
      double e = 0;
      switch (method) {
        case Tinterpolation::nearest: e = nearestvalue(d, i0, p, l); break;
        case Tinterpolation::linear: e = linearvalue(d, i0, p, l); break;
        case Tinterpolation::quadratic: e = quadraticvalue(d, i0, p, l); break;
        case Tinterpolation::antialiasing: e = antialiasedvalue(d, i0, p, l, newdt); break;
      }
      r.values[j][l] = e;
    }
  }
  return r;
}

}  // namespace vemra
