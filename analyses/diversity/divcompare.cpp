/*
 * Compares two samples by eleven diversity indices and tests each difference against random tables
 * with the same row and column totals. The observed indices come first, and an empty sample or a
 * fault ends the work before any p is formed. Random tables are then drawn block by block on the
 * calling thread, while the statistics of each block's columns may be formed in parallel. Seven
 * statistics per column are stored, from which the rows' differences are derived and counted at
 * the end.
 */
#include "divcompare.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/randomtable.h>
#include <numerics/records.h>
#include <numerics/truncate.h>

#include "diversityindices.h"

namespace vemra {
namespace {

// Tables per block; it bounds the buffer of drawn counts to 1000 x 2 x rows however many
// replicates are asked for.
constexpr std::int32_t divcompareblock = 1000;
constexpr std::int64_t divcomparelimit = 200000;  // randomtable's largest total

// The statistics that the random tables vary, per sample.
enum Tdivcomparestat { dcS, dcD, dcH, dcJ, dcFisher, dcBerger, dcEven, dcstats };

// The statistics of one column of a random table (n[0..rows-1], total N).
void divcomparereplicate(const std::int32_t* n, std::int32_t rows, double N, bool unbiased, double* out) {
  double S = 0, D = 0, H = 0, nmax = 0;
  for (std::int32_t i = 0; i < rows; ++i) {
    const double x = n[i];
    if (x <= 0) continue;
    S += 1;
    nmax = std::max(nmax, x);
    const double p = x / N;
    // The unbiased form sums x(x - 1) here and is divided by N(N - 1) after the loop; the plain
    // form is already complete as a sum of p squared.
    D += unbiased ? x * (x - 1) : p * p;
    H -= p * std::log(p);
  }
  if (unbiased) {
    D /= N * (N - 1);
    H += (S - 1) / (2 * N);
  }
  out[dcS] = S;
  out[dcD] = D;
  out[dcH] = H;
  // With one taxon ln S is 0, so J is set to 0 instead of dividing by it.
  out[dcJ] = S > 1 ? H / std::log(S) : 0;
  out[dcFisher] = fisheralpha(N, S);
  out[dcBerger] = nmax / N;
  out[dcEven] = std::exp(H) / S;
}

}  // namespace

Tdivcompareindices divcompareobserved(const TarrayDD& table, std::int32_t m, std::int32_t c, bool unbiased) {
  double S = 0, N = 0, nmax = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    const double x = divcount(table[i][c]);
    if (x > 0) S += 1;
    // S counts the untruncated cell while N and the maximum use the truncated one: a cell of 2.7
    // adds 1 to S and 2 to N.
    N += static_cast<double>(truncate(x));
    nmax = std::max(nmax, static_cast<double>(truncate(x)));
  }
  Tdivcompareindices r;
  double* v = r.value;
  v[0] = S;
  v[1] = N;
  // The indices below divide by N, so an empty sample returns with S and N alone.
  if (N == 0) return r;
  double D = 0, H = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    const double x = divcount(table[i][c]);
    const double p = x / N;
    D += unbiased ? x * (x - 1) : p * p;
    if (p > 0) H -= p * std::log(p);
  }
  if (unbiased) {
    D /= N * (N - 1);
    H += (S - 1) / (2 * N);
  }
  v[2] = D;
  v[3] = H;
  v[4] = std::exp(H) / S;
  v[5] = 1 - D;
  v[6] = S / std::sqrt(N);
  // ln N is 0 at N = 1, so Margalef is marked undefined there; J is treated the same way at S = 1.
  r.defined[7] = N > 1;
  v[7] = N > 1 ? (S - 1) / std::log(N) : 0;
  r.defined[8] = S > 1;
  v[8] = S > 1 ? H / std::log(S) : 0;
  v[9] = fisheralpha(N, S);
  v[10] = nmax / N;
  return r;
}

