#pragma once
// The node placements of the network plot: the circle, the force-directed
// layout of Fruchterman and Reingold (1991) on the rows linked by a rescaled
// similarity at least the cut-off, principal coordinates of 100 - similarity,
// and the bipartite layouts of rows and columns linked by their positive
// cells. Matrices and position vectors are used from index 1.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/roundingzero.h>

namespace vemra {

// Rows i and j are linked when their rescaled similarity reaches the cut-off
// or falls short of it by rounding alone (zerowithinrounding of the 0..100
// scale): a pair at a distance of exactly half the largest is at 50 % in
// exact arithmetic, and decimals leave it a few eps either side.
inline bool networklinked(const TarrayDD& carr, std::int32_t i, std::int32_t j, double cutoff) {
  return carr[i][j] >= cutoff || zerowithinrounding(cutoff - carr[i][j], 100.0);
}

// Rescales the M x M matrix, the diagonal included, to 0..100:
// (value - min) 100 / (max - min); every entry 100 when all are equal, or
// equal within rounding (rangewithinrounding: the cosines 1 and
// 0.9999999999999998 of parallel rows), so that every pair is linked.
void rescalesimilarity(TarrayDD& carr, std::int32_t M);
// Per row the number of other rows it is linked to, and the largest of them
// (at least 1).
void networkcardinality(const TarrayDD& carr, std::int32_t M, double cutoff, TarrayI& cardinality,
                        std::int32_t& maxcard);

// Node i at angle (i - 1) 2 pi / M on the unit circle.
void circularlayout(std::int32_t M, TarrayD& x, TarrayD& y);
// The force-directed layout: start positions u - 0.5 from the runtime
// generator (x then y per node), k = sqrt(100 / M), attraction 0.5 d^2 / k
// between linked rows (skipped in every fifth iteration), repulsion
// 0.5 k^2 / d within distance k, 200 iterations with the step limited by a
// temperature from 0.5 falling by 1 % per iteration, positions kept within
// [-5, 5]; then rescaled (rescalelayout). Nodes are spread over the cores,
// each summing its forces in a fixed order.
void fruchtermanlayout(const TarrayDD& carr, std::int32_t M, double cutoff, TarrayD& x, TarrayD& y,
                       bool parallel = true);
// Principal coordinates (Gower 1966) of the distances 100 - carr: the first
// two eigenvectors of the double-centred -d^2/2 scaled by the square roots of
// their eigenvalues (negative ones, and those within rounding of 0 relative
// to the sum of their moduli, clearvalueresidues, taken as 0), then
// rescaled. A degenerate centred matrix is refused (positions then unset);
// rotations that did not converge are a warning, the positions coming from
// their last estimates.
struct Tpcolayout {
  QString refusal;       // empty: the positions are set
  QStringList warnings;  // in the order they arose
};
Tpcolayout pcolayout(const TarrayDD& carr, std::int32_t M, TarrayD& x, TarrayD& y);
// Stretches each axis of the first `count` nodes to -1..1; a coordinate equal
// for all nodes becomes 0.
void rescalelayout(TarrayD& x, TarrayD& y, std::int32_t count);

// Row i and column j are linked when cell (i, j) is known and above 0.
inline bool bipartitelinked(double cell) { return cell != 2147483647.0 && cell > 0; }
// Per row and per column the number of links, and the largest (at least 1).
void bipartitecardinality(const TarrayDD& data, std::int32_t M, std::int32_t N, TarrayI& cardinality,
                          TarrayI& cardinalitycol, std::int32_t& maxcard, std::int32_t& maxcardcol);
// The force-directed layout of M row nodes and N column nodes (node M + j):
// repulsion weighted 10 between two rows, attraction along every link in
// every iteration (ten-fold on the column's side); then rescaled.
void bipartitefruchtermanlayout(const TarrayDD& data, std::int32_t M, std::int32_t N, TarrayD& x, TarrayD& y,
                                bool parallel = true);

}  // namespace vemra
