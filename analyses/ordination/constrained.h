#pragma once
// What the constrained ordinations (canonical correspondence and redundancy
// analysis) share: the split of the selection into an explanatory block
// (columns 1..M) and a response block (the rest), the mystery rows (every
// explanatory cell missing, placed afterwards from their responses alone),
// the blocks copied with column-mean imputation, and the row-swap permutation
// driver of their tests. Matrices are used from index 1.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The number of mystery rows at the bottom of the numrows x M explanatory
// block of arr (rows whose M cells are all missing), or -1 when a mystery
// row stands above an ordinary row.
std::int32_t mysteryrows(const TarrayDD& arr, std::int32_t numrows, std::int32_t M);

// The check of a split of the selection into M explanatory columns and the
// rest: at least 2 columns on each side, the mystery rows (Nmyst, counted by
// mysteryrows) only at the bottom, and at least 2 other rows.
enum class Tblocksplit { accepted, toosmall, mysteryabove };
Tblocksplit blocksplit(const Tmyarray& data, std::int32_t M, std::int32_t& Nmyst);

// The block rows r0 + 1..r0 + rows, columns c0 + 1..c0 + cols of arr, as a
// rows x cols matrix whose missing cells take the mean of the known cells of
// their column in the block. Returns the refusal "No valid data in column "
// + the column's name (names[c0 + j - 1]) for a column of the block without a
// known cell, else an empty text.
QString imputedblock(const TarrayDD& arr, std::int32_t r0, std::int32_t rows, std::int32_t c0, std::int32_t cols,
                     const QStringList& names, TarrayDD& block);
// The first refusal of the three blocks of a constrained ordination: the
// explanatory rows 1..N x columns 1..M into X, the responses beside them
// (columns M + 1..M + P) into Y and those of the Nmyst mystery rows below
// into Ymyst.
QString imputedblocks(const TarrayDD& arr, std::int32_t N, std::int32_t Nmyst, std::int32_t M, std::int32_t P,
                      const QStringList& names, TarrayDD& X, TarrayDD& Y, TarrayDD& Ymyst);

// Row-swap permutations of the rows 1..N of a matrix: each permutation makes
// N swaps, each of two whole numbers r1 and r2 in 0..N - 1 drawn from the
// runtime generator (r1 first), exchanging rows r1 + 1 and r2 + 1; the order
// is never reset, each permutation continues from the previous one.
//
// Runs n permutations in blocks that end at each multiple of 100: at the
// start of permutation t with t a multiple of 100, progress(trunc(t / n *
// 100)) runs first; then the block's swaps are drawn in order on the calling
// thread, and evaluate(slot, order) runs for each permutation of the block
// (slot 0, 1, ... in the block; order[i] the original row now at position i,
// i = 1..N), on all cores when parallel. evaluate writes its statistics into
// the caller's slot and returns false on a failure. Then, unless a failure
// occurred, reduce(slot) runs for each slot in order on the calling thread.
// Returns false, without reducing that block, after the first block with a
// failure.
bool rowswappermutations(std::int32_t N, std::int64_t n, const std::function<void(int)>& progress,
                         const std::function<bool(std::int32_t slot, const std::int32_t* order)>& evaluate,
                         const std::function<void(std::int32_t slot)>& reduce, bool parallel = true);

// The slots of one block of rowswappermutations: 100.
inline constexpr std::int32_t permutationblock = 100;

}  // namespace vemra
