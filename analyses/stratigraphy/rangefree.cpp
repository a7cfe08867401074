/*
 * Bounds the quantiles of gap sizes without assuming a distribution for them. Each column is
 * stripped of missing values, sorted and turned into sorted gaps, and computeranks then picks the
 * gaps that serve as bounds at each confidence level.
 */
#include "rangefree.h"

#include <cmath>

#include <numerics/mathfunctions.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>

namespace vemra {

// As lngamma(n + 1) is ln n!, LnPermute(5, 2) is ln(120 / (6 * 2)) = ln 10.
double LnPermute(double n, double r) { return lngamma(n + 1) - lngamma(n - r + 1) - lngamma(r + 1); }

void computeranks(double C, double gamma, std::int32_t N, std::int32_t& lower, std::int32_t& upper) {
  const double lnC = std::log(C), ln1C = std::log(1 - C);
  lower = -1;
  upper = N;
  double F = 0;
  bool upperfound = false;
  // F only grows, so the last i below gamma is the largest. For N = 5, C = 0.5 and gamma = 0.025,
  // F(0) = 0.031 and F(4) = 0.969, so neither rank exists; for N = 6 they are 0 and 5.
  for (std::int32_t i = 0; i <= N; ++i) {
    F += std::exp(LnPermute(N, i) + i * lnC + (N - i) * ln1C);
    if (F < gamma) lower = i;
    if (!upperfound && F > 1 - gamma) {
      upper = i;
      upperfound = true;
    }
  }
}

namespace {

// The column's levels without missing values, from index 1.
TarrayD rangefreelevelsof(const Tcolumn& column) {
  std::ptrdiff_t n = 0;
  for (std::int32_t i = 1; i <= column.nall; ++i)
    if (!ismissing(column.vec[i])) ++n;
  TarrayD levels(n + 1);
  n = 0;
  for (std::int32_t i = 1; i <= column.nall; ++i)
    if (!ismissing(column.vec[i])) levels[++n] = column.vec[i];
  return levels;
}

}  // namespace

bool rangefreeranks(const Tcolumns& columns, std::vector<Trangefreecolumn>& result) {
  std::vector<Trangefreecolumn> found(columns.numcolumns);
  for (std::int32_t c = 0; c < columns.numcolumns; ++c) {
    Trangefreecolumn& r = found[c];
    r.levels = rangefreelevelsof(*columns.columnlist[c]);
    const auto n = static_cast<std::int32_t>(r.levels.length() - 1);
    if (n < rangefreeminlevels) return false;
    // A copy is sorted because r.levels keeps the column order.
    TarrayD sorted = r.levels;
    heapsort(n, sorted);
    r.minlevel = sorted[1];
    r.maxlevel = sorted[n];
    const std::int32_t N = n - 1;
    r.N = N;
    TarrayD gaps(N + 1);
    // Levels equal within rounding (0.3 beside 0.1 + 0.2) are one level.
    for (std::int32_t k = 1; k <= N; ++k) gaps[k] = valuedifference(sorted[k + 1], sorted[k]);
    heapsort(N, gaps);
    for (int level = 0; level < rangefreelevels; ++level) {
      std::int32_t l = 0, u = 0;
      computeranks(rangefreeconfidences[level], rangefreegamma, N, l, u);
      r.lowerrank[level] = l;
      r.upperrank[level] = u;
      // Ranks count from 0 and gaps from 1. Rank N would read past the last gap, so it gets the
      // mark -1.
      r.lower[level] = l == -1 ? 0 : gaps[l + 1];
      r.upper[level] = u == N ? -1 : gaps[u + 1];
    }
  }
  // Assigned only once every column has passed, so a refusal leaves the caller's vector untouched.
  result = std::move(found);
  return true;
}

}  // namespace vemra
