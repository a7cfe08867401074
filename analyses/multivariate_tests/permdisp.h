#pragma once
// Test for equal multivariate dispersions (PERMDISP; Anderson 2006): the rows
// are placed in principal-coordinate space from their distances, each row's
// distance z to the centroid of its group there is measured, and the groups'
// mean z are compared by a one-way analysis-of-variance F whose p value comes
// from permuting the labels over the z (Fisher-Yates; a shuffle whose F ties
// the observed one within rounding counts); every pair of groups likewise.
// The same F as anova(betadisper(d, g, type = "centroid", bias.adjust =
// FALSE)) of vegan where the principal coordinates have no negative
// eigenvalues. No widgets.

#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/distancechoices.h>
#include <numerics/distancelist.h>
#include <numerics/permutation.h>
#include <numerics/records.h>

namespace vemra {

// The one-way analysis of variance of z by group: group means m_g, variances
// s2_g (0 for a one-row group), SS_between = sum n_g (m_g - zbar)^2, SS_within
// = sum (n_g - 1) s2_g (SS_between within rounding of the total being 0),
// F = (SS_between / df_between) / (SS_within / df_within).
struct Tdispersionanova {
  double ssb = 0, ssw = 0, msb = 0, msw = 0, F = 0;
  // The power of the distances' unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tdispersionanova;
    field(&T::ssb, 2), field(&T::ssw, 2), field(&T::msb, 2), field(&T::msw, 2), field(&T::F, 0);
  }
};
// z[1..n] with labels[1..n] in 1..k (groups without rows take no part);
// df_between and df_within as given. Sums run in row order, then group order.
Tdispersionanova dispersionanova(const double* z, const std::int32_t* labels, std::int32_t n, std::int32_t k,
                                 std::int32_t dfbetween, std::int32_t dfwithin);

struct Tpermdisp {
  std::int32_t M = 0, pg = 0, P = 0;
  std::int32_t axes = 0;  // principal coordinates used
  TarrayI grouporg;
  TarrayD z;              // distance of each row to its group's centroid
  std::int32_t dfbetween = 0, dfwithin = 0;
  Tdispersionanova anova;
  bool failed = false;    // no within-group variance: no test
  double p = 1;
  Tpairwise pairs;
  QStringList warnings;  // the groups a "Mixed" build dropped, Jacobi's failure
  QString refusal;       // the words of a failed distance build
  // The power of the distances' unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tpermdisp;
    field(&T::M, 0), field(&T::pg, 0), field(&T::P, 0), field(&T::axes, 0), field(&T::grouporg, 0);
    field(&T::z, 1), field(&T::dfbetween, 0), field(&T::dfwithin, 0), field(&T::anova, 1);
    field(&T::failed, 0), field(&T::p, 0), field(&T::pairs, 0), field(&T::warnings, 0), field(&T::refusal, 0);
  }
};

// The whole analysis with P permutations, building one matrix ("Mixed" with
// the choice given); only the words (warnings, refusal) after a failed
// distance build. progress(percent) is called with 50
// after the eigenanalysis and 75 after the main test (the window's run shows
// it and ends there once "Stop" is pressed). The distances are analysed in the unit of the
// power of two that brings the largest into [0.5, 1) (unitscalefor), z and the
// sums of squares given back in theirs. With too little variance within groups
// (df_within = 0, or a within-group sum of squares whose root is within
// rounding of the largest distance: below 1e-24 in the unit analysed)
// result.failed is set and nothing is permuted; a pair likewise has no F.
Tpermdisp permdisp(const Tmyarray& selection, Tdistanceitem item, std::int32_t P, const Tmixedchoice& mixed,
                   const std::function<void(int percent)>& progress);

// The distances of the rows to their groups' centroids over the first axes of
// the principal coordinates of the distance matrix d[1..M][1..M]: the axes up
// to the smaller of M and N, less trailing axes whose eigenvalue is below
// 1e-30 or within rounding of the largest magnitude among them. Jacobi
// rotations up to 500 rows, Householder and QL above (Jacobi after all when
// that does not converge), with the number of axes used and the words of
// Jacobi rotations that did not converge (the last estimates are used).
struct Tcentroiddistances {
  TarrayD z;  // [1..M]
  std::int32_t axes = 0;
  QStringList warnings;
};
Tcentroiddistances centroiddistances(const TarrayDD& d, std::int32_t M, std::int32_t N, const TarrayI& labels,
                                     std::int32_t k);

}  // namespace vemra
