#pragma once
// The triplot of the constrained ordinations (canonical correspondence and
// redundancy analysis): the column (species or response) points in blue with
// their names, the sites with their symbols, names and the overlays of the
// first group column (drawn over the site points, mystery rows included), and
// the explanatory variables as green arrows named in blue at their tips.

#include <QStringList>

#include <graph/grcontext.h>
#include <numerics/records.h>

namespace vemra {

struct Ttriplotoptions {
  std::int32_t a1 = 1, a2 = 2;  // the axes on x and y, for the axis titles
  bool rowdots = true, rowlabels = true, grouplabels = false, grouplegend = false;
  bool ellipses = false, hulls = false;
  bool coldots = true, collabels = true, arrows = false;
};

struct Ttriplotpoints {
  TarrayD cx, cy;        // [1..P] column points
  QStringList colnames;  // their names
  TarrayD sx, sy;        // [1..n] site points, the record's rows 1..n
  TarrayD ex, ey;        // [1..M] arrow tips
  QStringList envnames;  // their names
};

// The settings made once, when the window creates the graph.
void setuptriplotgraph(grcontext& g);

// Clears the graph (keeping the user's settings), adds the objects asked for,
// fits both axes and renders. data gives the sites' names, symbols, colours
// and groups.
void constrainedtriplot(grcontext& g, const Ttriplotpoints& p, const Tmyarray& data, const Ttriplotoptions& o);

}  // namespace vemra
