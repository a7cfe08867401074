/*
 * Turns sorted values into mean ranks with a tie sum, and selects an order statistic by
 * partitioning, on arrays used from index 1. rowranks sorts a copy with the row numbers carried
 * along, ranks that copy and scatters the ranks back to the rows. The ranking compares neighbours
 * only, so it needs sorted input.
 */
#include "sorting.h"

#include <utility>

#include "roundingties.h"

namespace vemra {

void rankidenticalties(std::int32_t n, TarrayD& w, double& s) {
  s = 0.0;
  std::int64_t j = 1;
  while (j < n) {
    if (w[j + 1] != w[j]) {
      w[j] = static_cast<double>(j);
      ++j;
      continue;
    }
    std::int64_t jt = j + 1;
    while (jt <= n && w[jt] == w[j]) ++jt;
    // Slots 2..3 tied: j = 2, jt = 4, rank 2.5, and 2^3 - 2 = 6 goes into s.
    const double rank = 0.5 * static_cast<double>(j + jt - 1);
    for (std::int64_t ji = j; ji <= jt - 1; ++ji) w[ji] = rank;
    // In floating point: t^3 overflows 32-bit integers for runs past 1290.
    const double t = static_cast<double>(jt - j);
    s += t * t * t - t;
    j = jt;
  }
  // A run that reaches n leaves j = n + 1; only an untied last element gets here with j == n.
  if (j == n) w[n] = static_cast<double>(n);
}

void rankties(std::int32_t n, TarrayD& w, double& s) {
  joinroundingties(w, n);
  rankidenticalties(n, w, s);
}

TarrayD rowranks(const TarrayD& v, std::int32_t n, double& s) {
  TarrayD w(n + 1), ranks(n + 1);
  TarrayI rows(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    w[i] = v[i];
    rows[i] = i;
  }
  heapsort2(n, w, rows);
  rankties(n, w, s);
  for (std::int32_t k = 1; k <= n; ++k) ranks[rows[k]] = w[k];
  return ranks;
}

double selectkth(std::int32_t k, std::int32_t n, TarrayD& a) {
  std::int64_t l = 1;
  std::int64_t ir = n;
  for (;;) {
    if (ir <= l + 1) {
      if (ir == l + 1 && a[l] > a[ir]) std::swap(a[l], a[ir]);
      return a[k];
    }
    // After these swaps a[l + 1] <= a[l] <= a[ir]: the end values stop the scans below, which
    // check no bounds.
    std::swap(a[(l + ir) / 2], a[l + 1]);
    if (a[l + 1] > a[ir]) std::swap(a[l + 1], a[ir]);
    if (a[l] > a[ir]) std::swap(a[l], a[ir]);
    if (a[l + 1] > a[l]) std::swap(a[l + 1], a[l]);
    std::int64_t i = l + 1;
    std::int64_t j = ir;
    const double v = a[l];
    for (;;) {
      do ++i; while (a[i] < v);
      do --j; while (a[j] > v);
      if (j < i) break;
      std::swap(a[i], a[j]);
    }
    a[l] = a[j];
    a[j] = v;
    // With j == k both bounds move and cross, so the next pass returns a[k].
    if (j >= k) ir = j - 1;
    if (j <= k) l = i;
  }
}

}  // namespace vemra
