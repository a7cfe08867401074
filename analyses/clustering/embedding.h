#pragma once
// What the two nonlinear ordinations (UMAP and ISOMAP) share: the preset of
// their neighbour counts and the nearest-neighbour graph of a distance
// matrix.

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The preset of "Embed neighbors" for n rows: n div 2 + 1 up to 100 rows,
// 50 for 101 to 200 rows, n div 10 + 1 above.
std::int32_t embedneighbourspreset(std::int32_t n);
// The preset of "UMAP neighbors": n div 2 + 1 below 29 rows, else 15.
std::int32_t umapneighbourspreset(std::int32_t n);

using Tneighbourvisit = std::function<void(std::int32_t i, const std::vector<std::int32_t>& nearest)>;

// For each row i = 1..n in order, visit(i, nearest) with its k nearest other
// rows j by d[i][j], as k searches for the smallest remaining entry that is
// not the missing value find them (equal entries taken from the lower row
// first; a row with fewer such entries gets fewer neighbours). A distance
// above 2147483647 (rows of values near 1e140) is a distance like any other. The lists are found in
// parallel, a block of rows at a time; visit runs on the calling thread in
// row order, the order of the lists being of no account.
void foreachnearest(const TarrayDD& d, std::int32_t n, std::int32_t k, const Tneighbourvisit& visit);

}  // namespace vemra
