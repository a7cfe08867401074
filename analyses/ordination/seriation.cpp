/*
 * Reorders a presence-absence matrix until the presences gather in runs, then scores the result.
 * Each pass sorts the rows, and optionally the columns, by the mean position of their presences,
 * with a scratch matrix holding the new order until it is copied back. In the constrained case the
 * score is compared with those of shuffled matrices that go through the same row passes. Matrices
 * and sort indices count from 1, name lists from 0.
 */
#include "seriation.h"

#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/mathfunctions.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// Sorts the keys[1..count] with the positions 1..count carried along and
// returns the positions in the new order.
TarrayI seriationorder(TarrayD& keys, std::int32_t count) {
  TarrayI index(count + 1);
  for (std::int32_t i = 1; i <= count; ++i) index[i] = i;
  heapsort2(count, keys, index);
  return index;
}

// Names[0..] reordered so that the new k-th is the old index[k]-th.
void seriationmovenames(QStringList* names, const TarrayI& index, std::int32_t count) {
  if (!names) return;
  QStringList moved;
  // The index counts from 1 and the list from 0, hence the - 1. A list shorter than count gives
  // empty names, since value() returns a default outside the range.
  for (std::int32_t k = 1; k <= count; ++k) moved << names->value(index[k] - 1);
  *names = moved;
}

// Replaces data by data2, telling whether a cell differs.
bool seriationtake(TarrayDD& data, const TarrayDD& data2, std::int32_t M, std::int32_t N) {
  bool changed = false;
  // Only the search stops at the first difference; the copy below is always of the whole matrix.
  for (std::int32_t i = 1; i <= M && !changed; ++i)
    for (std::int32_t j = 1; j <= N && !changed; ++j) changed = data2[i][j] != data[i][j];
  data = data2;
  return changed;
}

// One step: the rows (or with columns the columns) sorted by the mean
// position of their presences along the other dimension, 1e10 without any;
// their names moved with them. True when a cell has changed.
bool seriationstep(TarrayDD& data, TarrayDD& data2, std::int32_t M, std::int32_t N, bool columns,
                   QStringList* names) {
  const std::int32_t lines = columns ? N : M, along = columns ? M : N;
  auto cell = [&](std::int32_t line, std::int32_t k) { return columns ? data[k][line] : data[line][k]; };
  TarrayD keys(lines + 1);
  for (std::int32_t line = 1; line <= lines; ++line) {
    double sum = 0.0;
    std::int32_t count = 0;
    for (std::int32_t k = 1; k <= along; ++k)
      if (cell(line, k) > 0) {
        sum += k;
        ++count;
      }
    // Presences at positions 2, 3 and 7 give the key 12 / 3 = 4.
    keys[line] = count > 0 ? sum / count : seriationemptykey;
  }
  const TarrayI index = seriationorder(keys, lines);
  // The new order is built in data2 because data is still being read; writing in place would
  // overwrite lines needed later.
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) data2[i][j] = columns ? data[i][index[j]] : data[index[i]][j];
  // Names move even when identical lines trade places, a case in which no cell differs and the
  // step reports no change.
  seriationmovenames(names, index, lines);
  return seriationtake(data, data2, M, N);
}

}  // namespace

std::int32_t seriationpasses(TarrayDD& data, std::int32_t M, std::int32_t N, bool unconstrained,
                             QStringList* rownames, QStringList* colnames) {
  TarrayDD data2(M + 1, N + 1);
  std::int32_t level = 0;
  bool changed = true;
  while (changed && level < seriationmaxpasses) {
    changed = seriationstep(data, data2, M, N, false, rownames);
    // The step stands left of || so that it runs even when the row step has already reported a
    // change; the other way round it would be skipped.
    if (unconstrained) changed = seriationstep(data, data2, M, N, true, colnames) || changed;
    ++level;
  }
  // The pass that finds nothing to change is counted too, so a matrix left unchanged by its first
  // pass returns 1.
  return level;
}

double seriationcriterion(const TarrayDD& data, std::int32_t M, std::int32_t N) {
  // A row 0 1 0 1 1 runs from 2 to 5 with 3 presences: it adds 4 to R and 1 to A, and alone gives
  // 1 - 1 / 4 = 0.75.
  double A = 0.0, R = 0.0;
  for (std::int32_t i = 1; i <= M; ++i) {
    std::int32_t first = 0, last = 0, present = 0;
    for (std::int32_t j = 1; j <= N; ++j)
      if (data[i][j] > 0) {
        if (first == 0) first = j;
        last = j;
        ++present;
      }
    // Without this an empty row would add 0 - 0 + 1 = 1 to both sums and lower the criterion.
    if (present == 0) continue;
    R += last - first + 1;
    A += last - first + 1 - present;
  }
  return R == 0.0 ? 0.0 : 1.0 - A / R;
}

void seriationshuffle(TarrayDD& data, std::int32_t M, std::int32_t N) {
  // Cells move only within their row, so each row keeps its number of presences while the column
  // totals may change.
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t k = N; k >= 2; --k) std::swap(data[i][k], data[i][runtimerandom(k) + 1]);
}

Tseriation seriate(const TarrayDD& matrix, std::int32_t M, std::int32_t N, const QStringList& rownames,
                   const QStringList& colnames, bool constrained) {
  Tseriation s;
  s.M = M;
  s.N = N;
  s.data.setlength(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) s.data[i][j] = ismissing(matrix[i][j]) ? 0.0 : matrix[i][j];
  s.rownames = rownames.mid(0, M);
  s.colnames = colnames.mid(0, N);
  s.level = seriationpasses(s.data, M, N, !constrained, &s.rownames, &s.colnames);
  s.serdata.setlength(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) s.serdata[i][j] = truncate(s.data[i][j]);
  s.dcrit = seriationcriterion(s.data, M, N);
  if (!constrained) return s;

  s.montecarlo = true;
  TarrayDD random = s.data;
  TarrayD c(seriationruns + 1);
  for (std::int32_t r = 1; r <= seriationruns; ++r) {
    seriationshuffle(random, M, N);
    // Only rows are sorted, as for the constrained matrix itself, so the criteria are comparable;
    // no names are passed because these matrices are discarded.
    seriationpasses(random, M, N, false);
    c[r] = seriationcriterion(random, M, N);
  }
  s.mean = vecmean(c);
  s.sd = vecstdev(c);
  // A mean of 0.6, dcrit 0.8 and sd 0.1 give z = -2 and p of about 0.046; a negative z means the
  // data are better ordered than the random runs. With sd 0, z is 0 and p becomes 1.
  s.z = s.sd == 0.0 ? 0.0 : (s.mean - s.dcrit) / s.sd;
  s.p = erfcomp(std::abs(s.z) / std::sqrt(2.0));
  return s;
}

}  // namespace vemra
