/*
 * Turns clustering trees into lines, polygons, labels and a matrix image held by a graph context.
 * Both drawings first number the leaves with set_tree_xpos, since the node lines, the triangles
 * and the label slots rely on those positions. The one-way drawing then adds its lines and fixes
 * the scales. The two-way drawing works the other way round: it measures the labels, settles the
 * scales, and then rescales the trees and places everything in units of one leaf. The sizing and
 * font functions at the end touch no tree.
 */
#include "dendrogramplot.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include <graph/grcontext.h>
#include <graph/lines.h>
#include <graph/matriximage.h>
#include <graph/paintercanvas.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>

#include "dendrogramexport.h"

namespace vemra {

namespace {


// Centre of a node's bar, where its parent's line meets it; for a leaf both ends are equal, so
// this is the leaf's own position.
double midpos(const Tclusternode& n) { return (n.leftx + n.rightx) / 2; }

// Subtrees are walked with an explicit stack: chained trees of 8000 leaves
// are deep. Visits every merged node, parents before children.
template <class F>
void eachmerged(const Tclustertree& tree, std::int32_t node, F&& visit) {
  std::vector<std::int32_t> stack{node};
  while (!stack.empty()) {
    const std::int32_t n = stack.back();
    stack.pop_back();
    const Tclusternode& t = tree.nodes[n];
    if (t.isleaf()) continue;
    if (!visit(n)) continue;  // false: do not descend
    // The right child goes on first so that the left one is popped first and nodes come out from
    // left to right.
    stack.push_back(t.right);
    stack.push_back(t.left);
  }
}

// The three lines of a merged node in tree coordinates (p along the leaves,
// l along the levels); place maps them to world coordinates.
template <class P>
void addnodelines(grcontext& g, const Tclustertree& tree, const Tclusternode& n, double width, P&& place) {
  const double ll = tree.nodes[n.left].level, rl = tree.nodes[n.right].level;
  auto line = [&](double p1, double l1, double p2, double l2) {
    const QPointF a = place(p1, l1), b = place(p2, l2);
    addline(g, a.x(), a.y(), b.x(), b.y(), 1, claBlue, TStrokeDash::Solid, width);
  };
  // The bar ends at the children's mid positions, so the two legs drop onto the middle of each
  // child's own bar, or onto the leaf.
  line(n.leftx, n.level, n.rightx, n.level);
  line(n.leftx, n.level, n.leftx, ll);
  line(n.rightx, n.level, n.rightx, rl);
}

// The range of the levels of the leaves and merged nodes under node.
Tvaluerange levelrange(const Tclustertree& tree, std::int32_t node) {
  Tvaluerange range;
  for (std::int32_t n : leavesinorder(tree, node)) range.add(tree.nodes[n].level);
  eachmerged(tree, node, [&](std::int32_t n) {
    range.add(tree.nodes[n].level);
    return true;
  });
  return range;
}

// level := (level - lo) * span / (hi - lo), or level - lo when all are equal.
void scale_xpos(Tclustertree& tree, std::int32_t node, double span) {
  // The range has to be complete before the first level is overwritten. With levels from 2 to 10
  // and a span of 4 the factor is 0.5, and level 6 becomes 2.
  const Tvaluerange range = levelrange(tree, node);
  const double lo = range.lo, hi = range.hi;
  const double factor = hi == lo ? 1.0 : span / (hi - lo);
  for (std::int32_t n : leavesinorder(tree, node)) tree.nodes[n].level = (tree.nodes[n].level - lo) * factor;
  eachmerged(tree, node, [&](std::int32_t n) {
    tree.nodes[n].level = (tree.nodes[n].level - lo) * factor;
    return true;
  });
}

}  // namespace

// Needs no positions beforehand and overwrites old ones. With leaves 1, 2 and 3, where 1 and 2
// merge first, the inner node gets 1 and 2, and the root gets 1.5 and 3.
void set_tree_xpos(Tclustertree& tree, std::int32_t node) {
  double clevel = 1;
  std::vector<std::int32_t> order;  // postorder, so children come before parents
  std::vector<std::pair<std::int32_t, bool>> stack{{node, false}};
  while (!stack.empty()) {
    auto [n, expanded] = stack.back();
    stack.pop_back();
    Tclusternode& t = tree.nodes[n];
    if (t.isleaf()) {
      t.leftx = t.rightx = clevel++;
    } else if (expanded) {
      t.leftx = midpos(tree.nodes[t.left]);
      t.rightx = midpos(tree.nodes[t.right]);
    } else {
      // The node goes back below its children, marked as expanded, so it is popped again once both
      // subtrees have their positions.
      stack.push_back({n, true});
      stack.push_back({t.right, false});
      stack.push_back({t.left, false});
    }
  }
}

std::vector<std::int32_t> plotdendrogram(grcontext& g, Tclustertree& tree, const Tdendrogramoptions& o) {
  const QString title = o.distance ? QStringLiteral("Distance") : QStringLiteral("Similarity");
  g.axes = true;
  g.colorscale = false;
  g.negativex = o.distance && o.rotated;
  g.negativey = o.distance && !o.rotated;
  g.ylabeltext = o.rotated ? QString() : title;
  g.xlabeltext = o.rotated ? title : QString();
  g.nohorizaxis = !o.rotated;
  g.novertaxis = o.rotated;
  std::vector<std::int32_t> qpermut(static_cast<std::size_t>(o.M) + 1, 0);
  set_tree_xpos(tree, tree.root);
  cleargraph(g);

  const double width = o.bigdata ? (g.penwidth == 2 ? 1.0 : 0.5) : -1.0;
  // Leaves occupy 1 to M, so an axis from 0 to M + 1 leaves one unit free at both ends. Rotated, p
  // becomes M + 1 - p, which puts leaf 1 at the top.
  const double top = o.M + 1;
  auto place = [&](double p, double l) { return o.rotated ? QPointF(l, top - p) : QPointF(p, l); };
  eachmerged(tree, tree.root, [&](std::int32_t node) {
    const Tclusternode& n = tree.nodes[node];
    const double mid = midpos(n);
    if (o.collapse && n.group == 0 && tree.nodes[n.left].group != 0) {
      // The triangle has its tip at the middle of this node and its base on the leaf level, from
      // the first leaf on the left to the last on the right. Returning false keeps the lines of
      // the subtree from being drawn over it.
      const double L = tree.nodes[leavesinorder(tree, n.left).front()].leftx;
      const double R = tree.nodes[leavesinorder(tree, n.right).back()].rightx;
      addvertices(g, otype::Polygon,
                  QPolygonF{place(mid, n.level), place(L, o.leaflevel), place(R, o.leaflevel)}, 0, n.color);
      return false;
    }
    addnodelines(g, tree, n, width, place);
    // A negative percentage means that there is nothing to print for this node.
    const std::int32_t percent = bootstrappercent(n.numrep, o.bootn);
    if (o.bootn > 0 && percent >= 0) {
      const QPointF at = place(mid, n.level);
      addtext(g, at.x(), at.y(), 1, claBlack, QString::number(percent), true);
    }
    return true;
  });

  autoscale(g, true, true);
  // The leaf axis is set after autoscale to exactly 0 to M + 1, because the label slots divide the
  // plot area by M + 1; a fitted range would shift the labels away from their leaves.
  if (o.rotated) {
    g.yscalestart = 0;
    g.yscaleend = top;
    g.xscaleend = o.leaflevel;
  } else {
    g.xscalestart = 0;
    g.xscaleend = top;
    g.yscaleend = o.leaflevel;
  }
  updatescale(g);

  // Label slot k of M stands at k / (M + 1) of the plot area, over leaf k.
  std::int32_t clevel = 1;
  for (std::int32_t leaf : leavesinorder(tree, tree.root)) {
    const Tclusternode& n = tree.nodes[leaf];
    if (o.rotated)
      addrightlabel(g, clevel, o.M, 10, n.color, n.name);
    else
      addtoplabel(g, clevel, o.M, 10, n.color, n.name);
    qpermut[clevel++] = n.indx;
  }
  return qpermut;
}

QSizeF plottwoway(grcontext& g, Tclustertree& rows, Tclustertree& cols, const TarrayDD& data, double mincol,
                double maxcol, std::vector<std::int32_t>& qpermut, std::vector<std::int32_t>& rpermut) {
  const auto rowleaves = leavesinorder(rows, rows.root), colleaves = leavesinorder(cols, cols.root);
  const auto M = static_cast<std::int32_t>(rowleaves.size()), N = static_cast<std::int32_t>(colleaves.size());
  cleargraph(g);
  qpermut.assign(static_cast<std::size_t>(M) + 1, 0);
  rpermut.assign(static_cast<std::size_t>(N) + 1, 0);
  g.axes = false;
  g.xlabeltext.clear();
  g.ylabeltext.clear();
  g.vertfontrotation = 90;
  g.colorscale = true;
  g.colorscalemin = mincol;
  g.colorscalemax = maxcol;
  set_tree_xpos(rows, rows.root);
  set_tree_xpos(cols, cols.root);

  double maxq = 0, maxr = 0;
  {
    TpainterCanvas canvas(*g.bitmap);
    canvas.setfont(g.font, g.fontsize);
    for (std::int32_t k = 0; k < M; ++k) {
      const Tclusternode& n = rows.nodes[rowleaves[k]];
      // Row labels start at a height that does not depend on the margins, so they can be added
      // while measuring. Column labels must wait until c is known.
      addtextrot(g, k + 1, M + 0.5, 2, 0, n.color, n.name);
      maxq = std::max(maxq, canvas.textwidth(n.name));
      qpermut[k + 1] = n.indx;
    }
    for (std::int32_t k = 0; k < N; ++k) {
      maxr = std::max(maxr, canvas.textwidth(cols.nodes[colleaves[k]].name));
      rpermut[k + 1] = cols.nodes[colleaves[k]].indx;
    }
  }
  // The scales depend on the margins they make room for: passes from the
  // picture without them, whatever scale the graph had before (a dendrogram
  // of distances in the data's unit).
  setviewport(g, 0, M + N + 2, 0, M + N + 2);
  // A wider label margin lengthens the axis, which lowers the scale and makes the same pixels cost
  // more units, hence the repetition. With M + N = 20, 1100 pixels and a label of 100, the end
  // goes from 22 to 24, then about 24.18, towards 24.2.
  for (int pass = 0; pass < 10; ++pass) {
    g.xscaleend = M + N + maxr / g.scalex + 2;
    g.yscaleend = M + N + maxq / g.scaley + 2;
    updatescale(g);
  }
  // The label widths in world units at the settled scale; everything placed above or to the right
  // of the labels is shifted by them.
  const double a = maxr / g.scalex, c = maxq / g.scaley;
  for (std::int32_t k = 0; k < N; ++k)
    addtext(g, M + 1, M + (k + 1) + c + 1, 2, cols.nodes[colleaves[k]].color, cols.nodes[colleaves[k]].name, true);

  // Must precede addnodelines, which reads the levels. The row tree then fills heights 0 to M,
  // below its labels.
  scale_xpos(rows, rows.root, M);
  scale_xpos(cols, cols.root, N);
  eachmerged(rows, rows.root, [&](std::int32_t node) {
    addnodelines(g, rows, rows.nodes[node], -1, [](double p, double l) { return QPointF(p, l); });
    return true;
  });
  // Level 0 of the column tree lies at the right edge and levels grow leftwards; the highest, N,
  // ends at M + 1 + a, just past the column labels.
  const double e = M + N + 1 + a;
  eachmerged(cols, cols.root, [&](std::int32_t node) {
    addnodelines(g, cols, cols.nodes[node], -1, [&](double p, double l) { return QPointF(e - l, p + M + c + 1); });
    return true;
  });

  // Columns are stored in reverse because their leaves rise with y: with N = 3, leaf 1 goes to row
  // 3 of T. The image bounds lie half a unit outside the first and last leaf, which centres the
  // cells on the leaf positions.
  TarrayDD T(N + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) T[N - j + 1][i] = data[qpermut[i]][rpermut[j]];
  addmatrix(g, T, 0.5, M + c + 1.5, M + 0.5, M + N + c + 1.5, 0, 0, false);
  return {maxq, maxr};
}

QSizeF dendrogramsize(QSizeF box, std::int32_t M, std::int32_t N, bool twoway, bool rotated, bool bigdata,
                      double maxqlabelwidth, double maxrlabelwidth) {
  double W = box.width(), H = box.height();
  if (twoway) {
    W = std::max(W, (M + N + 1) * 10.0 + maxrlabelwidth + 100);
    H = std::max(H, (M + N + 1) * 10.0 + maxqlabelwidth + 100);
    // The fixed size replaces both sides, even when the box is larger.
    if (bigdata) W = H = 8100;
  } else if (!rotated) {
    W = bigdata ? 8100 : std::max(W, 10.0 * M + 100);
  } else {
    H = bigdata ? 8100 : std::max(H, 10.0 * M + 100);
  }
  return {std::trunc(W), std::trunc(H)};
}

// Gives 11 at 800 leaves, 6 at 2400 and 1 from 4000 on.
float compressedfontsize(std::int32_t M) { return std::max(11.0f - (M - 800) / 320.0f, 1.0f); }

void Tcompressedfont::apply(grcontext& g, bool bigdata, std::int32_t M) {
  if (bigdata) {
    // Saved on entering the compressed display only; a repeated call would otherwise store the
    // compressed size as the normal one.
    if (!active_) normal_ = g.fontsize;
    g.fontsize = compressedfontsize(M);
  } else if (active_) {
    g.fontsize = normal_;
  }
  active_ = bigdata;
  if (g.fontsize < 1) g.fontsize = 1;
}

}  // namespace vemra
