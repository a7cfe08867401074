#pragma once
// The longest path of the unitary associations analysis: the longest chain of
// superposed cliques, the cliques off it merged into it or left unmerged with
// the range of positions they may take, the continuity of the taxa along it,
// the virtual edges that resolve the remaining contradictions between taxa,
// and the residual arcs that split a level, giving the unitary associations.
// No widgets.

#include <cstdint>
#include <vector>

#include "numerics/arrays.h"
#include "unitarylevels.h"

namespace vemra {

// A graph's longest path, where g[u][v] > 0 means that u lies below v and
// g[v][u] < 0 the same: the topological order (each time the first vertex
// with no vertex left below it), the lengths from each start along it, and
// the first (start, end) in start order of the strictly largest length (the
// first end among equals), traced back through the last candidate in number
// order. Empty when no length is above 0. Starts are measured in parallel.
std::vector<std::int32_t> longestpath(const TarrayII& g, std::int32_t m);

// Adds to marks (from index 1) every vertex reachable from v through entries
// g[v][u] < 0 (findpredecessors), > 0 (findsuccessors), or through g[u][v] > 0
// (findpredecessors_rev, for graphs whose negative entries mean something
// else; its mirror is findsuccessors), v included; depth-first, stopping at
// marked vertices.
void findpredecessors(std::int32_t v, std::vector<std::uint8_t>& marks, std::int32_t m, const TarrayII& g);
void findsuccessors(std::int32_t v, std::vector<std::uint8_t>& marks, std::int32_t m, const TarrayII& g);
void findpredecessors_rev(std::int32_t v, std::vector<std::uint8_t>& marks, std::int32_t m, const TarrayII& g);

// The longest path of the clique graph BGG and the cliques merged into it.
struct Tcliquepath {
  std::vector<std::int32_t> pathmax;  // clique numbers, lowest first
  TarrayII BGH;                       // [r][t] = 1: taxon t in path position r
  bool unmerged = false;              // some clique stayed unmerged
};

// Longest path and merging (cliques numbered from 1 in list order): each
// clique v off the path merges into the unrelated path clique w sharing the
// most taxa with it when 100 s / |w ∪ v| > threshold, else into the position
// r whose neighbours r - 1 and r + 1 lie below and above it (the last such r),
// else it is left unmerged with a range ua1 .. ua2 of path positions. Sets
// the cliques' cherry, notmerged, ua1 and ua2. False when the graph has no
// arc.
bool maximumpath(Tcliquepath& path, Tlevellist& cliques, const TarrayII& BGG, std::int32_t threshold,
                 std::int32_t n);

// Removes every level whose taxa another level, not yet marked, holds (of
// equal levels the last stays); each removal at position i (from 1) moves the
// unmerged ranges of the cliques above i down by one.
void compactlist(Tlevellist& list, Tlevellist& cliques);

// One level per path position with its taxa, each taxon then filled from its
// first to its last position; compacted.
Tlevellist continuity(const Tcliquepath& path, Tlevellist& cliques, std::int32_t n);

// Virtual edges: for each pair with j found below i (BGDOrig[j][i] > 0) whose
// positions in BG1 put i wholly below j, the conflict is resolved in a copy of
// BG1 by extending j down or i up (by the counts k and l of supporting taxa,
// or both to the midpoint). BGM receives the compacted copy; returns the
// number of conflicts.
std::int32_t insertedge(const Tlevellist& BG1, Tlevellist& BGM, Tlevellist& cliques, const TarrayII& BGDOrig,
                        std::int32_t n);

// The unitary associations: each level of BGM, split in two where a taxon
// ending in it was found below one beginning in it (BGD > 0), the lower part
// keeping the ending taxa and the upper the beginning ones, pairs found
// together (BGD = -1) kept together; compacted. UA 1 is the lowest.
Tlevellist residualarcs(const Tlevellist& BGM, Tlevellist& cliques, const TarrayII& BGD, std::int32_t n);

}  // namespace vemra
