#pragma once
// One computation of the hierarchical clustering window, as its background
// task runs it: the similarities of the rows, the row tree (and in two-way
// mode the column tree), the stratigraphic reordering, the cophenetic
// correlation and the column bootstrap. The window checks its options and
// asks the "Mixed" dialog before; what the run has to say comes back in the
// result.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include <numerics/arrays.h>
#include <numerics/distancechoices.h>
#include <numerics/records.h>

#include "hcluster.h"
#include "replicatebuild.h"

namespace vemra {

struct Thclusteroptions {
  Tclusteralgorithm algorithm = Tclusteralgorithm::upgma;
  Tdistanceitem item = Tdistanceitem::euclidean;  // not read by Ward's method, which takes Euclidean
  Tmixedchoice mixed;                             // the "Mixed" dialog's answer
  Tclusterconstraint constraint = Tclusterconstraint::none;
  bool twoway = false;
  std::int32_t bootn = 0;  // bootstrap replicates asked for (one-way only)
};

struct Thclusterrun {
  Tclustertree tree, coltree;  // the row tree; the column tree in two-way mode
  double leaflevel = 0;        // the leaves' level: 0 for distances, else the self-similarity
  bool distance = false;       // the levels are distances
  std::optional<double> cophenetic;  // one-way: none when undefined
  Tbootstrapcount bootstrap;   // replicates completed
  // The one box of a build: the words of the groups "Mixed" dropped, and a
  // failed build's words (buildrefusal, which ends the run).
  QStringList buildwarnings;
  QString buildrefusal;
  // A clustering that found no tree: the box to show. A replicate that
  // failed leaves the tree, with the replicates completed before it.
  QString refusal;
};

// The words of a run whose data cannot be clustered.
QString illconditionedtext();

// The trees of the selection's rows (with their group keys) for the options;
// progress(percent) follows the bootstrap replicates. A failed build or
// clustering leaves the trees without root.
Thclusterrun hclusterrun(const Tmyarray& selection, const Thclusteroptions& options,
                         const std::function<void(int)>& progress);

}  // namespace vemra
