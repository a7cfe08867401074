#pragma once
// The taxon tables of the unitary associations window, computed without
// widgets: the co-occurrences of taxon pairs over the sections' local maximal
// horizons, the virtual edges (pairs found in both orders) and the number of
// sections each taxon is found in.

#include <QString>

#include <cstdint>
#include <vector>

#include "numerics/arrays.h"
#include "unitarylevels.h"
#include "unitarymatrix.h"

namespace vemra {

// A pair of taxa p > i found together in some section.
struct Tcooccurrence {
  std::int32_t p = 0, i = 0;
  std::int32_t cooccurrences = 0;
  std::int32_t superpositions = 0;
  bool hassuperpositions = false;  // BGDOrig[p][i] is not 0
  QString solabel;                 // with one co-occurrence: the lowest horizon of p there
};

// Over each section's local maximal horizons (lo and hi the first and last
// horizon, in list order, that holds a taxon): p and i co-occur where lo(p) <=
// hi(i) and hi(p) >= lo(i), and count a superposition where lo(p) >= lo(i) or
// hi(p) >= hi(i). One entry per pair with a co-occurrence, p = 2 .. n and
// i = 1 .. p - 1.
std::vector<Tcooccurrence> cooccurrences(const Thorizons& BGB, const TarrayII& BGDOrig, std::int32_t n,
                                         std::int32_t numsections);

// A pair j > k found in both orders: BGDOrig[j][k] > 0 and revers[j][k].
struct Tvirtualedge {
  std::int32_t j = 0, k = 0, frequency = 0;
};
std::vector<Tvirtualedge> virtualedgepairs(const Tsuperpositionmatrix& m, std::int32_t n);

// localities[t - 1]: the number of sections in which some sample level holds
// taxon t.
std::vector<std::int32_t> taxonlocalities(const Tlevellist& samples, std::int32_t n, std::int32_t numsections);

// Taxon t's distribution [u][s] over UAs 1 .. numuas and sections 1 ..
// numsections: 2 where t is in UA u and a sample of section s holding t is
// correlated with u alone, 1 where t is in u and some sample of s holds it,
// 0 elsewhere.
TarrayII taxondistribution(const Tlevellist& samples, const Tlevellist& uas, std::int32_t t, std::int32_t numsections);

// A UA range (ua1 .. ua2) with its section (1 .. numsections).
struct Tdiachronrange {
  std::int32_t ua1 = 0, ua2 = 0, section = 0;
};
// The diachronism of one taxon: over the sections, the FAD ranges (of the
// lowest sample holding it) and LAD ranges (of the highest), the earliest and
// latest of each, and Da = max(0, FADmax.ua1 - FADmin.ua2), Dd likewise for
// the LADs, Dt = Da + Dd. Absent without any correlated range.
struct Tdiachronism {
  bool present = false;
  Tdiachronrange fadmin, fadmax, ladmin, ladmax;
  std::int32_t da = 0, dd = 0, dt = 0;
};
// One entry per taxon 1 .. n. The minimum takes the smallest ua1 (at equal
// ua1 the smaller ua2), the maximum the largest ua2 (at equal ua2 the larger
// ua1); the first section wins further ties, and the last section replaces
// the earlier choice only by a strictly smaller ua1 or larger ua2.
std::vector<Tdiachronism> diachronism(const Tlevellist& samples, std::int32_t n, std::int32_t numsections);

}  // namespace vemra
