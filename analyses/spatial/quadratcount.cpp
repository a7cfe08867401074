/*
 * Measures how clumped a set of counts is and tests it against random redistribution. quadratcount
 * derives the index, F and the standardized index from two sums and leaves ppermut NaN;
 * quadratpermutationp then needs that result for its n, Sx and Id, and the caller stores what it
 * returns. Both go through morisitaindex, so observed and redistributed values follow one formula.
 */
#include "quadratcount.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <numerics/distributions.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>
#include <numerics/truncate.h>
#include <numerics/twosample.h>

namespace vemra {

namespace {

constexpr double quadratundefined = std::numeric_limits<double>::quiet_NaN();

double morisitaindex(std::int32_t n, double Sx, double Sx2) {
  // Counts 0, 2, 4 give Sx = 6 and Sx2 = 20, so Id = 3 * 14 / 30 = 1.4; a total of 0 or 1 makes d
  // zero and the index NaN.
  const double d = Sx * Sx - Sx;
  return d > 0 ? n * (Sx2 - Sx) / d : quadratundefined;
}

}  // namespace

Tquadratcount quadratcount(const TarrayD& counts) {
  Tquadratcount q;
  for (std::ptrdiff_t i = 1; i < counts.length(); ++i) {
    if (ismissing(counts[i])) continue;
    ++q.n;
    q.Sx += counts[i];
    q.Sx2 += counts[i] * counts[i];
  }
  const std::int32_t n = q.n;
  const double d = n - 1;
  q.Id = morisitaindex(n, q.Sx, q.Sx2);
  // Equal counts make the two terms cancel; where the counts are no binary
  // fractions (0.7 in every quadrat) they leave a rounding residue: F is 0.
  const double spread = q.Id * (q.Sx - 1), rest = n - q.Sx;
  // For the counts 0, 2, 4 spread is 7 and rest is -3, so F = 4 / 2 = 2.
  q.F = withoutresidue(spread + rest, std::fabs(spread) + std::fabs(rest)) / d;
  if (std::isfinite(q.F) && q.F > 0) {
    q.p = ftwotailed(q.F, d, 99999);
  } else {
    q.p = quadratundefined;
  }
  std::int32_t err = 0;
  const double chiu = getchi2(d, 0.975, err);
  const double chic = getchi2(d, 0.025, err);
  q.Mu = q.Sx != 1 ? (chiu - n + q.Sx) / (q.Sx - 1) : quadratundefined;
  q.Mc = q.Sx != 1 ? (chic - n + q.Sx) / (q.Sx - 1) : quadratundefined;
  const double Id = q.Id, Mu = q.Mu, Mc = q.Mc;
  // NaN fails each comparison below and would end as Ip = 0, so it is caught first. Id = 1.4 with
  // Mc about 2.08 takes the second case: 0.5 * 0.4 / 1.08, about 0.19.
  if (!std::isfinite(Id) || !std::isfinite(Mu) || !std::isfinite(Mc))
    q.Ip = quadratundefined;
  else if (Id > Mc && Mc > 1)
    q.Ip = 0.5 + 0.5 * (Id - Mc) / (n - Mc);
  else if (Mc > Id && Id >= 1)
    q.Ip = 0.5 * (Id - 1) / (Mc - 1);
  else if (1 > Id && Id > Mu)
    q.Ip = -0.5 * (Id - 1) / (Mu - 1);
  else if (1 > Mu && Mu > Id)
    q.Ip = -0.5 + 0.5 * (Id - Mu) / Mu;
  else
    q.Ip = 0;
  q.ppermut = quadratundefined;
  return q;
}

double quadratpermutationp(const Tquadratcount& q, std::int32_t permutations,
                           const std::function<void(int)>& progress, bool parallel) {
  const std::int64_t total = truncate(q.Sx);
  if (!std::isfinite(q.Id) || total <= 1 || q.n < 1) return quadratundefined;
  const std::int32_t n = q.n;
  const double S = double(total);
  const double observed = std::fabs(q.Id - 1);
  std::uint32_t start = runtimereserve(static_cast<std::uint64_t>(total) * permutations);
  // One byte per permutation, as a vector of bool packs its elements into shared bytes, which
  // several threads can't write at once.
  std::vector<unsigned char> hit(static_cast<std::size_t>(permutations), 0);
  constexpr std::int32_t parts = 100;
  for (std::int32_t part = 0; part < parts; ++part) {
    const std::int64_t first = std::int64_t(permutations) * part / parts;
    const std::int64_t last = std::int64_t(permutations) * (part + 1) / parts - 1;
    parallelfor(
        first, last,
        [&](std::int64_t k) {
          // Permutation k starts k * total draws after start, whatever thread runs it: with 50
          // individuals, k = 3 skips 150 draws.
          std::uint32_t s = runtimeadvance(start, static_cast<std::uint64_t>(k) * total);
          std::vector<std::int64_t> cell(static_cast<std::size_t>(n), 0);
          for (std::int64_t i = 0; i < total; ++i) ++cell[static_cast<std::size_t>(runtimerandomfrom(s, n))];
          double Sx2 = 0;
          for (const std::int64_t c : cell) Sx2 += double(c) * double(c);
          hit[static_cast<std::size_t>(k)] = std::fabs(morisitaindex(n, S, Sx2) - 1) > observed;
        },
        parallel);
    if (progress) progress((part + 1) * 100 / parts);
  }
  std::int64_t count = 0;
  for (const unsigned char h : hit) count += h;
  // The observed arrangement counts as one more, so 9999 permutations give a p of at least 1 /
  // 10000.
  return (count + 1) / double(permutations + 1);
}

}  // namespace vemra
