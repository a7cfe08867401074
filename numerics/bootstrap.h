#pragma once
// The order statistics that give 95 % limits from sorted bootstrap replicates.

#include <cstdint>
#include <functional>

#include "truncate.h"

namespace vemra {

// The positions of the 2.5 % and 97.5 % order statistics among b sorted
// replicates: lower = trunc(0.025 (b + 1)), upper = trunc(0.975 (b + 1)).
// False when lower is below 1: fewer than 39 replicates have no 2.5 % order
// statistic, and the limits do not exist.
inline bool bootstrapranks(std::int64_t b, std::int64_t& lower, std::int64_t& upper) {
  lower = truncate(0.025 * (static_cast<double>(b) + 1.0));
  upper = truncate(0.975 * (static_cast<double>(b) + 1.0));
  return lower >= 1;
}

// Runs the replicates 1..b of a resampling whose replicate r takes
// `perreplicate` uniforms of randomuniform, all of replicate r before any of
// replicate r + 1 (the stream order of one replicate after the other). The
// uniforms are drawn in blocks under one lock (randomuniforms) and the
// replicates of a block are evaluated on all cores (parallel true):
// evaluate(r, u) with u[0..perreplicate - 1] the uniforms of replicate r. The
// results and the generator's next state are those of a sequential run.
void resampleblocks(std::int64_t b, std::int32_t perreplicate, bool parallel,
                    const std::function<void(std::int64_t r, const double* u)>& evaluate);

}  // namespace vemra
