#pragma once
// The cubic smoothing spline of de Boor ("A practical guide to splines",
// SMOOTH): among the cubic splines with breaks at the data abscissae, the one
// of least integrated squared second derivative with
// sum ((y_i - f(x_i))/dy_i)^2 <= S. Banded (linear in n) throughout. Arrays
// are used from index 1.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// Data sorted by x with ties merged: each run of equal x (within rounding,
// sortabscissae) becomes one point with y the 1/dy^2-weighted mean and
// dy = 1/sqrt(sum 1/dy^2); ind holds the input index of the run's first
// member. x may be held times xunit and y and dy times yunit, powers of two
// (1 unless a caller sets them).
struct Tsplinedata {
  std::int32_t n = 0;
  TarrayD x, y, dy;
  TarrayI ind;
  double xunit = 1.0, yunit = 1.0;
  // x[i] in the data's unit.
  double datax(std::int32_t i) const { return x[i] / xunit; }
};

// Sorts the n points by x (heapsort2, carrying the indices) and merges ties,
// x equal within rounding among them (sortabscissae).
Tsplinedata reduceties(const TarrayD& x, const TarrayD& y, const TarrayD& dy, std::int32_t n);

// The two steps of reduceties, for callers that reduce many sets of points
// sharing their x (or their storage). sortabscissae: xs[1..n] the x values
// ascending and ind the input index of each, by heapsort2 from 1..n, so the
// order is a function of x alone; x equal within rounding (0.3 beside
// 0.1 + 0.2) are given the smallest's value (joinroundingties), a tie as
// equal x are. mergeties: the runs of equal xs merged into d, whose arrays
// are only grown (to n + 1 at least), never shrunk.
void sortabscissae(const TarrayD& x, std::int32_t n, TarrayD& xs, TarrayI& ind);
void mergeties(const TarrayD& xs, const TarrayI& ind, const TarrayD& y, const TarrayD& dy, std::int32_t n,
               Tsplinedata& d);

// The band work of smooth (the matrix of de Boor's SETUPQ in columns 1..7,
// Q^T y, u and Qu). A caller that fits many splines keeps one and hands it
// to every fit: it grows to the largest fit and is then reused, so repeated
// fits allocate nothing.
struct Tsmoothwork {
  TarrayDD v;
  TarrayD qty, u, qu;
  void reserve(std::int32_t n);
};

// Fits the spline to x[1..n] (strictly increasing), y, dy > 0 with bound S.
// a is sized (n + 1) x 5: a[i][1..4] the value and the first three
// derivatives at x_i (right-hand limits), interval i = 1..n - 1. n = 2 gives
// the line through both points; S <= 0 the interpolating spline; an S at or
// above the weighted straight line's misfit gives that line. Otherwise p is
// found by a secant search on 1/sqrt(SF(q)), q = p/(1 - p), until
// |SF - S| <= 0.01 S; pfinal, when given, receives the final p (0 for the
// line, 1 for interpolation). Returns false (a unfinished) when the search stalls:
// 1/sqrt(SF) repeats exactly, or 1000 steps pass. An a of the right size is
// overwritten in place; work holds the band work between fits.
bool smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, std::int32_t n, double S, TarrayDD& a,
            Tsmoothwork& work, double* pfinal = nullptr);
bool smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, std::int32_t n, double S, TarrayDD& a,
            double* pfinal = nullptr);

// de Boor's INTERV: left with breaks[left] <= t < breaks[left + 1], starting
// from and updating the hint ilo (1 before each sweep of evaluations);
// flag -1 left of breaks[1] (left 1), 1 at or right of breaks[lxt] (0 when
// equal), with left the last interval of positive width.
std::int32_t interv(const TarrayD& breaks, std::int32_t lxt, double t, std::int32_t& ilo, std::int32_t& flag);

// The spline of a (from smooth) with l intervals over breaks[1..l + 1] at t,
// by Horner's rule on the interval's Taylor form; the end pieces extend
// outside the breaks.
double ppvalu(const TarrayD& breaks, const TarrayDD& a, std::int32_t l, double t, std::int32_t& ilo);

// True when the spline of a with l intervals is monotone: no break slope of
// the strictly opposite sign to the first break's slope, and no root of the
// derivative c2 + c3 h + c4 h^2/2 with 0 <= h < width inside any interval.
bool monotone(const TarrayD& breaks, const TarrayDD& a, std::int32_t l);

// The leave-one-out score of factor f on m reduced points: every interior
// point is predicted by the spline of the other m - 1 points with
// S = f^2 (m - 1), and the score is the root of the summed squared
// prediction errors; +infinity (rejected) when a fit stalls or, with
// monotoneonly, is not monotone.
double crossvalidationscore(const Tsplinedata& d, double f, bool monotoneonly);

// Leave-one-out cross-validation of the smoothing factor on m reduced
// points: for f = 0, 0.025, ..., 10 every interior point is predicted by the
// spline of the other m - 1 points with S = f^2 (m - 1); the score is the
// root of the summed squared prediction errors. A stalled fit, or with
// monotoneonly a non-monotone one, rejects the candidate. Returns the factor
// of the strictly smallest score (ties keep the smaller factor), or -1 when
// all are rejected. Candidates run on all cores; progress, when given, hears
// the percentage of candidates scored while they run, and what it throws
// ends the search.
double crossvalidate(const Tsplinedata& d, bool monotoneonly, const std::function<void(int percent)>& progress = {});

}  // namespace vemra
