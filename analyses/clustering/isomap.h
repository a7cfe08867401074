#pragma once
// ISOMAP (Tenenbaum, de Silva and Langford 2000): rows placed in a plane so
// that their distances along the nearest-neighbour graph are kept; the
// shortest paths of the graph (Floyd and Warshall) scaled classically
// (principal coordinates, Gower 1966).

#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Tisomapresult {
  // False when some rows are joined by no path of the neighbour graph: their
  // geodesic distance is unknown, and nothing below is computed.
  bool connected = true;
  // (n + 1) x 3: row r's components on the first two eigenvectors, unscaled;
  // 0 on an axis without variance (eigenvalue 0), which has no direction
  TarrayDD ordvecs;
  // (n + 1) x 3: the principal coordinates, each component times the root of
  // its eigenvalue (0 for an eigenvalue below 0, which has no root)
  TarrayDD coordinates;
  // [1..n] the eigenvalues of the centred matrix, descending; those within
  // rounding of 0 beside the others exactly 0 (clearvalueresidues)
  TarrayD d;
  QStringList warnings;  // "Jacobi did not converge": the last estimates are kept
};

// The geodesic distances: infinity (no path) but 0 on the diagonal; each
// row i = 1..n in turn joined to its k nearest rows j (foreachnearest) with
// G[i][j] = G[j][i] = dist[i][j]; then all shortest paths through rows
// m = 1..n (rows of each round in parallel: row and column m do not change
// in round m). Pairs no path joins keep infinity. progress gets the percent
// of rounds done.
TarrayDD geodesicdistances(const TarrayDD& dist, std::int32_t n, std::int32_t k,
                           const std::function<void(int)>& progress);

// The whole computation: geodesic distances, B = -G^2 / 2 double centred,
// its eigenvectors (symeigensorted) on the two largest eigenvalues, with G
// beyond 2^-64 .. 2^64 squared in its power-of-two unit (ordinaryunitscale),
// where distances near 1E-298 do not square to 0 (the eigenvalues and
// coordinates handed back in the data's unit); it stops
// after the distances when the neighbour graph is not connected (taking a
// stand-in for no path as a distance puts the pieces that far apart and
// leaves the second axis to rounding).
Tisomapresult isomap(const TarrayDD& dist, std::int32_t n, std::int32_t k, const std::function<void(int)>& progress);

}  // namespace vemra
