/*
 * Decides which nodes of a network are linked, counts those links and computes node coordinates.
 * Similarities are expected on the 0..100 scale that rescalesimilarity produces. Both
 * force-directed layouts merely describe their network as a Tforcegraph and leave the iterations
 * to runforces, which numbers nodes from 0 and shifts them to index 1 when it hands them back.
 * Force-directed and principal coordinates positions end in rescalelayout, while the circle
 * already lies within -1..1.
 */
#include "networklayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <numerics/eigen.h>
#include <numerics/interrupt.h>
#include <numerics/numfailures.h>
#include <numerics/parallel.h>
#include <numerics/principalcoordinates.h>
#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>

namespace vemra {

void rescalesimilarity(TarrayDD& carr, std::int32_t M) {
  // Seeding from the first entry requires M to be at least 1.
  double lo = carr[1][1], hi = carr[1][1];
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) {
      lo = std::min(lo, carr[i][j]);
      hi = std::max(hi, carr[i][j]);
    }
  // Settled before any entry is overwritten; it also keeps the division below from having a zero
  // divisor. Otherwise 0.2, 0.6 and 1.0 become 0, 50 and 100.
  const bool flat = !(hi > lo) || rangewithinrounding(lo, hi);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) carr[i][j] = flat ? 100.0 : (carr[i][j] - lo) * 100 / (hi - lo);
}

void networkcardinality(const TarrayDD& carr, std::int32_t M, double cutoff, TarrayI& cardinality,
                        std::int32_t& maxcard) {
  // The increments below count on a new array starting at zero.
  cardinality = TarrayI(M + 1);
  maxcard = 1;
  for (std::int32_t i = 1; i <= M; ++i) {
    for (std::int32_t j = 1; j <= M; ++j)
      if (j != i && networklinked(carr, i, j, cutoff)) ++cardinality[i];
    maxcard = std::max(maxcard, cardinality[i]);
  }
}

void circularlayout(std::int32_t M, TarrayD& x, TarrayD& y) {
  x = TarrayD(M + 1);
  y = TarrayD(M + 1);
  for (std::int32_t i = 1; i <= M; ++i) {
    // With M = 4, node 2 gets pi / 2 and lands at (0, 1) up to rounding.
    const double angle = (i - 1) * 2 * std::numbers::pi / M;
    x[i] = std::cos(angle);
    y[i] = std::sin(angle);
  }
}

void rescalelayout(TarrayD& x, TarrayD& y, std::int32_t count) {
  // Each axis is stretched by its own range, so proportions between x and y are not kept. Values
  // 2, 3 and 6 become -1, -0.5 and 1.
  auto stretch = [count](TarrayD& v) {
    double lo = v[1], hi = v[1];
    for (std::int32_t i = 1; i <= count; ++i) {
      lo = std::min(lo, v[i]);
      hi = std::max(hi, v[i]);
    }
    for (std::int32_t i = 1; i <= count; ++i) v[i] = hi > lo ? 2 * (v[i] - lo) / (hi - lo) - 1 : 0.0;
  };
  stretch(x);
  stretch(y);
}

namespace {

// A link of a node in the force-directed layouts. The pull on the node is
// factor (delta / d) fa(d) with delta the position of the link's first node
// less that of its second: the node itself comes first when `nodefirst`.
struct Tforcelink {
  std::int32_t other;
  bool nodefirst;
  // The sign must match nodefirst: negative when the node comes first, positive when it comes
  // second. Either way the pull then points towards the other node; its size is the strength.
  double factor;
};

struct Tforcegraph {
  std::int32_t count = 0;                      // nodes 0..count - 1
  std::int32_t weighted = 0;                   // nodes below this repel each other ten-fold
  double k = 0;                                // ideal edge length
  double reach = 0;                            // repulsion acts within this distance
  bool skipfifth = false;                      // no attraction in every fifth iteration
  std::vector<std::vector<Tforcelink>> links;  // per node, in a fixed order
};

// The difference of two positions and its length; coincident nodes are
// taken as 1e-9 apart along x, the later node on the right.
inline void forcedelta(const std::vector<double>& px, const std::vector<double>& py, std::int32_t a, std::int32_t b,
                       double& dx, double& dy, double& d) {
  dx = px[a] - px[b];
  dy = py[a] - py[b];
  d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) {
    // Exchanging a and b flips the sign, so two coincident nodes push each other in opposite
    // directions. A zero d would break the divisions by d in forcestep.
    dx = a > b ? 1e-9 : -1e-9;
    dy = 0;
    d = 1e-9;
  }
}

