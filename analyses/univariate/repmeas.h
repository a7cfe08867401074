#pragma once
// One-way repeated-measures analysis of variance of n subjects (rows) under k
// treatments (columns): the F test of the treatments against the subjects x
// treatments error, its permutation p by within-subject shuffles, Levene's
// tests from means and medians, the Greenhouse-Geisser and Huynh-Feldt
// sphericity corrections and Tukey's pairwise comparisons (Zar, Biostatistical
// Analysis, ch. 12; Maxwell and Delaney, Designing Experiments and Analyzing
// Data, ch. 11). The sums of squares are those of the rows x columns split
// about the grand mean (rowscolumns.h). The window's formatter
// (onewayrepmeastexts.h) writes the result's text.

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

// The permutations of the repeated-measures permutation test.
inline constexpr std::int32_t repmeaspermutations = 9999;

struct Trepmeasanova {
  std::int32_t n = 0, k = 0;
  double grandmean = 0;
  TarrayD means;  // [1..k] treatment means
  // Between treatments, within treatments, error, between subjects.
  double ssb = 0, ssw = 0, sse = 0, sss = 0;
  std::int32_t dfb = 0, dfw = 0, dfe = 0, dfs = 0;
  double msb = 0, msw = 0, mse = 0, mss = 0;
  double f = 0, p = 1, permp = 1;
  double levenemeanp = 0, levenemedianp = 0;  // NaN: no dispersion of |x - centre|
  double gg = 0, ggdf1 = 0, ggdf2 = 0, ggp = 1;
  double hf = 0, hfdf1 = 0, hfdf2 = 0, hfp = 1;
  TarrayDD tukeyq, tukeyp;  // (k + 1) x (k + 1), pairs i < j at [i][j]
  // The power of the data's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Trepmeasanova;
    field(&T::n, 0), field(&T::k, 0), field(&T::grandmean, 1), field(&T::means, 1), field(&T::ssb, 2);
    field(&T::ssw, 2), field(&T::sse, 2), field(&T::sss, 2), field(&T::dfb, 0), field(&T::dfw, 0);
    field(&T::dfe, 0), field(&T::dfs, 0), field(&T::msb, 2), field(&T::msw, 2), field(&T::mse, 2);
    field(&T::mss, 2), field(&T::f, 0), field(&T::p, 0), field(&T::permp, 0), field(&T::levenemeanp, 0);
    field(&T::levenemedianp, 0), field(&T::gg, 0), field(&T::ggdf1, 0), field(&T::ggdf2, 0), field(&T::ggp, 0);
    field(&T::hf, 0), field(&T::hfdf1, 0), field(&T::hfdf2, 0), field(&T::hfp, 0), field(&T::tukeyq, 0);
    field(&T::tukeyp, 0);
  }
};

// Why the analysis of variance could not be computed.
enum class Trepmeasfailure { none, novariance, zeroerror };

// The analysis of x[1..n][1..k] (no missing cells, n >= 3, k >= 2):
// SSB = SS_cols, SSS = SS_rows, SSE = SS_error of the split, SSW = SSE + SSS;
// F = MSB/MSE, p = incbeta(dfE/2, dfB/2, dfE/(dfE + dfB F)); the permutation
// p of repmeaspermutest with `permutations` shuffles; Levene (1960) and
// Brown-Forsythe as the F test of |x - m_j| and |x - median_j| between
// treatments; the two epsilons of greenhouse_geisser and huynhfeldt, each
// scaling both degrees of freedom of the same F; Tukey's Q = |m_i - m_j| /
// sqrt(MSE/n), p = 1 - studrangecdf(Q, 1, k, dfE). Stops at the first
// treatment whose values are all equal (novariance) and on an SSE that is 0
// within rounding (rowscolumnsnoerror; zeroerror: the treatment differences
// are the same in every subject, and F and the epsilons do not exist).
// tick(done) is told the permutations done every 1000; the stop check
// (numerics/interrupt.h) runs before each.
Trepmeasfailure repmeasanova(const TarrayDD& x, std::int32_t n, std::int32_t k, std::int32_t permutations,
                             Trepmeasanova& a, const std::function<void(std::int32_t done)>& tick = {});

// The Greenhouse-Geisser (1959) epsilon: with C the k x k sample covariance
// matrix of the treatments and D its double-centred form D(j, l) = C(j, l) -
// c(j) - c(l) + g (c the column means, g the grand mean of C),
// e = (trace D)^2 / ((k - 1) sum D(j, l)^2).
double greenhouse_geisser(const TarrayDD& x, std::int32_t n, std::int32_t k);

// The Huynh-Feldt (1976) epsilon from the Greenhouse-Geisser e:
// (n (k - 1) e - 2) / ((k - 1)((n - 1) - (k - 1) e)), at most 1. The formula
// grows without bound as its denominator falls to 0 (possible only for
// n <= k), so a denominator <= 0 gives 1 as well.
double huynhfeldt(double e, std::int32_t n, std::int32_t k);

// The permutation p of the treatment effect: a working copy of x is shuffled
// `permutations` times, each shuffle continuing from the last: subject by
// subject in row order, for pos = k down to 2, u := randomuniform, t :=
// trunc(u pos) + 1, exchange the values at t and pos. Shuffling within
// subjects keeps the subjects' and the total sums of squares, so F* >= F
// exactly when SSB* >= SSB: a shuffle counts when its between-treatments sum
// of squares reaches the observed one (within a relative 1e-12, the two being
// summed in different orders). p = (count + 1)/(permutations + 1).
double repmeaspermutest(const TarrayDD& x, std::int32_t n, std::int32_t k, std::int32_t permutations,
                        const std::function<void(std::int32_t done)>& tick = {});

}  // namespace vemra
