#pragma once
// One-way MANOVA of the selection's groups: the eigenvalues of W^-1 B behind
// Wilks' lambda and the Pillai trace with their F approximations, and the
// two-sample Hotelling's T^2 test of every pair of groups under the pooled
// within-group covariance matrix.

#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/pairwise.h>
#include <numerics/records.h>

namespace vemra {

// The decomposition is of the data times `unit`, the power of two that brings
// the largest magnitude into [0.5, 1) (exact): the squares of data near
// 1E-300 do not underflow to 0 nor those near 1E160 overflow, and the
// eigenvalues, tests and Mahalanobis distances are those of the data.
struct Tmanova {
  std::int32_t N = 0, n = 0, g = 0;  // rows, variables, groups
  double unit = 1;
  TarrayD eval;                      // [1..n] eigenvalues of W^-1 B, descending, negatives 0 (all 0 when MANOVA failed)
  TarrayDD evec;                     // their eigenvectors (columns) in the symmetric form
  TarrayDD Gmeans;                   // [k][1..n] mean vector of group k, in the unit
  TarrayI sizes;                     // [k] rows of group k
  TarrayDD covWbak;                  // inverse pooled within-group covariance matrix, in the unit
  bool inverted = false;             // whether the pooled covariance could be inverted
  // "Jacobi did not converge" per decomposition that did not, then "MANOVA
  // failed" when there is no between-group variation (the group means equal
  // within rounding)
  QStringList warnings;
  // "Singular covariance matrix" when W is singular along a direction in
  // which the groups differ (no eigenvalues then)
  QString refusal;
};

// The decomposition of a selection whose rows all lie in groups 1..g of at
// least two rows each: W and B about the group and grand means (a group's
// deviations exactly 0 in a column where its values are equal within
// rounding), the eigenvalues of W^-1/2 B W^-1/2, and the inverse of
// W / (N - g). An eigenvalue e of W that is not positive or within rounding
// of T's trace has no within-group spread along its eigenvector: 1/sqrt(e)
// is taken as 0 when T too is within rounding of 0 there (a constraint),
// and the decomposition is refused when it is not (the groups differ where
// nothing varies within them).
Tmanova manova(const Tmyarray& a);

struct Tmanovatests {
  // Wilks' lambda with Rao's F; F and p are not formed when F <= 0
  // (`wilksformed` false).
  double wilks = 0, wilksdf1 = 0, wilksdf2 = 0, wilksF = 0, wilksp = 0;
  bool wilksformed = false;
  // Pillai's trace; `big` when V/s >= 1 (F not formed, p = 0).
  double pillai = 0, pillaidf1 = 0, pillaidf2 = 0, pillaiF = 0, pillaip = 0;
  bool big = false;
  QStringList warnings;  // "Too many variables compared with cases" when Wilks' df2 is below 1
};

// Both tests with p = n - c variables in the degrees of freedom (c
// constraints); the statistics themselves use all n eigenvalues.
Tmanovatests manovatests(const Tmanova& m, std::int32_t c);

// The pairwise Hotelling tests: p values (pairs.pvals; Bonferroni values
// p g(g - 1)/2, not capped), squared Mahalanobis distances (pairs.stats), T^2
// of each pair, and Holm's verdicts over the pairs tested. A pair of groups
// with ma + mb <= n + 1 rows is not tested, nor is any pair when the pooled
// covariance could not be inverted.
struct Tmanovapairs {
  Tpairwise pairs;
  TarrayDD t2;
};
Tmanovapairs manovapairs(const Tmanova& m, std::int32_t c);

// The two-sample Hotelling p for groups of ma and mb rows, p variables and
// squared distance d2: F = ma mb b d2 / ((ma + mb)(ma + mb - 2) p) with
// b = ma + mb - p - 1, on p and b degrees of freedom.
double hotelling_p(std::int32_t ma, std::int32_t mb, std::int32_t p, double d2);

}  // namespace vemra