// Sums the forces on node v alone, reading the shared positions and writing just sx and sy, which
// lets runforces evaluate different nodes at the same time.
void forcestep(const Tforcegraph& g, const std::vector<double>& px, const std::vector<double>& py, std::int32_t v,
               bool attract, double& sx, double& sy) {
  sx = sy = 0;
  double dx, dy, d;
  for (std::int32_t u = 0; u < g.count; ++u) {
    if (u == v) continue;
    forcedelta(px, py, v, u, dx, dy, d);
    // With k and reach both 2, a distance of 1 gives 2, a distance of 2 gives 1, and anything
    // farther gives 0.
    const double fr = d > g.reach ? 0.0 : 0.5 * g.k * g.k / d;
    const double weight = v < g.weighted && u < g.weighted ? 10.0 : 1.0;
    sx += weight * (dx / d) * fr;
    sy += weight * (dy / d) * fr;
  }
  if (!attract) return;
  for (const Tforcelink& l : g.links[static_cast<std::size_t>(v)]) {
    if (l.nodefirst)
      forcedelta(px, py, v, l.other, dx, dy, d);
    else
      forcedelta(px, py, l.other, v, dx, dy, d);
    // At d = k this equals the unweighted repulsion, 0.5 k, so a linked pair with factor 1 or -1
    // balances at the ideal length.
    const double fa = 0.5 * d * d / g.k;
    sx += l.factor * (dx / d) * fa;
    sy += l.factor * (dy / d) * fa;
  }
}

// Runs the 200 iterations from start positions drawn from the runtime
// generator, then rescales into x[1..count], y[1..count].
void runforces(const Tforcegraph& g, TarrayD& x, TarrayD& y, bool parallel) {
  const auto n = static_cast<std::size_t>(g.count);
  std::vector<double> start(2 * n);
  runtimerandoms(start.data(), static_cast<std::int64_t>(2 * n));
  std::vector<double> px(n), py(n), sx(n), sy(n);
  for (std::size_t i = 0; i < n; ++i) {
    px[i] = start[2 * i] - 0.5;
    py[i] = start[2 * i + 1] - 0.5;
  }
  constexpr std::int64_t block = 16;
  // Rounded up so that a partial last block is included: 40 nodes make 3 blocks, the last holding
  // nodes 32 to 39.
  const std::int64_t blocks = (g.count + block - 1) / block;
  double t = 0.5;
  for (int iteration = 1; iteration <= 200; ++iteration) {
    checkinterrupt();
    const bool attract = !(g.skipfifth && iteration % 5 == 0);
    parallelfor(
        0, blocks - 1,
        [&](std::int64_t b) {
          const std::int64_t last = std::min<std::int64_t>(g.count, (b + 1) * block);
          for (std::int64_t v = b * block; v < last; ++v)
            forcestep(g, px, py, static_cast<std::int32_t>(v), attract, sx[static_cast<std::size_t>(v)],
                      sy[static_cast<std::size_t>(v)]);
        },
        parallel);
    // Nodes move only after all forces are summed, so each force in an iteration sees the same
    // positions and the result does not depend on how blocks were shared out.
    for (std::size_t v = 0; v < n; ++v) {
      const double D = std::sqrt(sx[v] * sx[v] + sy[v] * sy[v]);
      // The force gives the direction and t caps the length: at t = 0.5 a force of (3, 4) moves
      // the node by (0.3, 0.4). A zero force takes the other branch, avoiding a division by zero.
      if (D > t) {
        px[v] += t * sx[v] / D;
        py[v] += t * sy[v] / D;
      } else {
        px[v] += sx[v];
        py[v] += sy[v];
      }
      px[v] = std::clamp(px[v], -5.0, 5.0);
      py[v] = std::clamp(py[v], -5.0, 5.0);
    }
    // Cooling leaves a step limit of about 0.067 after the last iteration.
    t *= 0.99;
  }
  x = TarrayD(g.count + 1);
  y = TarrayD(g.count + 1);
  std::copy(px.begin(), px.end(), x.data() + 1);
  std::copy(py.begin(), py.end(), y.data() + 1);
  rescalelayout(x, y, g.count);
}

}  // namespace

