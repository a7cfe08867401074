#pragma once
// The graphs of the constrained-optimisation window: the optimisation
// history (temperature and best penalty per cooling step) and the ranges of
// the taxa, in the composite sequence or as placed in one section. Each
// builder adds its objects to a graph the window has made (conopgraphsetup)
// or cleared, and sets the viewport; it renders nothing.

#include <QStringList>

#include <graph/grcontext.h>

#include "conopanneal.h"

namespace vemra {

enum class Tconopgraph { history, ranges };
// The fixed settings of a new graph: axes and the axis texts.
void conopgraphsetup(grcontext& g, Tconopgraph kind);

// T as a red dashed line and the best penalty as a blue one, from step 1.
void plothistory(grcontext& g, const Tconopresult& r);

// The range of each taxon t at x = t, a dot where it starts and ends at one
// level: section 0 the positions in the best sequence, section k the levels
// placed in section k (first FAD row of each taxon with the first row of its
// LAD). taxa: the names on the x axis.
void plotranges(grcontext& g, const Tconopresult& r, std::int32_t section, const QStringList& taxa);

}  // namespace vemra
