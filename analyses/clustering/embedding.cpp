/*
 * Picks neighbour counts and finds the nearest rows from a distance matrix. Lists are computed in
 * parallel for one block of rows, then handed to the visitor serially before the next block reuses
 * their slots.
 */
#include "embedding.h"

#include <algorithm>
#include <utility>

#include <numerics/parallel.h>

namespace vemra {

namespace {

constexpr std::int32_t embeddingblock = 256;

std::vector<std::int32_t> nearestrows(const TarrayDD& d, std::int32_t n, std::int32_t k, std::int32_t i) {
  std::vector<std::pair<double, std::int32_t>> near;
  for (std::int32_t j = 1; j <= n; ++j)
    if (j != i && !ismissing(d[i][j])) near.emplace_back(d[i][j], j);
  // (distance, row) orders the candidates completely, so the k first are
  // the same set whatever the algorithm that finds them.
  if (k < static_cast<std::int32_t>(near.size())) {
    // Partitions without sorting: the k smallest pairs end up in front, in no particular order.
    std::nth_element(near.begin(), near.begin() + k, near.end());
    near.resize(std::max(k, 0));
  }
  std::vector<std::int32_t> rows;
  rows.reserve(near.size());
  for (const auto& [distance, j] : near) rows.push_back(j);
  return rows;
}

}  // namespace

std::int32_t embedneighbourspreset(std::int32_t n) {
  if (n > 200) return n / 10 + 1;
  if (n <= 100) return n / 2 + 1;
  return 50;
}

// Both branches give 15 around the switch: 28 / 2 + 1 is 15 as well.
std::int32_t umapneighbourspreset(std::int32_t n) { return n < 29 ? n / 2 + 1 : 15; }

void foreachnearest(const TarrayDD& d, std::int32_t n, std::int32_t k, const Tneighbourvisit& visit) {
  std::vector<std::vector<std::int32_t>> lists(embeddingblock);
  for (std::int32_t first = 1; first <= n; first += embeddingblock) {
    const std::int32_t last = std::min(n, first + embeddingblock - 1);
    parallelfor(first, last, [&](std::int64_t i) {
      // Each row writes its own slot, so the parallel calls need no lock.
      lists[i - first] = nearestrows(d, n, k, static_cast<std::int32_t>(i));
    });
    for (std::int32_t i = first; i <= last; ++i) visit(i, lists[i - first]);
  }
}

}  // namespace vemra
