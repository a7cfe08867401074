#pragma once
// Sorting one point's neighbour distances in Ripley's K: a bucket sort on the
// squared distance, which spreads uniformly scattered neighbours evenly over
// the buckets, finished by an insertion sort that only orders each bucket.

#include <cstdint>
#include <vector>

namespace vemra {

class Tripleydistancesort {
 public:
  // Sorts r[0..m) ascending, each 0 <= r[i] < rmax.
  void sort(std::vector<double>& r, std::int32_t m, double rmax);

 private:
  std::vector<std::int32_t> bucket_;  // [0..m) the bucket of each distance
  std::vector<std::int32_t> start_;   // [0..m] where each bucket begins in sorted_
  std::vector<double> sorted_;
};

}  // namespace vemra
