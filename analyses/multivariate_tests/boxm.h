#pragma once
// Box's M test (Box 1949) of equal covariance matrices across the groups of
// the selection's first group column, with its F approximation and a Monte
// Carlo p value from random reassignments of the group labels.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Tpermutationrun;

// The determinant of a[1..n][1..n] by Crout's LU decomposition with implicit
// partial pivoting (a overwritten by its factors, a zero pivot taken as
// 1e-20); false when a row of a is entirely zero.
bool boxmdet(TarrayDD& a, std::int32_t n, double& det);

// The upper tail of the F distribution: 1 for f <= 0, otherwise
// I_x(dfd/2, dfn/2) with x = dfd / (dfd + dfn f).
double cumf(double f, double dfn, double dfd);

struct Tboxm {
  // The words that stopped the test ("Singular covariance matrix", "Non-
  // positive determinant of pooled covariance matrix"); empty when M is formed.
  QString refusal;
  double M = 0, F = 0, df1 = 0, df2 = 0, p = 0;
  // The Monte Carlo p (c + 1)/(iterations + 1) of the shuffles whose M* reaches
  // M; warnings holds the determinant's words when one failed on the way (the
  // Monte Carlo test then failed, the rest stands).
  double montecarlop = 0;
  QStringList warnings;
};

// Box's M of the selection's groups (every row in a group 1..numgroups1),
// on the data with each column scaled by a power of two (M is unchanged by
// scaling a variable; data near 1e140 or 1e-300 then neither overflow nor
// underflow), a covariance determinant within rounding of 0 relative to the
// product of its variances taken as 0 (a group of such a determinant adds
// nothing to M, a pooled one is not positive); then `run.N` Fisher-Yates
// shuffles of a copy of the labels, each M* formed
// as M is (a shuffle whose pooled determinant is not positive counts as NaN,
// which never reaches M). The shuffles are drawn in blocks in the sequential
// order and their M* evaluated on all cores; the first failing determinant in
// order ends the test.
Tboxm boxmtest(const Tmyarray& a, Tpermutationrun& run);

}  // namespace vemra
