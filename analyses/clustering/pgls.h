#pragma once
// Phylogenetic generalised least squares (Grafen 1989; Martins and Hansen
// 1997) of y on x for taxa related by a tree of the collection, with Pagel's
// lambda (Pagel 1999) scaling the off-diagonal part of the tree's
// shared-path covariance, and the log-likelihood profiles of lambda. No
// widgets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/trees.h>

namespace vemra {

// The complete rows: rows 2..M whose x and y are both known, in order (the
// first row never takes part). index[k] is the row of complete row k,
// invindex[r] the position of row r (2147483647 for the others).
struct Tpglsrows {
  std::int32_t nred = 0;
  TarrayD vecx, vecy;  // 1..nred
  TarrayI index;       // 1..nred
  TarrayI invindex;    // 1..M
};
Tpglsrows pglsrows(const TarrayDD& data, std::int32_t M);

// The covariance of the complete rows along the tree: after the lengths of
// the root's branches are set to 0, C[k][k] is the path length from the root
// to the leaf of row index[k] and C[k][l] that to the deepest node above both
// leaves. Refusals: "Number of data rows does not match number of taxa in
// tree" (leaves other than M, a taxon outside 1..M, twice, or above 511),
// "At least 3 rows with known x and y required". Empty when built.
QString pglscovariance(const treeT& tree, std::int32_t M, const Tpglsrows& rows, TarrayDD& C);

// C0 with every off-diagonal entry multiplied by lambda.
TarrayDD pagelscaled(const TarrayDD& C0, std::int32_t n, double lambda);

struct Tpglsfit {
  double slope = 0, intercept = 0, slopestd = 0, interceptstd = 0;
};
// The GLS line through the complete rows with covariance V: with X the rows
// (1, x) and A = X' V^-1 X, (intercept, slope) = A^-1 X' V^-1 y, s^2 =
// e' V^-1 e / (n - 2) of the residuals e, standard errors sqrt(A^-1[k][k] s^2).
// Refusals: "Phylogenetic matrix not invertible - failed",
// "Matrix X´C^(-1)X not invertible - failed"; empty when fitted.
QString pglsfit(const TarrayDD& V, const Tpglsrows& rows, Tpglsfit& fit);

// Entry i = 1..1001 of each profile is the log-likelihood at lambda
// (i - 1) / 1000; NaN where it failed. The maxima take the smallest lambda
// of the largest finite value (-1 when none).
struct Tpglsprofiles {
  TarrayD xprofile, yprofile, bothprofile, residprofile;
  double lambdamax1 = -1, lambdamax2 = -1, lambdamaxboth = -1, lambdamaxresid = -1;
};
struct Tpglsprofileoutcome {
  QString refusal;       // "V(lambda) matrix not invertible - Pagel lambda failed": no profiles, no warnings
  QStringList warnings;  // the first joint or residual failure of the run, profiles kept
};
// The four profiles with V(lambda) = pagelscaled(C0, n, lambda):
// x and y alone: alpha = 1'V^-1 z / 1'V^-1 1, Q = (z - alpha)' V^-1 (z - alpha),
// s^2 = Q / (n - 1), l = -(n/2) ln(2 pi s^2) - ln det V / 2 - Q / (2 s^2);
// x and y together: S_ab = (a - alpha_a)' V^-1 (b - alpha_b) / (n - 2),
// K = S (x) V, l = -n ln 2 pi - ln det K / 2 - w' K^-1 w / 2, through
// K^-1 = S^-1 (x) V^-1 and det K = det(S)^n det(V)^2 (failure: S singular,
// "Kronecker matrix not invertible - failed");
// residuals of the GLS line with V: R = e' V^-1 e, s^2 = R / n,
// l = -(n/2) ln 2 pi - ln det(s^2 V) / 2 - R / (2 s^2) (failure:
// "Matrix X´C^(-1)X not invertible - failed"). ln det V is summed from the
// diagonal of V's LU decomposition, which keeps it finite for large n.
// The lambdas run on all cores (parallel true) in blocks, with
// progress(percent) between blocks; the first failing lambda in order
// decides the message.
Tpglsprofileoutcome pglsprofiles(const TarrayDD& C0, const Tpglsrows& rows, Tpglsprofiles& profiles,
                                 const std::function<void(int)>& progress = {}, bool parallel = true);

}  // namespace vemra
