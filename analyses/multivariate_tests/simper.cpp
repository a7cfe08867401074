#include "simper.h"

#include <cmath>

#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

// A row's sum, the sum of its magnitudes (the size the sum was formed from)
// and its sum of squares.
struct Trowsums {
  double S = 0, A = 0, Q = 0;
};

// The term of one column for rows with values xj, xk and sums j, k. Values
// equal within rounding (valuedifference) differ by nothing: rows equal in
// exact arithmetic differ in no column. The Bray-Curtis denominator is 0
// where the two rows' values cancel within rounding of their magnitudes
// (0.1 + 0.2 - 0.3), as it is for 0.5 + 1 - 1.5.
double simperterm(Tsimpermeasure measure, double xj, double xk, const Trowsums& j, const Trowsums& k) {
  switch (measure) {
    case Tsimpermeasure::braycurtis: {
      const double sum = withoutresidue(j.S + k.S, j.A + k.A);
      return sum == 0 ? 0.0 : 100.0 * std::fabs(valuedifference(xj, xk)) / sum;
    }
    case Tsimpermeasure::euclidean: {
      const double d = valuedifference(xj, xk);
      return d * d;
    }
    // The roots apart: the product of sums of squares overflows for values
    // near 1E80 and underflows near 1E-80.
    case Tsimpermeasure::cosine: return j.Q == 0 || k.Q == 0 ? 0.0 : xj * xk / (std::sqrt(j.Q) * std::sqrt(k.Q));
    case Tsimpermeasure::chord: {
      if (!(j.Q > 0 && k.Q > 0)) return 0.0;
      const double t = valuedifference(xj / std::sqrt(j.Q), xk / std::sqrt(k.Q));
      return t * t;
    }
  }
  return 0.0;
}

}  // namespace

double meanabund(const Tmyarray& selection, std::int32_t i, std::int32_t g) {
  double sum = 0;
  std::int32_t n = 0;
  for (std::int32_t r = 1; r <= selection.numrows; ++r)
    if (selection.group1nums[r] == g) {
      sum += selection.arr[r][i];
      ++n;
    }
  return sum / n;
}

Tsimper simper(const Tmyarray& selection, std::int32_t a, std::int32_t b, bool pooled, Tsimpermeasure measure) {
  const std::int32_t m = selection.numrows, n = selection.numcolumns;
  const TarrayDD& x = selection.arr;
  std::vector<Trowsums> sums(static_cast<std::size_t>(m) + 1);
  for (std::int32_t r = 1; r <= m; ++r)
    for (std::int32_t i = 1; i <= n; ++i) {
      sums[r].S += x[r][i];
      sums[r].A += std::fabs(x[r][i]);
      sums[r].Q += x[r][i] * x[r][i];
    }
  // The pairs of groups compared, (g, h) with g > h when pooled.
  std::vector<std::pair<std::int32_t, std::int32_t>> compared;
  Tsimper result;
  if (pooled) {
    for (std::int32_t g = 1; g <= selection.numgroups1; ++g) {
      result.groups.push_back(g);
      for (std::int32_t h = 1; h < g; ++h) compared.emplace_back(g, h);
    }
  } else {
    result.groups = {a, b};
    compared.emplace_back(a, b);
  }
  std::vector<std::vector<std::int32_t>> members(static_cast<std::size_t>(selection.numgroups1) + 1);
  for (std::int32_t r = 1; r <= m; ++r) members[selection.group1nums[r]].push_back(r);
  std::int64_t K = 0;
  for (const auto& [g, h] : compared) K += static_cast<std::int64_t>(members[g].size()) * members[h].size();

  // Each column's sum over the pairs, in pair order, on all cores.
  result.C = TarrayD(n + 1);
  parallelfor(1, n, [&](std::int64_t i) {
    double sum = 0;
    for (const auto& [g, h] : compared)
      for (const std::int32_t j : members[g])
        for (const std::int32_t k : members[h]) sum += simperterm(measure, x[j][i], x[k][i], sums[j], sums[k]);
    result.C[i] = sum / static_cast<double>(K);
  });
  TarrayD negated(n + 1);
  result.order = TarrayI(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    result.D += result.C[i];
    negated[i] = -result.C[i];
    result.order[i] = i;
  }
  heapsort2(n, negated, result.order);
  result.means = TarrayDD(static_cast<std::int32_t>(result.groups.size()) + 1, n + 1);
  for (std::size_t q = 0; q < result.groups.size(); ++q)
    for (std::int32_t i = 1; i <= n; ++i)
      result.means[static_cast<std::int32_t>(q) + 1][i] = meanabund(selection, i, result.groups[q]);
  return result;
}

}  // namespace vemra