void fruchtermanlayout(const TarrayDD& carr, std::int32_t M, double cutoff, TarrayD& x, TarrayD& y, bool parallel) {
  Tforcegraph g;
  g.count = M;
  g.k = std::sqrt(100.0 / M);
  g.reach = 10 / std::sqrt(static_cast<double>(M));
  g.skipfifth = true;
  g.links.resize(static_cast<std::size_t>(M));
  // The links of the lower triangle; a node takes its pulls in the order of
  // the other node's number.
  for (std::int32_t v = 0; v < M; ++v)
    for (std::int32_t o = 0; o < M; ++o) {
      if (o == v) continue;
      // Both ends of a pair read the same lower-triangle cell, so a link is entered for both nodes
      // or for neither. For v = 0 and o = 2 that cell is carr[3][1].
      const std::int32_t hi = std::max(v, o) + 1, lo = std::min(v, o) + 1;
      if (networklinked(carr, hi, lo, cutoff))
        g.links[static_cast<std::size_t>(v)].push_back({o, o < v, o < v ? -1.0 : 1.0});
    }
  runforces(g, x, y, parallel);
}

Tpcolayout pcolayout(const TarrayDD& carr, std::int32_t M, TarrayD& x, TarrayD& y) {
  TarrayDD d(M + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) d[i][j] = 100 - carr[i][j];
  TarrayDD A = centreddistances(d, M, 2);
  TarrayD values;
  TarrayDD vectors;
  Tpcolayout layout;
  switch (centredaxes(A, M, values, vectors)) {
    case Tcentredaxes::degenerate: layout.refusal = degeneratefailuretext(); return layout;
    case Tcentredaxes::notconverged: layout.warnings << jacobifailuretext(); break;
    case Tcentredaxes::done: break;
  }
  // An axis whose eigenvalue is 0 in exact arithmetic (the second one of
  // rows on a line) keeps every node at 0 rather than rounding stretched to
  // -1..1 by the rescaling.
  clearvalueresidues(values, M);
  x = TarrayD(M + 1);
  y = TarrayD(M + 1);
  // Negative eigenvalues are raised to 0 because their square root would be NaN; a zero factor
  // puts all nodes at 0 on that axis, where rescalelayout leaves them.
  const double l1 = std::sqrt(std::max(values[1], 0.0)), l2 = M >= 2 ? std::sqrt(std::max(values[2], 0.0)) : 0.0;
  for (std::int32_t i = 1; i <= M; ++i) {
    x[i] = vectors[i][1] * l1;
    y[i] = vectors[i][2] * l2;
  }
  rescalelayout(x, y, M);
  return layout;
}

void bipartitecardinality(const TarrayDD& data, std::int32_t M, std::int32_t N, TarrayI& cardinality,
                          TarrayI& cardinalitycol, std::int32_t& maxcard, std::int32_t& maxcardcol) {
  cardinality = TarrayI(M + 1);
  cardinalitycol = TarrayI(N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j)
      if (bipartitelinked(data[i][j])) {
        ++cardinality[i];
        ++cardinalitycol[j];
      }
  // Starting from 1 keeps both maxima at 1 even when no cell links anything.
  maxcard = maxcardcol = 1;
  for (std::int32_t i = 1; i <= M; ++i) maxcard = std::max(maxcard, cardinality[i]);
  for (std::int32_t j = 1; j <= N; ++j) maxcardcol = std::max(maxcardcol, cardinalitycol[j]);
}

void bipartitefruchtermanlayout(const TarrayDD& data, std::int32_t M, std::int32_t N, TarrayD& x, TarrayD& y,
                                bool parallel) {
  Tforcegraph g;
  g.count = M + N;
  // Rows take the first M numbers, so the ten-fold repulsion applies between rows but not between
  // columns or across the two kinds.
  g.weighted = M;
  g.k = std::sqrt(100.0 / M);
  g.reach = 10 / std::sqrt(static_cast<double>(M));
  g.links.resize(static_cast<std::size_t>(M + N));
  for (std::int32_t i = 0; i < M; ++i)
    for (std::int32_t j = 0; j < N; ++j)
      if (bipartitelinked(data[i + 1][j + 1])) {
        // Column j follows the rows: with M = 3 and N = 2 the columns are nodes 3 and 4, returned
        // in x[4] and x[5]. The two entries carry opposite signs because both use row minus column
        // as delta.
        g.links[static_cast<std::size_t>(i)].push_back({M + j, true, -1.0});
        g.links[static_cast<std::size_t>(M + j)].push_back({i, false, 10.0});
      }
  runforces(g, x, y, parallel);
}

}  // namespace vemra
