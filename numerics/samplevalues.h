#pragma once
// The samples of the tests that compare several samples: each sample's values
// that are not missing, in sheet order, as a vector used from index 1.

#include <vector>

#include "arrays.h"

namespace vemra {

struct Tcolumn;

// Sample i + 1 at element i, its n_i values at 1..n_i (length n_i + 1).
using Tsamplevalues = std::vector<TarrayD>;

// The values of a numeric column that are not missing, in order, as a vector
// used from index 1 (its n values).
TarrayD presentvalues(const Tcolumn& c);

}  // namespace vemra
