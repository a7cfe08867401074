/*
 * Prepares a selection for the constrained ordinations and drives their permutation tests.
 * blocksplit comes first: it supplies the mystery row count by which imputedblocks cuts the
 * selection into its three matrices. rowswappermutations handles row orders alone and leaves the
 * statistics to its callbacks; drawing serially and reducing in slot order keeps thread timing out
 * of the sequence.
 */
#include "constrained.h"

#include <atomic>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/runtimerandom.h>
#include <numerics/series.h>

namespace vemra {

std::int32_t mysteryrows(const TarrayDD& arr, std::int32_t numrows, std::int32_t M) {
  std::int32_t nmyst = 0;
  for (std::int32_t i = 1; i <= numrows; ++i) {
    // With M = 0 a row would count as missing throughout; blocksplit refuses M below 2 before
    // calling.
    bool allmissing = true;
    for (std::int32_t k = 1; k <= M && allmissing; ++k) allmissing = ismissing(arr[i][k]);
    if (allmissing)
      ++nmyst;
    else if (nmyst > 0)
      return -1;
  }
  return nmyst;
}

Tblocksplit blocksplit(const Tmyarray& data, std::int32_t M, std::int32_t& Nmyst) {
  if (M < 2 || data.numcolumns - M < 2) return Tblocksplit::toosmall;
  Nmyst = mysteryrows(data.arr, data.numrows, M);
  if (Nmyst < 0) return Tblocksplit::mysteryabove;
  // Mystery rows do not count towards the minimum: 5 rows with 4 of them mystery rows leave 1,
  // which is too small.
  return data.numrows - Nmyst < 2 ? Tblocksplit::toosmall : Tblocksplit::accepted;
}

QString imputedblock(const TarrayDD& arr, std::int32_t r0, std::int32_t rows, std::int32_t c0, std::int32_t cols,
                     const QStringList& names, TarrayDD& block) {
  block.setlength(rows + 1, cols + 1);
  for (std::int32_t j = 1; j <= cols; ++j) {
    bool known = false;
    for (std::int32_t i = 1; i <= rows; ++i) {
      block[i][j] = arr[r0 + i][c0 + j];
      known = known || !ismissing(block[i][j]);
    }
    // An empty block has no known cells either, but must pass: without mystery rows, Ymyst is
    // requested with 0 rows.
    if (!known && rows > 0) return QStringLiteral("No valid data in column ") + names.value(c0 + j - 1);
  }
  imputecolmeans(block);
  return QString();
}

QString imputedblocks(const TarrayDD& arr, std::int32_t N, std::int32_t Nmyst, std::int32_t M, std::int32_t P,
                      const QStringList& names, TarrayDD& X, TarrayDD& Y, TarrayDD& Ymyst) {
  QString refusal = imputedblock(arr, 0, N, 0, M, names, X);
  if (refusal.isEmpty()) refusal = imputedblock(arr, 0, N, M, P, names, Y);
  // Missing responses of mystery rows take the means of the mystery rows alone, since each block
  // is imputed separately.
  if (refusal.isEmpty()) refusal = imputedblock(arr, N, Nmyst, M, P, names, Ymyst);
  return refusal;
}

bool rowswappermutations(std::int32_t N, std::int64_t n, const std::function<void(int)>& progress,
                         const std::function<bool(std::int32_t slot, const std::int32_t* order)>& evaluate,
                         const std::function<void(std::int32_t slot)>& reduce, bool parallel) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(N) + 1);
  for (std::int32_t i = 0; i <= N; ++i) order[static_cast<std::size_t>(i)] = i;
  std::vector<std::int32_t> orders(static_cast<std::size_t>(permutationblock) * (N + 1));
  std::int64_t t = 1;
  while (t <= n) {
    if (t % 100 == 0 && progress) progress(static_cast<int>(static_cast<double>(t) / n * 100.0));
    // The first block is one shorter than the rest: n = 250 runs as 1..99, 100..199 and 200..250.
    // No block exceeds the 100 slots of orders.
    std::int64_t last = (t / 100 + 1) * 100 - 1;
    if (last > n) last = n;
    const auto count = static_cast<std::int32_t>(last - t + 1);
    for (std::int32_t s = 0; s < count; ++s) {
      for (std::int32_t k = 0; k < N; ++k) {
        const std::int32_t r1 = runtimerandom(N);
        const std::int32_t r2 = runtimerandom(N);
        std::swap(order[static_cast<std::size_t>(r1) + 1], order[static_cast<std::size_t>(r2) + 1]);
      }
      // Each slot needs its own copy, because order goes on changing while later slots are drawn
      // and evaluate runs only afterwards.
      std::copy(order.begin(), order.end(), orders.begin() + static_cast<std::ptrdiff_t>(s) * (N + 1));
    }
    // Atomic because several threads may report a failure at once.
    std::atomic<bool> failed{false};
    parallelfor(
        0, count - 1,
        [&](std::int64_t s) {
          if (!evaluate(static_cast<std::int32_t>(s), orders.data() + s * (N + 1))) failed = true;
        },
        parallel);
    if (failed) return false;
    for (std::int32_t s = 0; s < count; ++s) reduce(s);
    t = last + 1;
  }
  return true;
}

}  // namespace vemra
