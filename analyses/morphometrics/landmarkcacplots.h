#pragma once
// The scatter and scree graphs of the landmark common allometric component
// windows, each filling an emptied graph from a run.

#include <graph/grcontext.h>
#include <kit/ordinationscatter.h>
#include <numerics/records.h>

#include "landmarkcac.h"

namespace vemra {

struct Tcacscatteroptions {
  int xaxis = 0, yaxis = 1;  // 0 "Size", 1 "CAC", k + 1 "RSC k"
  bool eigenvaluescale = false;
  Tordinationoverlays overlays;  // the spanning tree of the plotted points
  const TarrayD* sizes = nullptr;  // [1..M] shown on the "Size" axis (nullptr: the sizes as used)
};

// The rows on two of size, CAC and RSC scores with their symbols and colours,
// names in blue (shown on request), and the first group column's hulls,
// ellipses, the spanning tree of the plotted points, group names and legend.
void cacscatterplot(grcontext& g, const Tlandmarkcac& r, const Tmyarray& data, const Tcacscatteroptions& o);

// The percent of variance of RSC 1..n (n = numcomp - 1) as a blue line with
// dots and, with `withbrokenstick`, the broken-stick model as a red dash-dot
// line; x from 0 to n + 1.
void cacscreeplot(grcontext& g, const Tlandmarkcac& r, bool withbrokenstick);

}  // namespace vemra
