#pragma once
// The decision tree window's computation: a classification tree grown on the
// rows whose group is known and pruned by cost complexity (classtree.h), its
// training misclassification rate, the rows whose group is "?" classified by
// it, and the share of training rows that a tree grown without each of them
// in turn classifies correctly (jackknife).

#include <cstdint>
#include <vector>

#include <numerics/records.h>

#include "classifierdata.h"
#include "classtree.h"

namespace vemra {

struct Tdecisiontreeoptions {
  std::int32_t min_samples_split = 2;  // "Minimum N for split:"
  std::int32_t maxdepth = 10;          // "Maximal depth:"
  double alpha = 0.01;                 // "Pruning alpha:"
};

struct Tdecisiontree {
  Tclasstree onetree;                     // the pruned tree of all training rows
  double misclassification = 0.0;         // the root's RT after pruning
  double jackknife = 0.0;                 // % of training rows classified correctly when left out
  std::vector<Tclassified> classifications;  // the "?" rows in row order, value: the probability
};

// Grows and prunes one tree from the training rows (in row order, N their
// number) with the options.
Tclasstree prunedtree(const Ttreedata& data, const std::vector<std::int32_t>& rows,
                      const Tdecisiontreeoptions& options);

// The whole computation on a selection that passed classifiercheck. The
// jackknife's trees are grown on all cores when parallel is set, with the
// same result as on one.
Tdecisiontree decisiontree(const Tmyarray& a, const Tdecisiontreeoptions& options, bool parallel = true);

}  // namespace vemra
