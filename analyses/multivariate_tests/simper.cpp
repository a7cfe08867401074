#include "simper.h"

#include <cmath>

#include <numerics/parallel.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

// The term of one column for rows with values xj, xk, sums Sj, Sk and sums of
// squares Qj, Qk.
double simperterm(Tsimpermeasure measure, double xj, double xk, double Sj, double Sk, double Qj, double Qk) {
  switch (measure) {
    case Tsimpermeasure::braycurtis: return Sj + Sk == 0 ? 0.0 : 100.0 * std::fabs(xj - xk) / (Sj + Sk);
    case Tsimpermeasure::euclidean: return (xj - xk) * (xj - xk);
    // The roots apart: the product of sums of squares overflows for values
    // near 1E80 and underflows near 1E-80.
    case Tsimpermeasure::cosine: return Qj == 0 || Qk == 0 ? 0.0 : xj * xk / (std::sqrt(Qj) * std::sqrt(Qk));
    case Tsimpermeasure::chord: {
      if (!(Qj > 0 && Qk > 0)) return 0.0;
      const double t = xj / std::sqrt(Qj) - xk / std::sqrt(Qk);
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
  TarrayD S(m + 1), Q(m + 1);
  for (std::int32_t r = 1; r <= m; ++r)
    for (std::int32_t i = 1; i <= n; ++i) {
      S[r] += x[r][i];
      Q[r] += x[r][i] * x[r][i];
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
        for (const std::int32_t k : members[h]) sum += simperterm(measure, x[j][i], x[k][i], S[j], S[k], Q[j], Q[k]);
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
