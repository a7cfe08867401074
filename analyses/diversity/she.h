#pragma once
// SHE analysis: richness, Shannon index and evenness of samples pooled
// cumulatively in column order.

#include <cstdint>
#include <vector>

#include <QString>

#include <numerics/arrays.h>

namespace vemra {

// Row i (1-based) for the pool of samples 1..i: N, ln N, ln S, H, ln E.
struct Tshe {
  TarrayD nvec, lnnvec, lnsvec, hvec, lnevec;
};

// Pools the n samples (columns) of table[1..m][1..n] cumulatively, each cell
// taken as its count (divcount: a negative one as 0): the pooled counts keep
// their fractions while N sums the truncated counts. With p_j =
// pooled count / N: H = -sum p_j ln p_j over p_j > 0, S = taxa with p_j > 0,
// ln E = H - ln S (Buzas & Hayek 1998). Fills `she` and returns an empty text,
// or returns the error: counts too large to be counted exactly, a missing
// cell, or N = 0 after a sample.
QString shepooled(const TarrayDD& table, std::int32_t m, std::int32_t n, Tshe& she);

}  // namespace vemra
