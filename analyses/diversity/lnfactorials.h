#pragma once
// ln k! for k = 0..n, tabulated once by lngamma itself so that a lookup gives
// exactly lngamma(k + 1). Rarefaction evaluates millions of binomial terms
// over the same few factorials; beyond `tablelimit` the values are computed
// on demand instead (the same numbers, no table of that size).

#include <cstdint>
#include <vector>

#include <numerics/mathfunctions.h>

namespace vemra {

class Tlnfactorials {
 public:
  static constexpr std::int64_t tablelimit = 1 << 24;

  explicit Tlnfactorials(std::int64_t n) {
    if (n > tablelimit) return;
    table_.resize(static_cast<std::size_t>(n) + 1);
    for (std::int64_t k = 0; k <= n; ++k) table_[static_cast<std::size_t>(k)] = lngamma(static_cast<double>(k) + 1.0);
  }
  // lngamma(k + 1), 0 <= k <= n.
  double operator()(std::int64_t k) const {
    return table_.empty() ? lngamma(static_cast<double>(k) + 1.0) : table_[static_cast<std::size_t>(k)];
  }

 private:
  std::vector<double> table_;
};

}  // namespace vemra
