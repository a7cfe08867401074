#pragma once
// The column bootstrap of the hierarchical clustering window: each replicate
// draws the N columns with replacement (column i := column trunc(u * N) + 1 of
// the original, u from randomuniform, columns in order), clusters the rows
// again and counts, for every merged node of the original tree, the
// replicate trees that hold a node with exactly its leaf set (numrep).

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

#include "hcluster.h"

namespace vemra {

struct Tclusterbootoptions {
  Tclusteralgorithm algorithm = Tclusteralgorithm::upgma;
  Tclusterconstraint constraint = Tclusterconstraint::none;
  TarrayI groups;           // group numbers of the rows (1-based), for the group constraint
  double leaflevel = 1;     // leaf level of the replicates
  TarrayD colmeans;         // Ward's substitutes for missing cells
};

// Builds the similarity matrix of a resampled data matrix (rows 1..M, columns
// 1..N); false when the builder fails. Called from worker threads when the
// bootstrap runs in parallel, so it shows no message.
using Tsimilaritybuilder = std::function<bool(const TarrayDD& data, TarrayDD& S)>;

// Runs up to bootn replicates on copies of data (data itself is not changed)
// and returns the number completed: the count stops at the first replicate
// whose matrix or clustering fails, as a sequential loop would. The columns
// of each block of 100 replicates are drawn on the calling thread in stream
// order; the block's replicates are built and clustered on all cores
// (parallel true; a builder that draws random numbers itself needs false)
// and tallied in replicate order, so the counts do not depend on the number
// of threads. progress(percent) is called every 100 replicates. Sets numrep
// of every node of tree.
std::int32_t clusterbootstrap(Tclustertree& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                              const Tclusterbootoptions& options, const Tsimilaritybuilder& build,
                              std::int32_t bootn, const std::function<void(int)>& progress, bool parallel = true);

}  // namespace vemra
