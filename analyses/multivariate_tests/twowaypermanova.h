#pragma once
// Two-way crossed non-parametric multivariate analysis of variance
// (PERMANOVA; Anderson 2001) with replication. From the squared distances
// D2 between the M rows, over the pairs i < j: SST = sum D2 / M; SS_res =
// sum over pairs in the same cell of D2 / n_AB; SSW_A = sum over pairs with
// the same A level of D2 / n_A, SSW_B likewise; SS_A = SST - SSW_A, SS_B =
// SST - SSW_B and SS_AB = SST - SS_A - SS_B - SS_res, each exactly 0 within
// rounding of SST (an effect that explains nothing in exact arithmetic has
// SS 0 and F 0 in every unit). Only the C cells that
// hold rows count: df_AB = C - a - b + 1 and df_res = M - C, so a design with
// empty cells gets the degrees of freedom of the linear model. Each effect's
// pseudo-F MS / MS_res is tested by permuting the rows' (A, B) label pairs
// together (Fisher-Yates; a shuffle whose F ties the observed one within
// rounding counts). On balanced designs these are the sums of squares
// of vegan's adonis2(d ~ A * B, by = "terms"); otherwise SST, SS_res and SS_A
// are, while SS_B is B's own (not B after A) and SS_AB the remainder, so
// SS_B + SS_AB is adonis2's. No widgets.

#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/distancechoices.h>
#include <numerics/distancelist.h>
#include <numerics/records.h>

namespace vemra {

// One source of variation: its sum of squares, degrees of freedom, mean
// square, F and p (F and p are not formed for the residual and the total).
struct Tpermanovasource {
  double SS = 0;
  std::int32_t df = 0;
  double MS = 0, F = 0, p = 1;
  bool tested = false;  // F and p formed
};

struct Ttwowaypermanova {
  std::int32_t M = 0, N = 0;
  Tpermanovasource A, B, AB, residual, total;
  // SS_res = 0 (every cell of identical rows): the three F and p are not
  // formed and no permutation runs.
  bool residualzero = false;
  QStringList warnings;  // the words of the groups a "Mixed" build dropped
  QString refusal;       // the words of a failed distance build
};

// The number of combinations of the two factors' levels that hold rows.
std::int32_t filledcells(const Tmyarray& selection);

// The test with N permutations on a selection that passed twofactorrefusal
// and has more rows than filled cells; progress(percent) runs at every 1000th
// permutation. One matrix is built ("Mixed" with the choice given); only the
// words (warnings, refusal) when the distance build failed.
Ttwowaypermanova twowaypermanova(const Tmyarray& selection, Tdistanceitem item, std::int32_t N,
                                 const Tmixedchoice& mixed, const std::function<void(int percent)>& progress);

}  // namespace vemra
