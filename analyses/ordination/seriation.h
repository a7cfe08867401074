#pragma once
// Seriation of a presence-absence matrix: rows (and, unconstrained, columns)
// reordered so that the presences of each row gather into one unbroken run,
// by repeatedly sorting the rows by the mean position of their presences
// (and the columns by the mean position of theirs), as in reciprocal
// averaging of incidence matrices (Brower & Kile 1988, Micropaleontology 34:
// 1-16). A cell is a presence when its value is greater than 0. Matrices are
// used from index 1.

#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The key of a row or column without any presence, which sorts it last.
inline constexpr double seriationemptykey = 1e10;
// The largest number of passes of one reordering.
inline constexpr std::int32_t seriationmaxpasses = 50;
// The number of random matrices of the Monte Carlo comparison.
inline constexpr std::int32_t seriationruns = 30;

// Reorders data[1..M][1..N] in place by passes of a row step (rows sorted by
// the mean column number of their presences, 1e10 without any, by heapsort2,
// equal keys in the order it leaves them) and, when unconstrained, a column
// step (columns by the mean row number of their presences), until a pass
// changes nothing or 50 passes are made. Names given (not nullptr) move with
// their rows and columns. Returns the number of passes.
std::int32_t seriationpasses(TarrayDD& data, std::int32_t M, std::int32_t N, bool unconstrained,
                             QStringList* rownames = nullptr, QStringList* colnames = nullptr);

// 1 - A / R over the rows with a presence: A the absences embedded between a
// row's first and last presence, R the sum of the ranges last - first + 1;
// 0 when there is no presence at all.
double seriationcriterion(const TarrayDD& data, std::int32_t M, std::int32_t N);

// Scatters the cells of every row by a Fisher-Yates shuffle on the runtime's
// own random generator: for row i = 1..M and k = N down to 2, j :=
// runtimerandom(k) + 1 and cells k and j of the row are exchanged.
void seriationshuffle(TarrayDD& data, std::int32_t M, std::int32_t N);

struct Tseriation {
  std::int32_t M = 0, N = 0;
  TarrayDD data;                  // [1..M][1..N] the reordered matrix
  Tmatrix<std::int64_t> serdata;  // [1..M][1..N] its whole parts, as shown
  QStringList rownames, colnames; // in the new order
  std::int32_t level = 0;         // passes made
  double dcrit = 0.0;             // criterion of the reordered matrix
  bool montecarlo = false;        // the comparison ran (constrained only)
  double mean = 0.0, sd = 0.0, z = 0.0, p = 0.0;
};

// The whole seriation of matrix[1..M][1..N] (missing cells taken as 0 in its
// own copy) with the given names. Constrained, the columns keep their order
// and 30 random runs follow, each shuffling the matrix the run before left
// (the first the seriated one) and reordering its rows: mean and sample
// standard deviation of their criteria, z = (mean - dcrit) / sd (0 when sd
// is 0) and the two-sided normal p = erfc(|z| / sqrt 2).
Tseriation seriate(const TarrayDD& matrix, std::int32_t M, std::int32_t N, const QStringList& rownames,
                   const QStringList& colnames, bool constrained);

}  // namespace vemra
