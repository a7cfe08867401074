#pragma once
// The building blocks of FAST-LTS for a straight line (Rousseeuw and Van
// Driessen 2006, Computing LTS regression for large data sets, Data Mining and
// Knowledge Discovery 12: 29-45): robust standardisation, selection, subsets
// drawn from the runtime's generator, elemental solutions, the univariate MCD
// intercept adjustment, the best lists of the stages and the transformation
// back to the scale of the data. fastlts.h puts them together.
//
// A line has p coefficients: p = 2 (slope, intercept) with an intercept,
// p = 1 (slope) through the origin. Vectors are used from index 1.

#include <array>
#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

using Tltscoef = std::array<double, 2>;  // slope, then intercept (0 through the origin)

// The k-th smallest of a[1..n] (1 <= k <= n) by Hoare's FIND: a is rearranged
// so that a[1..k] hold the k smallest values and a[k] the k-th; index[1..n]
// (when given) is permuted along with a.
double findq(TarrayD& a, std::int32_t n, std::int32_t k, TarrayI* index = nullptr);

// The median of a[1..n], n >= 1: the (n div 2 + 1)-th smallest for odd n, the
// mean of the (n/2)-th and (n/2 + 1)-th smallest for even n, both by findq.
// a is rearranged.
double amdan(TarrayD& a, std::int32_t n);

// C(n, k) as the product over j = 1..k of (n - j + 1)/(k - j + 1) in floating
// point, rounded to the nearest whole number.
std::int64_t ncomb(std::int32_t n, std::int32_t k);

// Steps index[1..p] to the p-subset of 1..n that follows it in lexicographic
// order (the first is 1..p; the last, n - p + 1..n, stays as it is).
void genpn(std::int32_t n, std::int32_t p, TarrayI& index);

// A random p-subset of 1..n into index[1..p]: each member is trunc(u n) + 1,
// u a uniform of the runtime's generator, redrawn while it is already taken.
void rangen(std::int32_t n, std::int32_t p, TarrayI& index);

// The group sizes of a partitioned run of n >= 600 cases: g = min(5,
// trunc(n / 300)) groups around q = n div g, or five groups of 300 from 1500
// cases on. Empty below 600.
std::vector<std::int32_t> ltsgroupsizes(std::int32_t n);

// Draws the groups of a partitioned run from cases 1..n without replacement:
// group 1 first, then group 2 and so on; with d cases drawn, a draw takes
// r = trunc(u (n - d)) and the (r + 1)-th case not yet drawn. cases[1..N] are
// the drawn case numbers ascending, groups[1..N] the group of each (N the sum
// of the sizes).
void rdraw(std::int32_t n, const std::vector<std::int32_t>& sizes, TarrayI& cases, TarrayI& groups);

// Solves the p x p system a c = b (p <= 2) by Gaussian elimination with
// partial pivoting; false when a pivot is at most 1e-8 in absolute value.
bool equat(std::array<std::array<double, 2>, 2> a, Tltscoef b, std::int32_t p, Tltscoef& c);

// Inverts the p x p matrix a (p <= 2) in place by Gauss-Jordan elimination
// with partial pivoting; false on a zero pivot.
bool matnv(std::array<std::array<double, 2>, 2>& a, std::int32_t p);

// Robust standardisation of v[1..n] in place: with an intercept about the
// median m with the scale s = 1.4826 median |v - m|, through the origin about
// m = 0 with s = 1.4826 median |v|; a scale within rounding of 0 relative to
// the largest |v| (roundingzero.h) is replaced by 1.2533 mean |v - m|. False
// (v unchanged) when that too is within rounding of 0: a column without
// spread in any unit (a fixed bound such as 1e-6 would take every column of
// data near 1E-7 for one).
bool statis(TarrayD& v, std::int32_t n, bool intercept, double& centre, double& scale);

// The univariate minimum covariance determinant of the ascending w[1..n]: the
// window of h consecutive values with the smallest sum of squared deviations
// from its own mean (sums updated from window to window; of several windows
// with exactly that sum the ((count + 1) div 2)-th); returns its mean.
double mcduni(const TarrayD& w, std::int32_t n, std::int32_t h);

// Sorts a[1..n] ascending. The sorted values are all that is used, so the
// method does not show: a radix sort of the keys of the values (their bits,
// mapped so that the key order is the numeric order), on their upper half
// with an insertion sort after it; it runs in linear time without the
// mispredicted branches of comparison sorts.
void shsort(TarrayD& a, std::int32_t n);

// The best list of a stage: ten slots ordered by their objectives. A slot that
// was never filled holds the objective 1e26 and the slope 1000000.
struct Tltsslot {
  Tltscoef coef{1000000.0, 0.0};
  std::int32_t trial = 0;
  double objective = 1e26;
};

class Tltsbest {
 public:
  static constexpr int size = 10;
  Tltsbest() = default;
  const Tltsslot& slot(int k) const { return slots_[k - 1]; }  // k = 1..10
  bool filled(int k) const { return slots_[k - 1].coef[0] != 1000000.0; }
  // Puts a trial's result at the first slot whose objective is not smaller,
  // shifting the slots below down and dropping slot 10. When that slot's
  // objective equals the trial's and every slot from there on with that
  // objective holds the same coefficients, the trial is left out.
  void insert(const Tltscoef& coef, std::int32_t trial, double objective);

 private:
  std::array<Tltsslot, size> slots_;
};

// The coefficients of the standardised fit on the scale of the data: slope
// c1 sy / sx and, with an intercept, intercept c2 sy - slope mx + my (0
// through the origin).
void rtran(const Tltscoef& c, std::int32_t p, double mx, double sx, double my, double sy, double& slope,
           double& intercept);

}  // namespace vemra
