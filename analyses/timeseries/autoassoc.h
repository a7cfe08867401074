#pragma once
// Autoassociation of a sequence of nominal states (numeric codes, missing
// cells in place; codes equal within rounding, 0.3 beside 0.1 + 0.2, are one
// state): the share of equal pairs at each lag with its p value,
// from a continuity-corrected chi-square test or from the exact distribution
// over all orderings of the states in which no state follows itself.

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The exact test is offered for sequences of at most this many cells, and
// only while the orderings it enumerates number at most norepmaxorderings.
inline constexpr std::int32_t norepmaxlength = 40;
inline constexpr double norepmaxorderings = 1e8;

struct Tautoassociation {
  std::int32_t cn = 0;  // lags 0..cn-1, cn = n div 2
  // c = (sum f(s)^2 - k) / (k^2 - k) over the k present values, f(s) the
  // count of state s: the chance that two different present values are equal.
  double expected = 0;
  // [1..cn], lag index - 1 = lag: the share of equal pairs among the pairs
  // (vec[j], vec[j+lag]) with both present, and its p value; both NaN at a
  // lag without such a pair.
  TarrayD cvec, pvec;
};

// Association of vec[1..n] at lags 0..n div 2 - 1 with chi-square p values.
// With N pairs of which m are equal, the observed counts m and N - m are
// compared with their expected counts cN and (1 - c)N by Yates' corrected
//   chi2 = sum (max(|O - E| - 0.5, 0))^2 / E,
// p = Q(1/2, chi2/2) (chi-square upper tail, one degree of freedom, as
// scipy.stats.chi2.sf(chi2, 1)); p = 1 where cN or (1 - c)N is 0.
Tautoassociation autoassoc(const TarrayD& vec, std::int32_t n);

// The number of distinct orderings of the multiset vec[1..n] (missing cells
// one more value) in which no two neighbours are equal: a recursion over the
// remaining count of each state with the last state placed, remembered by the
// sorted counts. Exact below 2^53; as a double beyond.
double countnorepetitions(const TarrayD& vec, std::int32_t n);

// The exact p values of a: over every repetition-free ordering of vec[1..n]
// (as counted above), the share whose association at each lag is at least the
// observed a.cvec (lag 0 always 1), written to a.pvec; the number of
// orderings goes to totperm. Subtrees of the enumeration run on all cores
// when parallel; the counts are exact integers, so the result does not depend
// on the threads. With no ordering at all, every p is NaN.
void norep_perm(const TarrayD& vec, std::int32_t n, Tautoassociation& a, double& totperm, bool parallel = true);

}  // namespace vemra
