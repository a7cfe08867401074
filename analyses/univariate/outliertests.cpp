/*
 * Computes the tests on a private copy of the column's known values, each kept beside its original
 * position so that a suspect can be traced back after sorting or removal. Grubbs' test and the
 * multiple procedure both find their candidate with farthest; Dixon's test sorts the copy and
 * compares its ratio with those of simulated normal samples. Arrays are used from index 1.
 */
#include "outliertests.h"

#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/interrupt.h>
#include <numerics/random.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

constexpr std::int32_t dixondiscarded = 99999;
constexpr std::int32_t dixonsamples = 199999;

// The known values of the column and their positions.
struct Tknown {
  // Sized by col.n, which must therefore equal the number of non-missing cells in 1..nall. Cells
  // 5, missing, 7 give x = 5, 7 and rows = 1, 3.
  TarrayD x;
  TarrayD rows;  // positions, carried through sorts
  std::int32_t n = 0;
  explicit Tknown(const Tcolumn& col) : x(col.n + 1), rows(col.n + 1) {
    for (std::int32_t i = 1; i <= col.nall; ++i)
      if (!ismissing(col.vec[i])) {
        ++n;
        x[n] = col.vec[i];
        rows[n] = i;
      }
  }
};

// The first element of v[1..n] farthest from the mean, and that distance in
// standard deviations (0 for values equal within rounding).
double farthest(const TarrayD& v, std::int32_t n, std::int32_t& at) {
  // vecmean and vecstdev take no length, so the first n values are copied into an array of exactly
  // that size; v keeps its full length while the multiple procedure shrinks n.
  TarrayD w(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) w[i] = v[i];
  const double mean = vecmean(w), sd = vecstdev(w);
  // Starting below zero lets the first value set the maximum; the strict comparison then keeps the
  // earliest of equal distances.
  double largest = -1.0;
  at = 1;
  for (std::int32_t i = 1; i <= n; ++i)
    if (std::fabs(v[i] - mean) > largest) {
      largest = std::fabs(v[i] - mean);
      at = i;
    }
  // Their deviations from a rounded mean are no spread.
  return equalwithinrounding(w, n) ? 0.0 : largest / sd;
}

// Testing the gap first avoids 0/0 when tied values make the range zero too.
double gapratio(double gap, double range) { return gap == 0.0 ? 0.0 : gap / range; }

}  // namespace

double grubbsfx(double p, double G, std::int32_t N) {
  double t = 0.0;
  // The sign of t does not matter, as only its square is used.
  tquantile(p / (2.0 * N), N - 2.0, t);
  return (N - 1.0) / std::sqrt(static_cast<double>(N)) * std::sqrt(t * t / (N - 2.0 + t * t)) - G;
}

double grubbsrtbis(double x1, double x2, double xacc, double G, std::int32_t N) {
  const double f1 = grubbsfx(x1, G, N), f2 = grubbsfx(x2, G, N);
  if (f1 * f2 >= 0.0) return 0.0;
  // r stays at an end where the function is negative and dx points to the other end, whichever
  // that is. Between 0.0001 and 0.999999 with the negative end at the top, dx starts at -0.999899
  // and the first midpoint is about 0.50005.
  double r = f1 < 0.0 ? x1 : x2;
  double dx = f1 < 0.0 ? x2 - x1 : x1 - x2;
  for (int j = 0; j < 100; ++j) {
    dx /= 2.0;
    const double m = r + dx;
    const double fm = grubbsfx(m, G, N);
    if (fm < 0.0) r = m;
    if (std::fabs(dx) < xacc || fm == 0.0) break;
  }
  return r;
}

double dixonratio(const TarrayD& x, std::int32_t N, bool& low) {
  // The adjacent gaps choose the end for every N, even where the ratio spans two gaps; a tie goes
  // to the high end. For 1, 2, 3, 9 the gaps are 1 and 6, so the high end gives 6/8 = 0.75.
  low = x[2] - x[1] > x[N] - x[N - 1];
  if (N <= 7) return low ? gapratio(x[2] - x[1], x[N] - x[1]) : gapratio(x[N] - x[N - 1], x[N] - x[1]);
  if (N <= 10) return low ? gapratio(x[2] - x[1], x[N - 1] - x[1]) : gapratio(x[N] - x[N - 1], x[N] - x[2]);
  if (N <= 13) return low ? gapratio(x[3] - x[1], x[N - 1] - x[1]) : gapratio(x[N] - x[N - 2], x[N] - x[2]);
  return low ? gapratio(x[3] - x[1], x[N - 2] - x[1]) : gapratio(x[N] - x[N - 2], x[N] - x[3]);
}

