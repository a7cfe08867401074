#pragma once
// After the unitary associations: the correlation of every sample with the
// UAs that can hold it, the reproducibility of each UA in each section, the
// UAs found superposed and the suggested biozone merges, the Z4 cycles of the
// taxon graph, and the codes of the UA table. No widgets.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "numerics/arrays.h"
#include "unitarylevels.h"

namespace vemra {

inline constexpr std::int32_t nocorrelation = 2147483647;

// ua1 and ua2 of every sample level: the smallest and largest UA (from 1)
// whose taxa hold the sample's taxa; nocorrelation and 0 when none does or the
// sample has no taxon.
void correlate(Tlevellist& samples, const Tlevellist& uas);

// BGL[u][s] ((UAs + 1) x (sections + 1)): 2 where a sample of section s is
// correlated with UA u alone; 1 where a sample's range of UAs overlaps no
// earlier identification, the samples taken by increasing width (heapsort2);
// 0 elsewhere. A later sample of the section overwrites an earlier one.
TarrayII reproducibility(const Tlevellist& samples, std::int32_t numuas, std::int32_t numsections);

// Bp[i][j] = 1 when UAs i < j both have code 2 in a common section, -1 for
// i > j, 0 otherwise.
TarrayII computeBp(const TarrayII& BGL, std::int32_t numuas, std::int32_t numsections);

// Suggested biozone merges: each UA v off the longest path of Bp is paired
// with the path UA sharing the most taxa with it (the first among equals,
// more than 0 shared), and both Bp entries of the pair become 10 (from 0),
// 11 (from 1) or -11 (from -1). Without a path nothing is suggested.
void reducebiozones(TarrayII& Bp, const Tlevellist& uas, std::int32_t numuas);

// Z4 cycles: four taxa i < j < k, e > i, with i-j, j-e, e-k and k-i found
// together (BGD = -1) and neither i-e nor j-k, each counted once. The first
// rows are listed (as taxon numbers i, j, e, k) until the count reaches
// `z4listlimit`, where ask() decides whether the listing stops (true) or goes
// on; counting always goes on. taxoncount[t] is the number of cycles that hold
// taxon t. Counted in parallel over i, merged in i order; check(), when
// given, is called on the calling thread between blocks of i.
inline constexpr std::int64_t z4listlimit = 10000;
struct Tz4cycles {
  std::int64_t count = 0;
  std::vector<std::array<std::int32_t, 4>> rows;
  std::vector<std::int64_t> taxoncount;
};
Tz4cycles computeZ4(const TarrayII& BGD, std::int32_t n, const std::function<bool()>& ask,
                    const std::function<void()>& check = {});

// The count over the largest number of Z4 cycles that n vertices can hold:
// for odd n with c = n - 1 and b = (n - 3)(n - 1) div 8, count / (b² + (c³ -
// 2c²) / 16); for even n with b = n (n - 2) div 8, count / b². NaN for n <= 3.
double z4saturation(std::int64_t count, std::int32_t n);

// The UA table codes [u][t] ((UAs + 1) x (n + 1)): 2 where taxon t is in UA u
// and observed (origtaxa) in a sample correlated with u alone, 3 where it is
// in u otherwise, 1 over the range of the unmerged cliques holding a taxon
// that is in no UA, 0 elsewhere.
TarrayII prepareUA(const Tlevellist& uas, const Tlevellist& cliques, const Tlevellist& samples, std::int32_t n);

}  // namespace vemra
