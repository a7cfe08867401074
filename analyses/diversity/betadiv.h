#pragma once
// Beta diversity from presence and absence: eight global indices over all
// samples (columns, in their order) and the same indices for pairs of samples.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The indices in the order of the window's list.
enum class Tbetaindex { whittaker, harrison, cody, routledge, wilsonshmida, mourelle, harrison2, williams };
inline constexpr int betaindexcount = 8;
inline constexpr const char* betaindexnames[betaindexcount] = {
    "Whittaker", "Harrison", "Cody", "Routledge", "Wilson-Shmida", "Mourelle", "Harrison 2", "Williams"};

// The eight global indices, in the order of Tbetaindex.
struct Tbetaglobal {
  double value[betaindexcount] = {};
};

// The global indices of the n taxa (rows) over the m samples (columns) of
// table[1..n][1..m]; a taxon is present where its cell is above 0 and not
// missing. With S the taxa present anywhere, e_k the samples holding taxon k,
// T = sum e_k, a_j the taxa of sample j with mean a and maximum amax, and g
// and l the gains and losses between neighbouring columns (log base 10):
// Whittaker S/a - 1 (Whittaker 1960), Harrison Whittaker/(m-1), Cody
// (g+l)/2, Routledge log T - sum e log e / T - sum a_j log a_j / T,
// Wilson-Shmida (g+l)/(2a), Mourelle Wilson-Shmida/(m-1), Harrison 2
// (S/amax - 1)/(m-1), Williams 1 - amax/S (Koleff et al. 2003). Routledge is
// summed over the presences as sum log(T / (e_k a_j)) / T, the same sum. A
// table without a presence leaves every index but Cody undefined (NaN).
Tbetaglobal betaglobal(const TarrayDD& table, std::int32_t n, std::int32_t m);

// The symmetric m x m table ([i][j], 0-based) of one index over each pair of
// samples, with the pairwise forms of the indices above (Harrison and
// Mourelle equal Whittaker and Wilson-Shmida on a pair); 0 on the diagonal,
// NaN for a pair of two empty samples.
std::vector<std::vector<double>> betapairwise(const TarrayDD& table, std::int32_t n, std::int32_t m,
                                              Tbetaindex index);

}  // namespace vemra
