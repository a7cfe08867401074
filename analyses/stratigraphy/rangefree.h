#pragma once
// Distribution-free confidence intervals on stratigraphic ranges (Marshall
// 1994, Paleobiology 20:459-469): the gaps between a taxon's successive
// levels, sorted, and the ranks of the gaps that bound the C-quantile of the
// gap size with confidence 1 - 2 gamma, from the binomial distribution of
// the number of gaps below that quantile.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

struct Tcolumns;

// ln of the binomial coefficient n over r, by lngamma.
double LnPermute(double n, double r);

// The ranks (0-based) of the gaps bounding the C-quantile: with F the
// binomial distribution function of N trials and probability C, lower :=
// the largest i in 0..N with F(i) < gamma (-1 when there is none) and upper
// := the smallest i with F(i) > 1 - gamma (N when there is none). Each
// term exp(LnPermute(N, j) + j ln C + (N - j) ln(1 - C)) is formed in logs,
// so that large N neither overflows nor underflows into inf * 0.
void computeranks(double C, double gamma, std::int32_t N, std::int32_t& lower, std::int32_t& upper);

inline constexpr int rangefreelevels = 3;
inline constexpr double rangefreeconfidences[rangefreelevels] = {0.5, 0.8, 0.95};
inline constexpr double rangefreegamma = 0.025;
inline constexpr int rangefreeminlevels = 6;

// One column's ranks and bounds for C = 0.5, 0.8 and 0.95.
struct Trangefreecolumn {
  std::int32_t lowerrank[rangefreelevels], upperrank[rangefreelevels];  // -1 and N: none
  double lower[rangefreelevels], upper[rangefreelevels];  // bounds; lower 0 and upper -1 when none
  std::int32_t N = 0;                  // the number of gaps
  double minlevel = 0, maxlevel = 0;  // the lowest and highest level
  TarrayD levels;                      // the levels, from index 1, in column order
};

// The ranks and bounds of every column, or false when a column has fewer
// than rangefreeminlevels non-missing values (then nothing is returned).
bool rangefreeranks(const Tcolumns& columns, std::vector<Trangefreecolumn>& result);

}  // namespace vemra
