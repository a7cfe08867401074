#pragma once
// Phylogenetically independent contrasts (Felsenstein 1985) of data columns
// along a tree of the collection. No widgets.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/trees.h>

namespace vemra {

// The standardized contrasts, values[k][c] for contrast k = 1..leaves - 1 of
// column c = 1..N; NaN where a contrast is undefined (both branches of
// length 0).
struct Tcontrasts {
  TarrayDD values;
  std::int32_t count = 0;  // leaves - 1
};

// The number of leaves (nodes without children) of the tree.
std::int32_t numtaxa(const nodeT* node);
// Whether the tree's leaves are the rows 1..M, each once: M leaves whose
// taxa are distinct and within 1..M.
bool taxamatchrows(const nodeT* root, std::int32_t M);

// The contrasts of the columns 1..N of data (rows 1..M), leaf of taxon k
// taking row k. Pairs of sister leaves i (left) and j (right) are taken in
// the order of findadjacent, which from the root records a node whose two
// children are leaves and otherwise, while nothing is recorded, searches the
// left subtree and then the right one, keeping the last pair recorded. The
// contrast is (x_i - x_j) / sqrt(v_i + v_j) with v the branch lengths; the
// parent then becomes a leaf with value (x_i / v_i + x_j / v_j) /
// (1 / v_i + 1 / v_j) and its branch lengthened by v_i v_j / (v_i + v_j). A
// branch of length 0 gives the parent its leaf's value (the mean of both
// when both are 0, the contrast then undefined) and lengthens nothing.
// Returns the refusal: "Number of data rows does not match number of taxa in
// tree" (leaves other than M, a taxon outside 1..M or twice), "Missing values
// not supported"; empty when computed.
QString independentcontrasts(const treeT& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                             Tcontrasts& result);

}  // namespace vemra
