#pragma once
// What the column bootstraps of the clustering and neighbour-joining windows
// take and give back: the build of a replicate's matrix, and how far the
// replicates went.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// Builds the matrix of a resampled data matrix (rows 1..M, columns 1..N):
// false when the build fails, with the failure's code (numerics/distfailures.h)
// in err. Called from worker threads when a bootstrap runs in parallel, so it
// shows nothing.
using Treplicatebuilder = std::function<bool(const TarrayDD& data, TarrayDD& matrix, std::int32_t& err)>;

// The replicates a bootstrap completed; when fewer than asked, a replicate
// failed and ended it, and err holds the code of its build's failure (0 when
// its matrix was built and the clustering or joining failed).
struct Tbootstrapcount {
  std::int32_t completed = 0;
  std::int32_t err = 0;
};

}  // namespace vemra
