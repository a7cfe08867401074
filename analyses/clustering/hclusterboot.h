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
#include "replicatebuild.h"

namespace vemra {

struct Tclusterbootoptions {
  Tclusteralgorithm algorithm = Tclusteralgorithm::upgma;
  Tclusterconstraint constraint = Tclusterconstraint::none;
  TarrayI groups;           // group numbers of the rows (1-based), for the group constraint
  double leaflevel = 1;     // leaf level of the replicates
  TarrayD colmeans;         // Ward's substitutes for missing cells
};

// Runs up to bootn replicates on copies of data (data itself is not changed),
// build giving each its similarity matrix, and returns the number completed:
// the count stops at the first replicate whose matrix or clustering fails, as
// a sequential loop would, with the failure of its build. The columns
// of each block of 100 replicates are drawn on the calling thread in stream
// order; the block's replicates are built and clustered on all cores
// (parallel true; a builder that draws random numbers itself needs false)
// and tallied in replicate order, so the counts do not depend on the number
// of threads. progress(percent) is called every 100 replicates. A stop asked
// for through the calling thread's check (numerics/interrupt.h) ends the
// replicates under way at their clustering's next pass and starts no further
// one; the check's exception then leaves. Sets numrep of every node of tree.
Tbootstrapcount clusterbootstrap(Tclustertree& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                                 const Tclusterbootoptions& options, const Treplicatebuilder& build,
                                 std::int32_t bootn, const std::function<void(int)>& progress, bool parallel = true);

}  // namespace vemra