const char* dixonname(std::int32_t N) { return N <= 7 ? "r10" : N <= 10 ? "r11" : N <= 13 ? "r21" : "r22"; }

Toutliersingle outliersingle(const Tcolumn& col, const std::function<void(int)>& progress) {
  Toutliersingle r;
  Tknown known(col);
  const std::int32_t N = known.n;
  r.N = N;
  std::int32_t at = 1;
  r.G = farthest(known.x, N, at);
  r.grubbsrow = static_cast<std::int32_t>(known.rows[at]);
  // A G below the critical value at 0.999999 has no root in the interval and gets p = 1. A G above
  // the one at 0.0001 makes both ends negative, so grubbsrtbis returns 0.
  r.pG = r.G < grubbsfx(0.999999, 0.0, N) ? 1.0 : grubbsrtbis(0.0001, 0.999999, 0.000001, r.G, N);
  r.dixon = N <= 30;
  if (!r.dixon) return r;

  // rows is sorted along with x, so the suspect's position can be read at index 1 or N afterwards.
  heapsort2(N, known.x, known.rows);
  bool low = false;
  r.Q = dixonratio(known.x, N, low);
  r.dixonrow = static_cast<std::int32_t>(known.rows[low ? 1 : N]);
  for (std::int32_t i = 0; i < dixondiscarded; ++i) randomnormal();
  TarrayD sample(N + 1);
  std::int32_t count = 0;
  for (std::int32_t s = 1; s <= dixonsamples; ++s) {
    for (std::int32_t i = 1; i <= N; ++i) sample[i] = randomnormal();
    heapsort(N, sample);
    bool samplelow;
    if (dixonratio(sample, N, samplelow) >= r.Q) ++count;
    if (s % 1000 == 0) checkinterrupt();
    if (progress && s % 10000 == 0) progress(static_cast<int>(100.0 * s / dixonsamples));
  }
  // Adding 1 above and below keeps p from being 0. A count of 9999 gives 10000/200000 = 0.05,
  // which the window's strict comparison does not call an outlier.
  r.pQ = (count + 1.0) / (dixonsamples + 1.0);
  return r;
}

std::vector<Toutlierstep> outliermultiple(const Tcolumn& col, const std::function<void(int)>& progress) {
  Tknown known(col);
  const std::int32_t N = known.n;
  const std::int32_t k = std::max(1, N / 5);
  std::vector<Toutlierstep> steps(static_cast<std::size_t>(k));
  std::int32_t m = N;
  std::int32_t last = 0;
  // m is the number of values still in the working set: for N = 10 there are two steps, with m =
  // 10 and 9.
  for (std::int32_t i = 1; i <= k; ++i, --m) {
    checkinterrupt();
    if (progress && i % 100 == 0) progress(static_cast<int>(100LL * i / k));
    Toutlierstep& s = steps[static_cast<std::size_t>(i - 1)];
    std::int32_t at = 1;
    s.R = farthest(known.x, m, at);
    s.row = static_cast<std::int32_t>(known.rows[at]);
    s.value = known.x[at];
    double t = 0.0;
    tquantile(0.05 / (2.0 * m), m - 2.0, t);
    s.Rcrit = (m - 1.0) / std::sqrt(static_cast<double>(m)) * std::sqrt(t * t / (m - 2.0 + t * t));
    s.exceeds = s.R > s.Rcrit;
    if (s.exceeds) last = i;
    // Remove the candidate, keeping the order of the others.
    for (std::int32_t j = at; j < m; ++j) {
      known.x[j] = known.x[j + 1];
      known.rows[j] = known.rows[j + 1];
    }
  }
  // Steps before the last exceeding one count as outliers even if they did not exceed themselves,
  // since extreme values can hide each other by inflating the standard deviation.
  for (std::int32_t i = 1; i <= last; ++i) steps[static_cast<std::size_t>(i - 1)].outlier = true;
  return steps;
}

}  // namespace vemra
