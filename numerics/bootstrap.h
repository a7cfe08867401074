#pragma once
// Drawing bootstrap replicates in stream order and evaluating them on all
// cores (the limits from the sorted replicates: bootpositions.h).

#include <cstdint>
#include <functional>

namespace vemra {

// Runs the replicates 1..b of a resampling whose replicate r takes
// `perreplicate` uniforms of randomuniform, all of replicate r before any of
// replicate r + 1 (the stream order of one replicate after the other). The
// uniforms are drawn in blocks under one lock (randomuniforms) and the
// replicates of a block are evaluated on all cores (parallel true):
// evaluate(r, u) with u[0..perreplicate - 1] the uniforms of replicate r. The
// results and the generator's next state are those of a sequential run. The
// stop check (interrupt.h) runs before each block.
void resampleblocks(std::int64_t b, std::int32_t perreplicate, bool parallel,
                    const std::function<void(std::int64_t r, const double* u)>& evaluate);

}  // namespace vemra
