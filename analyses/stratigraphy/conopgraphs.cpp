/*
 * Puts the objects of one graph into a context that the caller owns: two curves over the cooling
 * steps, or vertical range bars with one x position per taxon. conopgraphsetup gives the settings
 * that do not depend on a result, and the plot routines then add data and scale the axes.
 */
#include "conopgraphs.h"

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/symbols.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {


void conoprange(grcontext& g, std::int32_t t, double a, double b) {
  if (a == b) adddot(g, t, a, 1, claBlue);
  else addline(g, t, a, t, b, 1, claBlue, TStrokeDash::Solid, -1);
}

}  // namespace

void conopgraphsetup(grcontext& g, Tconopgraph kind) {
  g.axes = true;
  if (kind == Tconopgraph::history) {
    g.xlabeltext = QStringLiteral("Cooling step");
    g.ylabeltext = QStringLiteral("T and penalty");
  } else {
    g.xlabels = true;
    g.ylabeltext = QStringLiteral("Ranked level");
  }
}

void plothistory(grcontext& g, const Tconopresult& r) {
  updatescale(g);
  plotvectorline(g, r.Thistory, 1, claRed, TStrokeDash::Dash, false, -1);
  plotvectorline(g, r.Phistory, 1, claBlue, TStrokeDash::Solid, false, -1);
  autoscale(g, true, true);
}

void plotranges(grcontext& g, const Tconopresult& r, std::int32_t section, const QStringList& taxa) {
  const std::int32_t nspc = r.NSPC;
  g.M = nspc;
  g.xlabelstringlist = taxa;
  updatescale(g);
  if (section == 0) {
    // BSTPRM holds both ends in one array, the second nspc places on: with 3 taxa, taxon 2 pairs
    // entries 2 and 5.
    for (std::int32_t t = 1; t <= nspc; ++t) conoprange(g, t, r.BSTPRM[t], r.BSTPRM[nspc + t]);
  } else {
    const std::int32_t rows = 2 * nspc;
    for (std::int32_t e = 1; e <= rows; ++e) {
      if (r.EVENTS[e][2] != 1) continue;
      const auto t = static_cast<std::int32_t>(r.EVENTS[e][1]);
      for (std::int32_t l = 1; l <= rows; ++l)
        if (r.EVENTS[l][2] == 2 && r.EVENTS[l][1] == t) {
          conoprange(g, t, r.EVENTS[e][5 + section], r.EVENTS[l][5 + section]);
          break;
        }
    }
  }
  autoscale(g, true, true);
  // Replaces the automatic x limits, leaving one free unit beside the first and last taxon.
  g.xscalestart = 0;
  g.xscaleend = nspc + 1;
  updatescale(g);
}

}  // namespace vemra
