#pragma once
// The words for the failures that the numerical routines return as a status
// (err, iterations, a bool). The routines show nothing: a caller that refuses
// its computation on such a status puts the text in its result's refusal, and
// the window shows it.

#include <QString>

#include <cstdint>

namespace vemra {

// symeigen, tridiageigen, symeigensorted: an eigenvalue did not converge.
inline QString eigenfailuretext() { return QStringLiteral("Eigenanalysis did not converge"); }
// jacobieigen: 50 sweeps did not converge (the last estimates are returned).
inline QString jacobifailuretext() { return QStringLiteral("Jacobi did not converge"); }
// svd, thinsvd, svd2: a singular value did not converge.
inline QString svdfailuretext() { return QStringLiteral("SVD did not converge"); }
// gaussinvert, crossproductinvert: err 2 a singular matrix, any other
// failure an ill-conditioned one.
inline QString gaussfailuretext(std::int32_t err) {
  return err == 2 ? QStringLiteral("Error in Gauss - singular matrix")
                  : QStringLiteral("Error in Gauss - ill conditioned matrix");
}
// centredaxes: the centred matrix could not be decomposed.
inline QString degeneratefailuretext() {
  return QStringLiteral("Degenerate input matrix for eigenanalysis - aborting");
}
// svdfit: fewer points than parameters plus one, so no F and p.
inline QString fitpointsfailuretext() { return QStringLiteral("Too few points to calculate F and p"); }
// mthires: a sum of the spectra was not positive (left as it is).
inline QString hiresfailuretext() { return QStringLiteral("sqrt problem in hires"); }
// getchi2: the bisection for the chi-square quantile did not finish (err 1).
inline QString chi2failuretext() { return QStringLiteral("Error in GETCHI2: Iter > ItMax"); }
// efacoeffs: two consecutive outline points coincide.
inline QString efapointsfailuretext() { return QStringLiteral("Consecutive points identical - can not compute"); }

}  // namespace vemra
