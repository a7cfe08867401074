#pragma once
// Summary statistics of aligned nucleotide sequences: the rows of the data
// are sequences, the columns aligned sites, the cells the codes 1 = A,
// 2 = T or U, 3 = C, 4 = G, missingvalue a gap; any other value is neither a
// base nor a gap and is compared as it stands.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tgenestat {
  std::int32_t length = 0;       // sites
  std::int32_t polymorphic = 0;  // sites where some sequence differs from the first (a gap included)
  // Means over the sequences of the number of gaps and of each base.
  double averagegap = 0.0, averageA = 0.0, averageT = 0.0, averageC = 0.0, averageG = 0.0;
  // The pairs of sequences that share at least one site without a gap; the
  // means below are taken over them, and do not exist when there is none.
  std::int64_t comparedpairs = 0;
  double meanp = 0.0;  // p: differing sites / compared sites
  double meanP = 0.0;  // P: transitions (A-G, T-C) / compared sites
  double meanQ = 0.0;  // Q: transversions (every other difference) / compared sites
  // Jukes-Cantor d = -3/4 ln(1 - 4p/3): mean and largest (at least 0);
  // undefined when some pair has p >= 0.75.
  bool jcundefined = false;
  double meand = 0.0, maxd = 0.0;
};

// The statistics of the sequences 1..n over the sites 1..L. The pairs (i, j),
// j < i, are compared on all cores when parallel is set, with the same
// result as on one: each sequence i sums its pairs in the order of j, and
// those sums are added in the order of i.
Tgenestat genestat(const TarrayDD& data, std::int32_t n, std::int32_t L, bool parallel = true);

}  // namespace vemra
