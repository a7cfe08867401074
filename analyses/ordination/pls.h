#pragma once
// Two-block partial least squares (Rohlf & Corti 2000, Systematic Biology
// 49: 740): the cross-covariance (or cross-correlation) matrix R12 of block 1
// (the first p1 columns) with block 2 (the rest) is decomposed by singular
// value decomposition, R12 = F1 diag(D) F2'; each pair of singular vectors is
// a pair of axes along which the blocks covary most. A permutation test
// pairs block 1's rows with other rows of block 2 and counts, per axis, the
// permutations whose share d_k^2 / sum d^2 reaches the observed one.
// Matrices and vectors are used from index 1.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Tplsresult {
  QString refusal;          // why the run failed; empty after success
  QStringList warnings;     // "SVD did not converge" once when a permutation's decomposition failed
  std::int32_t M = 0, N = 0, p1 = 0, p2 = 0;
  std::int32_t pmin = 0;    // axes: min(p1, p2)
  bool correlation = false;
  TarrayDD arr;             // M x N: imputed, centred, (correlation) standardised
  TarrayDD F1, F2;          // p1 x p2 and p2 x p2 loadings, one axis per column, ordered with D
  TarrayD D;                // 1..p2 singular values, descending; 0 where within rounding of 0
  // M x pmin scores of each block, arr times its loadings: 0 on an axis
  // along which the block's rows do not vary (equal within rounding of the
  // values they were formed from), not the rounding of a - a.
  TarrayDD S1, S2;
  // The shares below come from the singular values of the cross-covariance
  // of arr times `scale`, a power of two (exact) that keeps the squared
  // covariances of data near 1E-300 or 1E100 within the range of numbers.
  double scale = 1;
  double S = 0;             // sum of (scale^2 D[k])^2 over the pmin axes: 0 when the blocks do not covary
  TarrayD share;            // 1..pmin percent of S on each axis; missingvalue when S = 0
  TarrayDD distmat;         // M x M Euclidean distances over all N columns of arr
  std::int32_t permutations = 0;
  TarrayD p;                // 1..pmin permutation p values (when permutations > 0); missingvalue when S = 0
  double sqcovar = 0;       // squared covariance in percent of its maximum; missingvalue when that is 0
  // The power of `scale` in each field (numerics/dataunit.h): the singular
  // values go back to the data's unit, S stays in the unit of its shares.
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tplsresult;
    field(&T::refusal, 0), field(&T::warnings, 0), field(&T::M, 0), field(&T::N, 0), field(&T::p1, 0);
    field(&T::p2, 0), field(&T::pmin, 0), field(&T::correlation, 0), field(&T::arr, 0), field(&T::F1, 0);
    field(&T::F2, 0), field(&T::D, 2), field(&T::S1, 0), field(&T::S2, 0), field(&T::scale, 0), field(&T::S, 0);
    field(&T::share, 0);
    field(&T::distmat, 0), field(&T::permutations, 0), field(&T::p, 0), field(&T::sqcovar, 0);
  }
};

// The cross-covariance of the blocks with block 1's rows taken in the order
// order[1..M]: R12[i][j] = sum_r arr[order[r]][i] arr[r][p1 + j] / (M - 1).
void PLScovar(const TarrayDD& arr, TarrayDD& R12, std::int32_t p1, std::int32_t p2, std::int32_t M,
              const std::int32_t* order);

// One Fisher-Yates shuffle of order[1..M] in place, continuing from the
// order it holds: for q = M down to 2, i := trunc(randomuniform q) + 1,
// exchange order[i] and order[q].
void plsshuffle(std::int32_t* order, std::int32_t M);

// The whole computation on the record (missing cells take their column's
// mean). permutations shuffles of the row order by plsshuffle (never
// reset), p = (count + 1) / (permutations + 1). False with the refusal "No
// valid data in column ...", "Zero variance in column" or "SVD did not
// converge"; a failed decomposition inside the test counts as not reaching
// and is warned of once.
bool twoblockpls(const Tmyarray& data, std::int32_t p1, bool correlation, std::int32_t permutations,
                 Tplsresult& r);

// The score of sample i on axis k (1..pmin) of block 1 or 2 (S1, S2).
double plsscore(const Tplsresult& r, std::int32_t block, std::int32_t i, std::int32_t k);

}  // namespace vemra