Tdivcompare divcompare(const TarrayDD& table, std::int32_t m, bool unbiased, std::int32_t replicates,
                       const std::function<void(int)>& progress, bool parallel) {
  Tdivcompare r;
  for (int c = 1; c <= 2; ++c) {
    r.observed[c - 1] = divcompareobserved(table, m, c, unbiased);
    r.samples = c;
    // The field samples already holds c here, so the caller knows how many columns it can show.
    if (r.observed[c - 1].value[1] == 0) return r;
  }
  // The test table: the taxa with a truncated count of at least 1.
  std::vector<std::int64_t> rows;
  std::int64_t grand = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    std::int64_t t = 0, any = 0;
    for (int c = 1; c <= 2; ++c) {
      const std::int64_t k = truncate(divcount(table[i][c]));
      t += k;
      any = std::max(any, k);
    }
    // Taxa whose truncated counts are 0 in both samples are dropped: they would stay 0 in every
    // random table and add nothing to the statistics.
    if (any >= 1) rows.push_back(t);
    grand += t;
  }
  const auto nrow = static_cast<std::int32_t>(rows.size());
  const double N1 = r.observed[0].value[1], N2 = r.observed[1].value[1];
  // With a single taxon the totals fix the whole table, so there is nothing to permute.
  if (nrow <= 1) r.fault = 1;
  else if (grand > divcomparelimit) r.fault = 5;
  if (r.fault != 0) return r;

  // These arrays are used from index 1, hence the extra element in each.
  TarrayI rowtot(nrow + 1), coltot(3), work(3);
  for (std::int32_t i = 1; i <= nrow; ++i) rowtot[i] = static_cast<std::int32_t>(rows[i - 1]);
  coltot[1] = static_cast<std::int32_t>(N1);
  coltot[2] = static_cast<std::int32_t>(N2);
  TarrayD fact(grand + 2);
  TarrayII drawn(nrow + 1, 3);
  // The key, the totals and fact are declared outside the loops, so whatever randomtable stores in
  // them carries over from one table to the next.
  bool key = false;
  std::int32_t total = 0, nrowm = 0, ncolm = 0;

  // stats[(j * 2 + c) * dcstats + s] for replicate j = 0.., sample c = 0, 1.
  std::vector<double> stats(static_cast<std::size_t>(replicates) * 2 * dcstats);
  std::vector<std::int32_t> block(static_cast<std::size_t>(divcompareblock) * 2 * nrow);
  for (std::int32_t first = 0; first < replicates; first += divcompareblock) {
    // With 9999 replicates the second block reports trunc((100000 - 100) / 9999) = 9 percent.
    if (first > 0 && progress) progress(static_cast<int>(truncate((100.0 * first - 100) / replicates)));
    const std::int32_t count = std::min(divcompareblock, replicates - first);
    for (std::int32_t b = 0; b < count; ++b) {
      randomtable(nrow, 2, rowtot, coltot, work, drawn, key, r.fault, total, nrowm, ncolm, fact);
      if (r.fault != 0) return r;
      // Each replicate takes 2 x nrow places: the first sample's column, then the second's. The
      // copy is needed because the next draw reuses the same table.
      std::int32_t* out = block.data() + static_cast<std::size_t>(b) * 2 * nrow;
      for (std::int32_t i = 1; i <= nrow; ++i) {
        out[i - 1] = drawn[i][1];
        out[nrow + i - 1] = drawn[i][2];
      }
    }
    // Each index stands for one column of one replicate, k = 5 being replicate 2 of the block,
    // second sample. Each writes its own stretch of stats, so the order in which they run does not
    // affect the result.
    parallelfor(
        0, 2 * static_cast<std::int64_t>(count) - 1,
        [&](std::int64_t k) {
          const std::int64_t b = k / 2, c = k % 2;
          divcomparereplicate(block.data() + (b * 2 + c) * nrow, nrow, c == 0 ? N1 : N2, unbiased,
                              stats.data() + ((first + b) * 2 + c) * dcstats);
        },
        parallel);
  }

  // Each row's replicate statistic from the replicate's seven statistics.
  const auto rowstat = [&](int row, const double* s, double N) -> double {
    // Row 1 has no case because the loop over the rows skips it.
    switch (row) {
      case 0: return s[dcS];
      case 2: return s[dcD];
      case 3: return s[dcH];
      case 4: return s[dcEven];
      case 5: return 1 - s[dcD];
      case 6: return s[dcS] / std::sqrt(N);
      case 7: return (s[dcS] - 1) / std::log(N);
      case 8: return s[dcJ];
      case 9: return s[dcFisher];
      default: return s[dcBerger];
    }
  };
  r.tested = true;
  // The random tables keep both sample totals, so N cannot vary and is compared directly.
  r.p[1] = N1 == N2 ? 1 : 0;
  r.pdefined[1] = true;
  for (int row = 0; row < divcompareindices; ++row) {
    if (row == 1) continue;
    if (row == 7 && !(N1 > 1 && N2 > 1)) continue;
    if (row == 8 && !(r.observed[0].value[0] > 1 && r.observed[1].value[0] > 1)) continue;
    const double observed = std::abs(r.observed[0].value[row] - r.observed[1].value[row]);
    std::int64_t reaching = 0;
    for (std::int32_t j = 0; j < replicates; ++j) {
      const double* s = stats.data() + static_cast<std::size_t>(j) * 2 * dcstats;
      if (std::abs(rowstat(row, s, N1) - rowstat(row, s + dcstats, N2)) >= observed) ++reaching;
    }
    // The observed table counts as one of the tables, so p is never 0: 499 reaching out of 9999
    // give 500 / 10000 = 0.05.
    r.p[row] = static_cast<double>(reaching + 1) / (replicates + 1.0);
    r.pdefined[row] = true;
  }
  return r;
}

}  // namespace vemra
