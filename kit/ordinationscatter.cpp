/*
 * Fills a graph context with the points, labels and overlays of an ordination, and with its
 * vectors. The two plotordinationrows overloads lead into plotrowsandoverlays and differ only in
 * the function they pass for the spanning tree, one using a full matrix and the other a half
 * matrix. Nothing is rendered here; the caller does that once the objects are added.
 */
#include "ordinationscatter.h"

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/overlays.h>
#include <graph/spanningtree.h>
#include <graph/textobjects.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

constexpr TalphaColor ordinationlabelblue = claBlue;

// The rows and overlays, the spanning tree drawn by drawtree.
void plotrowsandoverlays(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                         const std::function<void()>& drawtree, const Tordinationoverlays& o,
                         const std::function<void()>& after) {
  plotsymbols(g, x, y, 1, data.rowsymbols, data.rownames, data.rowcolors, false);
  // An empty std::function throws when called, hence the test.
  if (after) after();
  plotrowlabels(g, x, y, ordinationlabelblue, data.rownames, o.rowlabels, false);
  // The overlays are wrapped as functions that test their own options, so the two orders below are
  // plain sequences of calls.
  const auto hulls = [&] {
    if (o.hulls) plothulls(g, x, y, data.group1nums, data.numgroups1, data.rowcolors, false);
  };
  const auto ellipses = [&] {
    if (o.ellipses) plotellipses(g, x, y, data.group1nums, data.rowcolors, false);
  };
  const auto tree = [&] {
    if (o.spanningtree) drawtree();
  };
  const auto names = [&] {
    if (o.grouplabels) plotgrouplabels(g, x, y, data.group1nums, data.group1names, false);
    if (o.grouplegend) grouplegend(g, x, y, data.group1nums, data.group1names, data.rowcolors, data.rowsymbols);
  };
  if (o.order == Toverlayorder::hullsfirst) {
    hulls();
    ellipses();
    tree();
    names();
  } else {
    ellipses();
    hulls();
    names();
    tree();
  }
}

}  // namespace

void plotordinationrows(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                        const TarrayDD& distmat, const Tordinationoverlays& o, const std::function<void()>& after) {
  // The arrays count from 1 with slot 0 unused: a length of 51 means M = 50 points.
  const auto M = static_cast<std::int32_t>(x.length() - 1);
  // The flag tells plotmst whether distmat reaches row M: for 50 points a length of 51 gives true,
  // an empty matrix false.
  plotrowsandoverlays(g, x, y, data, [&] { plotmst(g, x, y, M, distmat, distmat.length() > M, false); }, o, after);
}

void plotordinationrows(grcontext& g, const TarrayD& x, const TarrayD& y, const Tmyarray& data,
                        const std::function<const Tdisttriangle&()>& distances, const Tordinationoverlays& o,
                        const std::function<void()>& after) {
  const auto M = static_cast<std::int32_t>(x.length() - 1);
  // distances is called inside the lambda, so a costly half matrix is not asked for while the tree
  // is off. The reference it returns must stay valid until plotmst is done.
  plotrowsandoverlays(g, x, y, data, [&] { plotmst(g, x, y, M, distances(), false); }, o, after);
}

void plotordinationvectors(grcontext& g, const TarrayD& x, const TarrayD& y, const QStringList& names,
                           TalphaColor color, TalphaColor namecolor) {
  if (namecolor == 0) namecolor = color;
  for (std::int32_t j = 1; j < x.length(); ++j) {
    addline(g, 0.0, 0.0, x[j], y[j], 1, color, TStrokeDash::Solid, -1);
    // Coordinates count from 1 and names from 0. value gives an empty string where the list is too
    // short, so a missing name does not stop the drawing.
    addtext(g, x[j], y[j], 1, namecolor, names.value(j - 1), true);
  }
}

}  // namespace vemra
