#pragma once
// The minimum spanning tree of a point set (Kruskal's algorithm with the
// program's heap sort deciding between edges of equal length), and the
// scatter-plot overlay that draws it.

#include <cstdint>

#include "grcontext.h"

namespace vemra {

class Tdisttriangle;

// The minimum spanning tree of n points whose distances are d[j][k] (j < k,
// an n x n matrix used from index 0): tree is resized to n - 1 rows (from
// index 0) of three columns (j, k, length), j < k numbered from 0, the edges
// in the order Kruskal's algorithm takes them. That algorithm lists the pairs
// j < k (j outer, k inner), sorts them ascending by length with the heap sort
// of Numerical Recipes (records moved whole; equal lengths end in the order
// the heap gives, which decides between equal-length trees), then walks the
// list with a union-find forest (the larger root joins the smaller) until
// n - 1 edges are taken. The result is that algorithm's, without its list of
// all pairs: a tree of distinct edge lengths that no other pair could replace
// comes from Prim's algorithm in O(n) memory, and only when equal lengths can
// matter are the pairs sorted, as 4-byte point pairs (a sixth of the records)
// with the lengths computed again where the heap compares them.
void mstkruskal(std::int32_t n, const TarrayDD& d, TarrayDD& tree);
// The same with the Euclidean distances of the points (x[j], y[j]), j = 0 to
// n - 1 (vectors used from index 0, as the tree numbers the points).
void mstkruskal(std::int32_t n, const TarrayD& x, const TarrayD& y, TarrayDD& tree);

// The spanning tree of the complete rows among rows 1 to count (x and y both
// present; exchanged with flip), as gray lines (penwidth) on layer 1 in the
// order of the tree's edges. With usedistances the length between the a-th
// and b-th complete rows is d[a][b] (from index 1), otherwise the Euclidean
// distance of the two points. Fewer than two points add nothing.
void plotmst(grcontext& g, const TarrayD& x, const TarrayD& y, std::int32_t count,
             const TarrayDD& d, bool usedistances, bool flip);
// The same with the length d(a, b) between the a-th and b-th complete rows.
void plotmst(grcontext& g, const TarrayD& x, const TarrayD& y, std::int32_t count, const Tdisttriangle& d,
             bool flip);

}  // namespace vemra
