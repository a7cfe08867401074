/*
 * Draws the random numbers block by block before evaluating, and hands each replicate its own
 * slice, so parallel evaluation does not change which numbers a replicate gets.
 */
#include "bootstrap.h"

#include <algorithm>

#include "arrays.h"
#include "interrupt.h"
#include "parallel.h"
#include "random.h"

namespace vemra {

void resampleblocks(std::int64_t b, std::int32_t perreplicate, bool parallel,
                    const std::function<void(std::int64_t r, const double* u)>& evaluate) {
  if (b < 1) return;
  // About a million uniforms (8 MB) a block.
  const std::int64_t block = std::max<std::int64_t>(1, (std::int64_t{1} << 20) / std::max(perreplicate, 1));
  // Element 0 stays unused. At 1000 uniforms a replicate a block holds 1048 replicates, so 1999
  // take two blocks.
  TarrayD u(std::min(block, b) * perreplicate + 1);
  for (std::int64_t first = 1; first <= b; first += block) {
    const std::int64_t count = std::min(block, b - first + 1);
    checkinterrupt();
    randomuniforms(static_cast<std::int32_t>(count * perreplicate), u);
    parallelfor(
        0, count - 1, [&](std::int64_t i) { evaluate(first + i, u.data() + 1 + i * perreplicate); }, parallel);
  }
}

}  // namespace vemra
