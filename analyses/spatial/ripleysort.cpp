#include "ripleysort.h"

#include <algorithm>
#include <utility>

namespace vemra {

void Tripleydistancesort::sort(std::vector<double>& r, std::int32_t m, double rmax) {
  if (m < 2) return;
  const double perbucket = m / (rmax * rmax);  // m buckets of equal area
  bucket_.resize(m);
  start_.assign(m + 1, 0);
  for (std::int32_t i = 0; i < m; ++i) {
    const double q = r[i] * r[i] * perbucket;
    bucket_[i] = q < m ? std::int32_t(q) : m - 1;
    ++start_[bucket_[i] + 1];
  }
  for (std::int32_t b = 1; b <= m; ++b) start_[b] += start_[b - 1];
  sorted_.resize(std::max(r.size(), std::size_t(m)));
  for (std::int32_t i = 0; i < m; ++i) sorted_[start_[bucket_[i]]++] = r[i];
  // The buckets are in order, so only distances within one bucket move.
  for (std::int32_t i = 1; i < m; ++i) {
    const double moving = sorted_[i];
    std::int32_t hole = i;
    for (; hole > 0 && moving < sorted_[hole - 1]; --hole) sorted_[hole] = sorted_[hole - 1];
    sorted_[hole] = moving;
  }
  std::swap(r, sorted_);
}

}  // namespace vemra
