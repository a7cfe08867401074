#pragma once
// The Mantel test (Mantel 1967) of the correlation between two distance
// matrices of the same objects, and the partial Mantel test (Smouse, Long and
// Sokal 1986) of matrices 1 and 2 given a third: R = (r12 - r13 r23) /
// (sqrt(1 - r13^2) sqrt(1 - r23^2)). The selection holds the objects two or
// three times, one block of rows per matrix, split by position into blocks as
// large as the groups of its group column. Each matrix is standardised over
// its lower triangle, so that the correlation is a sum of products; the
// objects of matrix 1 are permuted (random transpositions), read through an
// index vector instead of moving rows and columns; a permutation whose
// statistic ties the observed one within rounding counts. No widgets.

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

#include <numerics/distancechoices.h>
#include <numerics/distancelist.h>
#include <numerics/records.h>

namespace vemra {

// The largest column c (at most Ntotal) in which a row first..last of arr has
// a known value; 0 when none has.
std::int32_t findN(const TarrayDD& arr, std::int32_t first, std::int32_t last, std::int32_t Ntotal);

// One block: its rows' values in columns 1..N and those columns' types.
struct Tmantelblock {
  std::int32_t M = 0, N = 0;
  TarrayDD data;
  QStringList datatypes;
};

// The blocks of a selection whose first group column has two or three groups
// of equal size: block b is the next M_b rows (M_b the rows of group b), over
// its own columns 1..findN.
std::vector<Tmantelblock> mantelblocks(const Tmyarray& selection);

// Standardises the distances of an M x M matrix over its a = M (M - 1) / 2
// cells below the diagonal (mean 0, sum of squares a - 1) and mirrors them
// above it; false (the matrix unusable) when a < 2 or they have no spread
// (all equal within rounding, Troundingspread).
bool standardize(TarrayDD& c, std::int32_t M);
// The correlation of two standardised matrices: the sum of the products of
// their cells below the diagonal, row by row, over a - 1.
double matrixcorr(const TarrayDD& c1, const TarrayDD& c2, std::int32_t M);
// The partial correlation of 1 and 2 given 3; 0 when |r13| or |r23| is 1.
double partialcorr(double r12, double r13, double r23);

struct Tmantel {
  std::int32_t P = 0;    // permutations
  bool partial = false;  // three blocks
  double R = 0, p = 1;
  // The words of the boxes the builds give, in order: the groups a "Mixed"
  // build dropped.
  QStringList warnings;
  // A failed build's own words, or "Error computing matrix <b>" for a
  // failure without words and a matrix that could not be standardised.
  QString refusal;
};

// The matrices of the blocks with their items (items[b] for block b, each
// with the types of its columns; "Mixed" with answer b of mixed; the
// user-supplied items take the block as the matrix), standardised, and the test with P permutations;
// progress(percent) runs at every 1000th. Returns 0, or the number of the
// first matrix that could not be built or standardised, with only the words
// of result (warnings, refusal) then written.
int manteltest(const std::vector<Tmantelblock>& blocks, const std::array<Tdistanceitem, 3>& items, std::int32_t P,
               const Tmixedanswers& mixed, const std::function<void(int percent)>& progress, Tmantel& result);

}  // namespace vemra
