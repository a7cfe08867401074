#pragma once
// The common allometric component (CAC) of landmark configurations and the
// residual shape components (RSC), shared by the landmark CAC windows: the
// unit direction in shape space of the covariances of the shape variables
// (centred within their groups) with size, removed from the shape data,
// whose principal components are then the RSCs (Mitteroecker et al. 2004,
// Journal of Human Evolution 46: 679-698).

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tlandmarkcacoptions {
  bool logsizes = true;      // "Log transform sizes": natural logarithms of the sizes
  bool centregroups = true;  // subtract the group means of the first group column first
  // numcomp = N - reserved (3 in 2D, 5 in 3D), or M - 1 when M - 1 < N.
  int reserved = 3;
};

struct Tlandmarkcac {
  int M = 0, N = 0;
  int numcomp = 0;       // the CAC plus numcomp - 1 RSCs in the tables
  TarrayD sizevec;       // [1..M] sizes as used
  TarrayD meanshape;     // [1..N]
  TarrayDD landcenter;   // [1..M][1..N] shape variables less their means
  TarrayD a;             // [1..N] the CAC, unit length
  // The power of two the centred shape variables were multiplied by for the
  // decomposition: the one that brings their largest magnitude into [0.5, 1).
  double unit = 1;
  TarrayD d;             // [1..N] eigenvalues of the residual shape data in that unit, descending
  TarrayDD V;            // [1..N][1..N] their eigenvectors in columns, each summing to 0 or more
  double R2 = 0;         // of the CAC
  double totalvariance = 0;  // sum of |d_k|, k = 1..numcomp - 1, in that unit
  // "SVD did not converge" or "Total variance is zero"; empty after success.
  QString refusal;
  // The RSCs offered in the lists: k = 1.. while k < numcomp and d_k >= 1e-30
  // (relative to the spread of the shape variables, as d is in their unit).
  int offered() const;
  // Eigenvalue k in the data's unit.
  double eigenvalue(int k) const;
  // Specimen i's CAC score: its centred shape times a.
  double cacscore(int i) const;
  // Specimen i's score on RSC k, times 1/sqrt(d_k) with the eigenvalue scale (0 for d_k = 0).
  double rscscore(int i, int k, bool eigenvaluescale) const;
  // Column k of V, times sqrt(d_k) with the eigenvalue scale (0 for d_k = 0).
  double loading(int j, int k, bool eigenvaluescale) const;
};

// The computation: Y the shape variables [1..M][1..N], size [1..M] (all
// positive), groups [1..M] the first group column's label numbers 1..
// (any other number: no group, its rows centred on the overall means; an
// empty array: one group of all rows).
// 1. s = ln(size) or size; meanshape and landcenter = Y - meanshape.
// 2. X = Y less its group means (or Y), then centred on the overall means;
//    "Total variance is zero" when X is within rounding of 0 against Y (one
//    shape).
// 3. a = X's' s / s's, scaled to unit length.
// 4. R = X - (X a) a', column-centred; its SVD gives d_k = w_k² / (M - 1)
//    and V, sorted descending, columns with a negative sum negated.
// Steps 3 to 5 take X and s in powers of two (unit for X), so that no product
// leaves the range of numbers; the results are those of the data, exactly.
// 5. R² = Σ ŷ² / (Σ ŷ² + Σ (X - ŷ)²), ŷ the least-squares lines of X's
//    columns on s.
// False after a refusal, which alone is then written into the result.
bool landmarkcac(const TarrayDD& Y, const TarrayD& size, const TarrayI& groups, int M, int N,
                               const Tlandmarkcacoptions& options, Tlandmarkcac& result);

}  // namespace vemra
