/*
 * Draws relation matrices as circle graphs: the elements go on the unit circle, then the ordered
 * pairs of the matrix are scanned and their entries choose an arrow, arc or line between the two
 * points. Each plot function first calls uacirclelayout, whose points the arrow and line helpers
 * need, and sets the viewport last. Element numbers start at 1 throughout, matching the matrix
 * indices. The cycle arrows depend on strongcomponents having labelled the vertices beforehand: an
 * arc lies on a cycle exactly when both its ends carry the same label.
 */
#include "unitaryplots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <graph/arcs.h>
#include <graph/lines.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <plots/networkplot.h>

#include "unitarycliques.h"

namespace vemra {

namespace {

struct Tuacirclepoint {
  double x = 0, y = 0;
};

// The n elements on the unit circle (index k from 1) with their labels: right
// aligned left of the circle, left aligned elsewhere, pushed 0.1 outwards.
std::vector<Tuacirclepoint> uacirclelayout(grcontext& g, std::int32_t n, const QStringList& labels) {
  // One slot more than n, so that element k sits at p[k]; slot 0 is not used.
  std::vector<Tuacirclepoint> p(static_cast<std::size_t>(n) + 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    const double a = 2 * std::numbers::pi * (k - 1) / n;
    Tuacirclepoint& q = p[static_cast<std::size_t>(k)];
    q.x = std::cos(a);
    q.y = std::sin(a);
    // The label is pushed sideways at the flanks and vertically at the poles: b is 0 where y = 0,
    // giving the offset (0.1, 0), and pi / 2 where y = 1, giving (0, 0.1). At y = 0.5 b is 45
    // degrees, so both offsets are about 0.07.
    const double b = std::numbers::pi / 2 * q.y;
    // value() returns an empty string past the end, so a label list shorter than n is tolerated.
    const QString label = labels.value(k - 1);
    if (q.x < 0)
      addtextright(g, q.x - 0.1 * std::cos(b), q.y + 0.1 * std::sin(b), 1, claBlack, label, true);
    else
      addtext(g, q.x + 0.1 * std::cos(b), q.y + 0.1 * std::sin(b), 1, claBlack, label, true);
  }
  return p;
}

QStringList uanumberlabels(std::int32_t n) {
  QStringList labels;
  labels.reserve(n);
  for (std::int32_t k = 1; k <= n; ++k) labels << QString::number(k);
  return labels;
}

// Arrows of the circle graphs: head of 8 pixels in the middle of the line.
void uacirclearrow(grcontext& g, const std::vector<Tuacirclepoint>& p, std::int32_t i, std::int32_t j,
                   TalphaColor color, bool filled) {
  const Tuacirclepoint &a = p[static_cast<std::size_t>(i)], &b = p[static_cast<std::size_t>(j)];
  addarrow(g, a.x, a.y, b.x, b.y, 0, color, 8, -1, filled ? 1 : 0, true);
}

void uacircleline(grcontext& g, const std::vector<Tuacirclepoint>& p, std::int32_t i, std::int32_t j,
                  TalphaColor color) {
  const Tuacirclepoint &a = p[static_cast<std::size_t>(i)], &b = p[static_cast<std::size_t>(j)];
  addline(g, a.x, a.y, b.x, b.y, 0, color, TStrokeDash::Solid, -1);
}

// Whether the arc between i and j passes the "Show" filter.
bool uashown(std::int32_t show, std::int32_t i, std::int32_t j) { return show == 0 || i == show || j == show; }

// Label anchors lie at most 1.1 from the centre, which leaves the rest of the 1.2 for their text.
void uacircleviewport(grcontext& g) { setviewport(g, -1.2, 1.2, -1.2, 1.2); }

}  // namespace

// A vertex gets its visit number in index, and in low the smallest visit number found for it
// through open vertices. If both are equal once its row is done, it is the root of a component,
// and everything above it on the stack belongs to it. With arcs 1 to 2, 2 to 3 and 3 to 1, low of
// 3 becomes 0, is handed back to 2 and 1, and all three are popped as component 1.
std::vector<std::int32_t> strongcomponents(const TarrayII& g, std::int32_t m) {
  const auto size = static_cast<std::size_t>(m) + 1;
  std::vector<std::int32_t> index(size, -1), low(size, 0), component(size, 0);
  std::vector<char> onstack(size, 0);
  std::vector<std::int32_t> stack;
  // Replaces a recursive call: next is the column at which the scan of row v resumes, so long
  // chains of vertices cannot exhaust the call stack.
  struct Tframe {
    std::int32_t v, next;
  };
  std::vector<Tframe> calls;
  std::int32_t counter = 0, components = 0;
  auto enter = [&](std::int32_t v) {
    index[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
    stack.push_back(v);
    onstack[static_cast<std::size_t>(v)] = 1;
    calls.push_back({v, 1});
  };
  for (std::int32_t s = 1; s <= m; ++s) {
    if (index[static_cast<std::size_t>(s)] >= 0) continue;
    enter(s);
    while (!calls.empty()) {
      // Copied rather than referenced, because enter() grows calls and may move its frames.
      const std::int32_t v = calls.back().v;
      const auto sv = static_cast<std::size_t>(v);
      bool descended = false;
      while (calls.back().next <= m) {
        // Advanced before w is examined, so that the scan goes on behind w when the frame is
        // resumed.
        const std::int32_t w = calls.back().next++;
        const auto sw = static_cast<std::size_t>(w);
        if (w == v || g[v][w] <= 0) continue;
        if (index[sw] < 0) {
          enter(w);
          descended = true;
          break;
        }
        // A visited vertex that has left the stack belongs to a closed component and cannot lead
        // back to v, so it must not lower low[sv].
        if (onstack[sw]) low[sv] = std::min(low[sv], index[sw]);
      }
      if (descended) continue;
      if (low[sv] == index[sv]) {
        ++components;
        std::int32_t w = 0;
        do {
          w = stack.back();
          stack.pop_back();
          onstack[static_cast<std::size_t>(w)] = 0;
          component[static_cast<std::size_t>(w)] = components;
        } while (w != v);
      }
      calls.pop_back();
      // The step that would follow a recursive call. If v has just closed its own component, its
      // low exceeds the parent's and the minimum changes nothing.
      if (!calls.empty()) {
        const auto parent = static_cast<std::size_t>(calls.back().v);
        low[parent] = std::min(low[parent], low[sv]);
      }
    }
  }
  return component;
}

void graphcliqplot(grcontext& g, const TarrayII& BGF, std::int32_t m, const Tcliqplotoptions& o) {
  const std::vector<Tuacirclepoint> p = uacirclelayout(g, m, uanumberlabels(m));
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= m; ++j) {
      if (i == j || !uashown(o.show, i, j)) continue;
      const std::int32_t v = BGF[i][j];
      if (v == cliquehardbelow && o.hard)
        uacirclearrow(g, p, i, j, claBlack, o.filled);
      else if (v == cliqueonlybelow && o.simple)
        uacirclearrow(g, p, i, j, claBlue, o.filled);
      else if (v > 0 && v < cliqueonlybelow && o.contra)
        uacirclearrow(g, p, i, j, claRed, o.filled);
    }
  if (o.cycles) {
    // BGF is antisymmetric: its predecessors (entries < 0) are the reversed
    // successors, so their intersection is the strong component.
    const std::vector<std::int32_t> component = strongcomponents(BGF, m);
    // Arc i to j is on a cycle when j also reaches i, which equal component numbers state, so no
    // cycle has to be traced.
    for (std::int32_t i = 1; i <= m; ++i)
      for (std::int32_t j = 1; j <= m; ++j)
        if (i != j && uashown(o.show, i, j) && BGF[i][j] > 0 &&
            component[static_cast<std::size_t>(i)] == component[static_cast<std::size_t>(j)])
          uacirclearrow(g, p, i, j, claGreen, o.filled);
  }
  uacircleviewport(g);
}

void graphbioplot(grcontext& g, const TarrayII& BGD, std::int32_t n, const QStringList& labels,
                  const Tbioplotoptions& o) {
  const std::vector<Tuacirclepoint> p = uacirclelayout(g, n, labels);
  std::vector<std::int32_t> component;
  // Left empty when cycles are off; the later reads are guarded by o.cycles.
  if (o.cycles) component = strongcomponents(BGD, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j || !uashown(o.show, i, j)) continue;
      // The relation has no direction, so only the half with j < i is used and each pair is drawn
      // once, whereas the arrows below need both orders.
      const bool together = j < i && BGD[i][j] == -1;
      if (together && o.cooccurrences) {
        // Opposite points, such as 7 and 3 of n = 8, have no orthogonal circle of finite radius.
        // With odd n the even left side never matches.
        if (2 * (i - j) == n) {
          uacircleline(g, p, i, j, claBlue);
        } else {
          const Tuacirclepoint &a = p[static_cast<std::size_t>(i)], &b = p[static_cast<std::size_t>(j)];
          const Tnetworkarc c = orthogonalarc(a.x, a.y, b.x, b.y);
          // The arc maps its centre without inverting y: -l puts it at l.
          addarc(g, c.a, -c.b, c.t1, c.t2, c.r, -1, 0, claBlue, TStrokeDash::Solid);
        }
      }
      if (o.superpositions && BGD[i][j] > 0) uacirclearrow(g, p, i, j, claRed, o.filled);
      if (o.cycles && BGD[i][j] > 0 &&
          component[static_cast<std::size_t>(i)] == component[static_cast<std::size_t>(j)])
        uacirclearrow(g, p, i, j, claGreen, o.filled);
      if (!together || !o.s3) continue;
      // Looks for a third taxon k that lies between two taxa found together, in the order i, k, j
      // here and j, k, i in the second test. The line i to j is added again for each k that fits.
      for (std::int32_t k = 1; k <= n; ++k) {
        if (BGD[i][k] > 0 && BGD[k][j] > 0) {
          uacircleline(g, p, i, j, claPurple);
          uacirclearrow(g, p, i, k, claPurple, o.filled);
          uacirclearrow(g, p, k, j, claPurple, o.filled);
        }
        if (BGD[k][i] > 0 && BGD[j][k] > 0) {
          uacircleline(g, p, i, j, claPurple);
          uacirclearrow(g, p, k, i, claPurple, o.filled);
          uacirclearrow(g, p, j, k, claPurple, o.filled);
        }
      }
    }
  uacircleviewport(g);
}

void graphreproplot(grcontext& g, const TarrayII& Bp, std::int32_t numuas, const Treproplotoptions& o) {
  const std::vector<Tuacirclepoint> p = uacirclelayout(g, numuas, uanumberlabels(numuas));
  for (std::int32_t i = 1; i <= numuas; ++i)
    for (std::int32_t j = 1; j <= numuas; ++j) {
      if (i == j) continue;
      const std::int32_t v = Bp[i][j];
      // The two tests are independent: a value of 11 passes both and gets an arrow and a red line,
      // while 1 gets the arrow alone.
      if ((v == 1 || v == 11) && o.superpositions) uacirclearrow(g, p, i, j, claBlue, o.filled);
      if (v > 9 && o.merges) uacircleline(g, p, i, j, claRed);
    }
  uacircleviewport(g);
}

}  // namespace vemra
