/*
 * Draws a network that is already laid out into a graph context. Node sizes come from the link
 * counts in Tnetworkstate and row colours from the Tmyarray, so both must describe the same rows.
 * plotonemode links rows through s.carr and the cut-off, while the two bipartite drawings link
 * rows to columns from the cells of arr.arr. Numeric arrays are read from index 1, name lists from
 * 0.
 */
#include "networkplot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <graph/arcs.h>
#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "networklayout.h"

namespace vemra {

namespace {

QString rowname(const Tmyarray& arr, std::int32_t i) { return arr.rownames.value(i - 1); }

void addnode(grcontext& g, double x, double y, double r, TalphaColor color) {
  addbubble(g, x, y, r, color, color, false, 0, 1, false);
}

}  // namespace

// A circle with centre c meets the unit circle at right angles in p when c·p = 1; solving this for
// both points gives a and b, and Pythagoras gives r. For (1, 0) and (0, 1), q = 1, the centre is
// (1, 1) and r = 1. Points in line with the origin make q zero, so callers must keep such pairs
// away.
Tnetworkarc orthogonalarc(double xi, double yi, double xj, double yj) {
  Tnetworkarc c;
  const double q = xi * yj - yi * xj;
  c.a = (yj - yi) / q;
  c.b = (xi - xj) / q;
  c.r = std::sqrt(c.a * c.a + c.b * c.b - 1);
  double ti = std::atan2(yi - c.b, xi - c.a), tj = std::atan2(yj - c.b, xj - c.a);
  if (ti < 0) ti += 2 * std::numbers::pi;
  if (tj < 0) tj += 2 * std::numbers::pi;
  c.t1 = std::min(ti, tj);
  c.t2 = std::max(ti, tj);
  // Takes the shorter way round when the arc crosses angle 0: ends at 10 and 350 degrees become
  // -10 and 10.
  if (c.t2 - c.t1 > std::numbers::pi) {
    const double t1 = c.t1;
    c.t1 = c.t2 - 2 * std::numbers::pi;
    c.t2 = t1;
  }
  return c;
}

void plotonemode(grcontext& g, Tnetworkalgorithm algorithm, const Tnetworkstate& s, const Tmyarray& arr,
                 const Tnetworkoptions& options) {
  const bool circular = algorithm == Tnetworkalgorithm::circular;
  g.fixedlabels = circular;
  const std::int32_t M = s.M;
  const TarrayD& x = s.Vposx;
  const TarrayD& y = s.Vposy;
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      if (!networklinked(s.carr, i, j, s.cutoff)) continue;
      // Scaled widths run from 0.1 at the cut-off to 2.1 at 100; cut-off 50 and similarity 75 give
      // 25 * 2 / 50 + 0.1 = 1.1.
      const double w = options.scaleedges ? (s.carr[i][j] - s.cutoff) * 2 / (100 - s.cutoff) + 0.1 : -1.0;
      // On an evenly spaced circle, nodes M / 2 apart are opposite and orthogonalarc would divide
      // by zero, so they get a straight line. For M = 6 these are 4-1, 5-2 and 6-3; an odd M has
      // none.
      if (!circular || 2 * (i - j) == M) {
        addline(g, x[i], y[i], x[j], y[j], 0, claBlack, TStrokeDash::Solid, w);
      } else {
        const Tnetworkarc c = orthogonalarc(x[i], y[i], x[j], y[j]);
        // Arcs take the centre with the vertical axis pointing down.
        addarc(g, c.a, -c.b, c.t1, c.t2, c.r, w, 0, claBlack, TStrokeDash::Solid);
      }
    }
  const double v = options.nodesize / 100.0;
  for (std::int32_t i = 1; i <= M; ++i) {
    const double share = static_cast<double>(s.cardinality[i]) / s.maxcard;
    double r;
    if (circular) {
      // Nodes shrink as M grows, and the 0.01 below keeps those with few links visible: at 100 %
      // size, M = 20 and a full share give 1 / 20 + 0.01 = 0.06.
      const double base = M >= 20 ? v : 0.5 * v;
      r = options.scalenodes ? base * share / M + 0.01 : base / M;
    } else {
      const double base = M >= 20 ? 0.2 * v : 0.1 * v;
      r = options.scalenodes ? base * (share + 0.05) / std::sqrt(M) : base / std::sqrt(M);
    }
    addnode(g, x[i], y[i], r, arr.rowcolors[i]);
  }
  if (options.labels)
    for (std::int32_t i = 1; i <= M; ++i) {
      const TalphaColor color = arr.rowcolors[i];
      if (!circular) {
        addtext(g, x[i], y[i], 2, color, rowname(arr, i), true);
        continue;
      }
      // Turns y from -1..1 into an angle of -90..90 degrees, so labels move outwards: 0.1 sideways
      // at y = 0, 0.1 straight up at y = 1.
      const double sn = std::sin(y[i] * std::numbers::pi / 2), cs = std::cos(y[i] * std::numbers::pi / 2);
      if (x[i] >= 0)
        addtext(g, x[i] + 0.1 * cs, y[i] + 0.1 * sn, 2, color, rowname(arr, i), true);
      else
        addtextright(g, x[i] - 0.1 * cs, y[i] + 0.1 * sn, 2, color, rowname(arr, i), true);
    }
  setviewport(g, -1.2, 1.2, -1.2, 1.2);
}

