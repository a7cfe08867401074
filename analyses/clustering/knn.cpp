#include "knn.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

namespace vemra {

namespace {

struct Tknnneighbour {
  double d;
  std::int32_t row;
};

// The weight of a neighbour at distance di among k from d1 to dk. The
// neighbours all at one distance (within rounding: 0.2 - 0.1 and 0.3 - 0.2)
// weigh 1 each in Dudani's and Gou's, whose range dk - d1 would be rounding.
double knnweight(Tknnweighting weighting, double di, double d1, double dk) {
  const bool level = rangewithinrounding(d1, dk);
  switch (weighting) {
    case Tknnweighting::none: return 1.0;
    case Tknnweighting::inverse: return 1.0 / (di + 0.000001);
    case Tknnweighting::dudani: return level ? 1.0 : (dk - di) / (dk - d1);
    case Tknnweighting::gou: return level ? 1.0 : (dk - di) / (dk - d1) * (dk + d1) / (dk + di);
  }
  return 1.0;
}

// The group of row r by its nearest training neighbours.
std::int32_t knnclass(const TarrayDD& D, const TarrayI& groups, const std::vector<std::int32_t>& training,
                      std::int32_t r, std::int32_t G, std::int32_t k, Tknnweighting weighting) {
  std::vector<Tknnneighbour> near;
  near.reserve(training.size());
  for (const std::int32_t c : training)
    if (c != r && !std::isnan(D[r][c])) near.push_back({D[r][c], c});
  // Nearest first, the later row first among equal distances: a strict total
  // order, as taking the nearest k times over with "<=" would give.
  const auto found = static_cast<std::ptrdiff_t>(std::min<std::size_t>(static_cast<std::size_t>(k), near.size()));
  std::partial_sort(near.begin(), near.begin() + found, near.end(), [](const Tknnneighbour& a, const Tknnneighbour& b) {
    return a.d < b.d || (a.d == b.d && a.row > b.row);
  });
  std::vector<double> votes(static_cast<std::size_t>(G) + 1, 0.0);
  if (found > 0) {
    const double d1 = near[0].d, dk = near[found - 1].d;
    for (std::ptrdiff_t i = 0; i < found; ++i) votes[groups[near[i].row]] += knnweight(weighting, near[i].d, d1, dk);
  }
  return firstlargest(votes.data(), G);
}

}  // namespace

Tknn knn(const TarrayDD& D, const TarrayI& groups, std::int32_t m, std::int32_t G, std::int32_t k,
         Tknnweighting weighting, bool parallel) {
  std::vector<std::int32_t> training, unknown;
  for (std::int32_t r = 1; r <= m; ++r) (groups[r] == missinggroup ? unknown : training).push_back(r);
  // Every row's class on its own: the "?" rows, then the training rows.
  std::vector<std::int32_t> order = unknown;
  order.insert(order.end(), training.begin(), training.end());
  std::vector<std::int32_t> clas(order.size());
  parallelfor(
      0, static_cast<std::int64_t>(order.size()) - 1,
      [&](std::int64_t i) { clas[i] = knnclass(D, groups, training, order[i], G, k, weighting); }, parallel);

  Tknn result;
  for (std::size_t i = 0; i < unknown.size(); ++i) result.classifications.push_back({unknown[i], clas[i], 0.0});
  std::int64_t hits = 0;
  for (std::size_t i = 0; i < training.size(); ++i) hits += clas[unknown.size() + i] == groups[training[i]];
  result.jackknife = static_cast<double>(hits) * 100.0 / static_cast<double>(training.size());
  return result;
}

}  // namespace vemra
