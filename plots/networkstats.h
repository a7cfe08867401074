#pragma once
// Statistics of the unweighted network of rows linked by a rescaled
// similarity at least the cut-off: edges, density, neighbours, the path
// statistics from all-pairs shortest hop counts (Floyd-Warshall), and the
// cluster coefficient (Watts and Strogatz 1998, a node with fewer than two
// neighbours counting 1).

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Tnetworkstats {
  std::int32_t nodes = 0, edges = 0;
  double density = 0, neighbours = 0;
  double diameter = 0, radius = 0, pathlength = 0, cluster = 0;
};

// All-pairs shortest hop counts over the links carr[i][j] >= cutoff into d
// (an (M+1) x (M+1) matrix, 2147483647 for unreachable pairs): a
// breadth-first search from each node over words of bits, the sources
// spread over the cores.
void networkpaths(const TarrayDD& carr, std::int32_t M, double cutoff, TarrayDD& d, bool parallel = true);
// Diameter, radius, characteristic path length (mean over pairs j < i) and
// cluster coefficient.
void network_eccentricity(const TarrayDD& carr, std::int32_t M, double cutoff, Tnetworkstats& s, bool parallel = true);
// Every statistic; edges over the lower triangle, neighbours the mean of
// cardinality[1..M].
Tnetworkstats networkstatistics(const TarrayDD& carr, std::int32_t M, double cutoff, const TarrayI& cardinality,
                                bool parallel = true);
// The "Statistics" text in result markup; number formats a value (myfloat
// with precision 5 and 2 digits in the window).
QString networkstatstext(const Tnetworkstats& s, const std::function<QString(double)>& number);

}  // namespace vemra
