#pragma once
// Resampling an irregularly spaced series onto a regular grid: column 1 of
// a matrix holds the positions (ages, depths), the further columns the
// values. The points are taken in ascending order of position whatever the
// order of the rows.

#include <QString>

#include <cstdint>

#include "numerics/arrays.h"

namespace vemra {

enum class Tinterpolation { nearest, linear, quadratic, antialiasing };

// The positions of a series sorted ascending (heap sort), with the row each
// came from.
struct Tseriesorder {
  std::int32_t M = 0;  // number of points
  TarrayD xvals;       // [1..M] positions, ascending
  TarrayI index;       // [1..M] the row of each position
  // The mean spacing (x(M) - x(1)) / (M - 1).
  double meandt() const;
};
Tseriesorder seriesorder(const TarrayDD& arr);

// Why a series cannot be resampled at all: fewer than two points, or all
// positions equal; empty when it can.
QString seriesrefusal(const Tseriesorder& s);
// Why a method cannot resample a series: Quadratic needs three points at
// distinct positions; Linear divides by the spacing of the last two points,
// which is where its bracket can span a zero gap. Empty when it can.
QString methodrefusal(const Tseriesorder& s, Tinterpolation method);

// The number of points of a new spacing (trunc(range / newdt) + 1), or
// after a refusal 0 and the reason: a spacing that is not above 0, or one
// that gives more than maxpoints points.
inline constexpr std::int32_t maxpoints = 9999999;
std::int32_t pointsofspacing(const Tseriesorder& s, double newdt, QString& refusal);
// The spacing of newM points over the range (newM of at least 2).
double spacingofpoints(const Tseriesorder& s, std::int32_t newM);

struct Treginterpol {
  TarrayD positions;  // [1..newM]
  TarrayDD values;    // [1..newM][2..N]; column 1 unused
};

// The series resampled at newM positions x(1) + (j - 1) newdt (accumulated
// by adding newdt once per point). The bracket of a position p is i0 with
// x(i0) <= p < x(i0 + 1), or M - 1 at and beyond the last point. Methods,
// with v(i) the value of the point at x(i):
//   Nearest: v(M) from x(M) on; else the nearer of the two bracket points,
//     a tie going to the right-hand one.
//   Linear: the straight line through the bracket points.
//   Quadratic: the parabola through three consecutive points (the bracket
//     and the neighbour on the side of p's nearer outer point), written
//     around its middle point b as v(b) + t (D + A t / 2), t = p - x(b),
//     with A the second divided difference times 2 and D the slope at b.
//   Antialiasing: a 50-tap windowed-sinc (Hamming) low-pass filter centred
//     on the bracket, cut off at the coarser of the two spacings and scaled
//     by meandt / newdt when the new spacing is the coarser.
// arr holds no missing value.
Treginterpol reginterpolate(const TarrayDD& arr, const Tseriesorder& s, std::int32_t newM, double newdt,
                            Tinterpolation method);

}  // namespace vemra
