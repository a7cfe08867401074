#pragma once
// The linear least-squares fit on basis functions that the polynomial and
// the sinusoid fits share: svdfit, quietly, with its failure handed back as
// the fit's refusal.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/svdfit.h>

namespace vemra {

struct Tbasisfit {
  TarrayD a;           // [1..ma] the coefficients
  double chisq = 0.0;  // the residual sum of squares
  double r2 = 0.0;
  double F = 0.0;      // 0 with n <= ma
  QString refusal;     // why there is no fit; empty when fitted
  // The power of y's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tbasisfit;
    field(&T::a, 1), field(&T::chisq, 2), field(&T::r2, 0), field(&T::F, 0), field(&T::refusal, 0);
  }
};

// svdfit of y[1..n] on the ma basis functions, the first of them the
// constant 1 (singular values below 1e-5 of the largest zeroed): a, chisq,
// r2 and F as svdfit finds them, but a coefficient of another function that
// adds only rounding is 0, its term's spread over the points within rounding
// of the spread of y (coefficientwithoutresidue: a quadratic through points
// on a line, a sinusoid of one value at every x); a decomposition that does
// not converge refuses the fit with "SVD did not converge"
// (svdfailuretext), its numbers left at 0.
Tbasisfit basisfit(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t ma, const Tbasisfunction& basis);

// y[1..n] less their mean, which mean receives, times the power of two
// that brings them near 1 where they lie beyond 2^-64 .. 2^64
// (ordinaryunitscale), which unit receives: squares of deviations near
// 1E-298 then neither underflow nor those near 1E140 overflow. All exactly
// 0 when y has no spread within rounding (equalwithinrounding), so that a
// fit with a constant term gives that value its mean and every other term
// 0; the deviations of 0.3 and 0.1 + 0.2 from their rounded mean would be
// fitted as data.
TarrayD centredvalues(const TarrayD& y, std::int32_t n, double& mean, double& unit);

}  // namespace vemra