void plotbipartitelinear(grcontext& g, const Tnetworkstate& s, const Tmyarray& arr, const Tnetworkoptions& options) {
  const std::int32_t M = s.M, N = s.N, K = std::max(M, N);
  // Centres the nodes on 0 at unit spacing, the first on top: M = 4 gives 1.5, 0.5, -0.5, -1.5.
  auto rowy = [M](std::int32_t i) { return -(i - M / 2.0 - 0.5); };
  auto coly = [N](std::int32_t j) { return -(j - N / 2.0 - 0.5); };
  TarrayD cx(102), cy(102);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      const double cell = arr.arr[i][j];
      if (!bipartitelinked(cell)) continue;
      for (int k = 0; k <= 100; ++k) {
        const double t = k / 100.0;
        cx[k + 1] = t;
        // The cosine term goes from 0 to 1 with no slope at either end, so the curve leaves and
        // arrives horizontally.
        cy[k + 1] = rowy(i) + (coly(j) - rowy(i)) * (0.5 - 0.5 * std::cos(std::numbers::pi * t));
      }
      addpolyline(g, cx, cy, 1, claBrown, TStrokeDash::Solid, false, options.scaleedges ? cell : -1.0);
    }
  const double r0 = 0.5 * options.nodesize / 100.0 + 0.01;
  for (std::int32_t i = 1; i <= M; ++i) {
    const double share = static_cast<double>(s.cardinality[i]) / s.maxcard;
    addnode(g, 0, rowy(i), options.scalenodes ? r0 * share / K : r0 / K, arr.rowcolors[i]);
    if (options.labels) addtextright(g, -0.1, rowy(i), 0, arr.rowcolors[i], rowname(arr, i), true);
  }
  for (std::int32_t j = 1; j <= N; ++j) {
    const double share = static_cast<double>(s.cardinalitycol[j]) / s.maxcardcol;
    addnode(g, 1, coly(j), options.scalenodes ? r0 * share / K : r0 / K, claBlue);
    if (options.labels) addtext(g, 1.1, coly(j), 0, claBlack, arr.colnames.value(j - 1), true);
  }
  // The longer side sets the height: for K = 4 the outermost nodes lie at ±1.5 and the view ends
  // at ±3.5.
  setviewport(g, -0.5, 1.5, -K / 2.0 - 1.5, K / 2.0 + 1.5);
}

void plotbipartitefruchterman(grcontext& g, const Tnetworkstate& s, const Tmyarray& arr,
                              const Tnetworkoptions& options) {
  g.fixedlabels = false;
  const std::int32_t M = s.M, N = s.N;
  const TarrayD& x = s.Vposx;
  const TarrayD& y = s.Vposy;
  const double r0 = 0.5 * options.nodesize / 100.0 + 0.01;
  for (std::int32_t i = 1; i <= M; ++i) {
    const double share = static_cast<double>(s.cardinality[i]) / s.maxcard;
    addnode(g, x[i], y[i], options.scalenodes ? r0 * (share + 0.05) / std::sqrt(M) : r0 / std::sqrt(M),
            arr.rowcolors[i]);
  }
  for (std::int32_t j = 1; j <= N; ++j) {
    const double share = static_cast<double>(s.cardinalitycol[j]) / s.maxcardcol;
    const double r = options.scalenodes ? r0 * (share + 0.05) / std::sqrt(N) : r0 / std::sqrt(N);
    // Rows and columns share the position arrays: rows at 1..M, columns at M + 1..M + N.
    addnode(g, x[M + j], y[M + j], r / 2, claGray);
  }
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j)
      if (const double cell = arr.arr[i][j]; bipartitelinked(cell))
        addline(g, x[i], y[i], x[M + j], y[M + j], 0, claBlack, TStrokeDash::Solid, options.scaleedges ? cell : -1.0);
  if (options.labels) {
    for (std::int32_t i = 1; i <= M; ++i) addtext(g, x[i], y[i], 2, arr.rowcolors[i], rowname(arr, i), true);
    for (std::int32_t j = 1; j <= N; ++j) addtext(g, x[M + j], y[M + j], 2, claGray, arr.colnames.value(j - 1), true);
  }
  setviewport(g, -1.2, 1.2, -1.2, 1.2);
}

}  // namespace vemra
