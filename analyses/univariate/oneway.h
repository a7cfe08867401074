#pragma once
// One-way analysis of variance of k samples and its companions: the F test
// with a permutation p value, the random-effects variance components, omega
// squared, Levene's tests from means and from medians, Welch's F test, a
// Bayes factor, Bonferroni-adjusted multiple-t intervals of the pairwise
// differences and Tukey's pairwise test by two studentized-range algorithms.
//
// Every sum is taken on the values shifted by the first observation (the
// same formulas in exact arithmetic), so that data with many constant leading
// digits keep their precision. The permutations draw from the program's
// seeded generator (randomuniform) on the calling thread.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/samplevalues.h>

namespace vemra {

struct Tonewayoptions {
  std::int32_t permutations = 99999;
  // Told the share done, 0 to 100, every 1000 permutations and at each stage
  // of the Bayes-factor integration.
  std::function<void(int percent)> progress;
};

// The results; all matrices (k + 1) x (k + 1), used from index 1, the
// diagonal 0. A statistic that does not exist is NaN.
struct Tonewayanova {
  QString refusal;                           // why the samples were refused; empty when accepted
  QStringList warnings;                      // none: a refusal is the only box
  std::int32_t k = 0, N = 0;
  TarrayI n;                                 // [1..k] sample sizes
  double ssb = 0, ssw = 0, msb = 0, msw = 0;
  std::int32_t dfb = 0, dfw = 0;             // k - 1 and N - k
  double f = 0, p = 1, fcrit = 0, permp = 1;
  double vargroup = 0, icc = 0, omega2 = 0;  // random-effects components, omega^2
  double levenemeanp = 0, levenemedianp = 0; // NaN when the within mean square is 0
  double welchf = 0, welchdf = 0, welchp = 1;
  double bf = 0;                             // Bayes factor; +infinity beyond double range
  TarrayDD multiplet;                        // sqrt(MSW (1/n_i + 1/n_j))
  TarrayDD efflo, effhi;                     // multiple-t interval of m_i - m_j
  TarrayDD tukeyq, lundP, copenhaverP;       // Q and the two Tukey p values
  TarrayD residuals, resmeans;               // [1..N] x - m_i and m_i, sample after sample
  // The power of the data's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tonewayanova;
    field(&T::k, 0), field(&T::N, 0), field(&T::n, 0), field(&T::ssb, 2), field(&T::ssw, 2), field(&T::msb, 2);
    field(&T::msw, 2), field(&T::dfb, 0), field(&T::dfw, 0), field(&T::f, 0), field(&T::p, 0), field(&T::fcrit, 0);
    field(&T::permp, 0), field(&T::vargroup, 2), field(&T::icc, 0), field(&T::omega2, 0);
    field(&T::levenemeanp, 0), field(&T::levenemedianp, 0), field(&T::welchf, 0), field(&T::welchdf, 0);
    field(&T::welchp, 0), field(&T::bf, 0), field(&T::multiplet, 1), field(&T::efflo, 1), field(&T::effhi, 1);
    field(&T::tukeyq, 0), field(&T::lundP, 0), field(&T::copenhaverP, 0), field(&T::residuals, 1);
    field(&T::resmeans, 1), field(&T::refusal, 0), field(&T::warnings, 0);
  }
};

// The analysis:
// F = MSB/MSW, p = incbeta(dfw/2, dfb/2, dfw/(dfw + dfb F)), critical F =
// finv(dfb, dfw, 0.05); omega^2 = (SSB - dfb MSW)/(SSB + SSW + MSW), at least
// 0; n0 = (N - sum n_i^2/N)/(k - 1), Var(group) = (MSB - MSW)/n0, ICC =
// Var(group)/(Var(group) + MSW); Levene (1960) as the F test of |x - m_i|
// (Brown and Forsythe 1974: |x - median_i|); Welch (1951) with w_i =
// n_i/s_i^2; the Bayes factor of Rouder et al. (2012) with the g prior
// IG(1/2, 1/2); the multiple-t intervals m_i - m_j +- t multiplet with t the
// 1 - 0.05/(k(k - 1)) quantile of Student's t with dfw degrees of freedom;
// Tukey's Q = |m_i - m_j| / sqrt(MSW (1/n_i + 1/n_j)/2) with
// p = 1 - studrangeprob(Q, dfw, k) (Lund and Lund 1983) and
// p = 1 - studrangecdf(Q, 1, k, dfw) (Copenhaver and Holland 1988).
// Refuses, with the message in the result's refusal, a sample of fewer
// than two values ("More than one value must be given in each sample") or
// without variance ("Sample contains all equal values (no variance)"), the
// first in sample order; samples holds k >= 2 samples.
Tonewayanova anova(const Tsamplevalues& samples, const Tonewayoptions& options);

// The permutation p of the F test: the N shifted values x[1..N] stay in place
// while their sample labels labels[1..N] (1..k; group sizes n[1..k]) are
// shuffled `permutations` times by Fisher-Yates (for j = N down to 2, u :=
// randomuniform, m := trunc(u j) + 1, exchange labels m and j), each shuffle
// continuing from the labels the previous one left. The total sum of squares
// does not change under relabelling, so F* >= F exactly when SSB* >= SSB:
// a permutation counts when its between-groups sum of squares
// sum n_j (mean_j - M)^2 reaches the observed one (within a relative 1e-12,
// as the two are summed in different orders). p = (count + 1)/(permutations + 1).
// The stop check (numerics/interrupt.h) runs before each permutation.
double permtest(const TarrayD& x, TarrayI& labels, const TarrayI& n, std::int32_t permutations,
                const std::function<void(std::int32_t done)>& tick);

// The Bayes factor of equal against unequal means, the integral over g from 0
// to 50000 of K(g) ((SSW + S/g)/SST)^((1 - N)/2) pi(g), K(g) =
// sqrt(N) sqrt(prod 1/(g n_i + 1) / sum n_i/(g n_i + 1)), S = S2 - S1^2/S0
// with b_i = n_i/(n_i + 1/g), S2 = sum b_i m_i^2, S1 = sum b_i m_i,
// S0 = sum b_i, and pi(g) = (2 pi)^(-1/2) g^(-3/2) exp(-1/(2g)), taken as
// stage 13 of the extended midpoint rule (midpnt). The integrand is evaluated
// through logarithms, so that neither factor overflows at large N; a value
// beyond double range is +infinity. m[1..k] are the sample means (shifted
// alike), stage(s) is told each stage done (1 to 13).
double bayesanova(const TarrayI& n, const TarrayD& m, std::int32_t k, double ssw, double sst,
                  const std::function<void(std::int32_t stage)>& stage);

}  // namespace vemra
