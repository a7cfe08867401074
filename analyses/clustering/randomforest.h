#pragma once
// The random forest window's computation: unpruned classification trees
// (classtree.h), each grown on a bootstrap sample of the training rows with m
// variables tried in a fresh random order at every split, vote on the group
// of every row whose group is "?" (Breiman 2001, Random forests).
//
// The trees are grown by two workers at once, the first growing T div 2
// trees and the second the rest. Both draw from the seeded generator that the
// calling thread draws from (its run's own, or the program's one), whose draws
// are serialised but not ordered between the workers, so two forests grown
// from the same seed may differ.

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/records.h>

#include "classifierdata.h"
#include "classtree.h"

namespace vemra {

// What the workers read, fixed before they start; they never change it.
struct Tforestinput {
  Ttreedata data;
  std::vector<std::int32_t> trainrowslist;  // the training rows in row order
  std::vector<std::int32_t> unknown;        // the "?" rows in row order
  std::int32_t m = 1;                       // variables tried per split
};
Tforestinput forestinput(const Tmyarray& a, std::int32_t m);

// One worker's share: count trees, each on a bootstrap sample of N =
// (number of training rows) draws, draw k taking the training row at position
// floor(u N) of trainrowslist, split while a node has 2 rows or more (no depth
// limit to speak of: 9999), no pruning. Before its i-th tree (i = 0, 1, ...)
// when i is a multiple of 50, reports floor(i 99 / count) through progress;
// check() runs before every tree (it may end the growing by throwing).
std::vector<Tclasstree> growforest(const Tforestinput& in, std::int32_t count,
                                   const std::function<void(int)>& progress = {},
                                   const std::function<void()>& check = {});

// The trees of both workers.
struct Tforest {
  std::vector<Tclasstree> forest1, forest2;
};

// Grows T trees in two workers (numerics/parallel.h) and waits for both: worker
// 1 grows T div 2 trees with progress reports and calls worker1done after its
// last tree, worker 2 grows the rest; both run check() before each tree (an
// exception it throws ends both workers and leaves randomforest).
Tforest randomforest(const Tforestinput& in, std::int32_t T, const std::function<void(int)>& progress = {},
                     const std::function<void()>& worker1done = {}, const std::function<void()>& check = {});

// The vote of every tree of forest1 and then of forest2 on each "?" row: the
// group with the most votes (the lower number on a tie) and its votes in % of
// all trees.
std::vector<Tclassified> forestvotes(const Tforestinput& in, const Tforest& forest);

}  // namespace vemra
