#pragma once
// Two-way analysis of variance of one data column by two factors, the first
// and second group columns of the selection (Sokal and Rohlf, Biometry,
// chapters 10 and 11): crossed designs with fixed or random effects, and
// nested designs (B within A) with fixed or random effects. A crossed design
// with unequal cell counts takes its sums of squares from least-squares fits
// on effect-coded factors: each main effect adjusted for the other, the
// interaction for both (type II sums of squares). Missing values in the data
// column leave their rows out.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

#include "anovaterms.h"

namespace vemra {

// The items of the window's design list, in order.
enum class Ttwowaydesign { fixedeffects, randomeffects, nestedfixed, nestedrandom };

inline bool nesteddesign(Ttwowaydesign d) {
  return d == Ttwowaydesign::nestedfixed || d == Ttwowaydesign::nestedrandom;
}

struct Ttwowayanova {
  QString refusal;  // empty when the analysis ran; none of the numbers below otherwise
  Ttwowaydesign design = Ttwowaydesign::fixedeffects;
  std::int32_t M = 0;         // rows with a data value
  std::int32_t r = 0, c = 0;  // levels of A and of B (nested: B levels within each A level)
  bool balanced = true;       // every cell holds as many values as the first
  TarrayDD meang;             // (r+1) x (c+1): the cell means [A level][B level]
  TarrayII cellcount;         // (r+1) x (c+1): the cell counts
  TarrayD meana, meanb;       // level means of A (1..r) and of B (1..c)
  TarrayI counta, countb;     // level counts
  Tanovaterm A, B, AB, E;     // B is B(A) in nested designs; AB only in crossed ones
  double sst = 0;
  double errorsd = 0;         // sqrt(MSE), the scale of the post-hoc comparisons
  // Variance components of a balanced random-effects design.
  bool components = false;
  double varA = 0, varB = 0, varAB = 0;
  // The power of the data's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Ttwowayanova;
    field(&T::refusal, 0), field(&T::design, 0), field(&T::M, 0), field(&T::r, 0), field(&T::c, 0);
    field(&T::balanced, 0), field(&T::meang, 1), field(&T::cellcount, 0), field(&T::meana, 1);
    field(&T::meanb, 1), field(&T::counta, 0), field(&T::countb, 0), field(&T::A, 1), field(&T::B, 1);
    field(&T::AB, 1), field(&T::E, 1), field(&T::sst, 2), field(&T::errorsd, 1), field(&T::components, 0);
    field(&T::varA, 2), field(&T::varB, 2), field(&T::varAB, 2);
  }
};

// The analysis of the record's first data column by its group columns 1 (A)
// and 2 (B), whose label numbers give the levels. Steps:
// - The levels: r and c are the largest label numbers among the rows with a
//   data value. Nested designs count c on the rows of A level 1 (each B label
//   there above the count so far adds one) and take B index (B number mod c)
//   + 1, so the B labels are expected to be listed level after level, c in
//   each A level.
// - SSE = sum (y - cell mean)^2, where a cell whose values are equal within
//   rounding (Troundingspread) adds exactly 0; SST = sum (y - grand mean)^2,
//   SSA = sum over A levels n_a (m_a - grand)^2, SSB likewise (nested:
//   SSB(A) = sum over cells n_ab (m_ab - m_a)^2), SSAB = SST - SSE - SSA - SSB.
// - Crossed and unbalanced: with SSR the regression sum of squares of the
//   main-effects and of the full model (contrasts 1 for level j, -1 for the
//   last level), SSA := SSR_main - SSB, SSB := SSR_main - SSA (the values
//   above) and SSAB := SSR_full - SSR_main.
// - F: against MSE, except A and B against MSAB in the random-effects design
//   and A against MSB(A) in the nested random one; critical F at 5 %.
// The data are analysed times the power of two that brings the largest into
// [0.5, 1) (exact), so that the squares of data near 1E-300 do not underflow
// to 0 nor those near 1E160 overflow; F and p are those of the data, the
// means, sums of squares, mean squares, errorsd and components are given
// back in the data's unit (sums of squares near 1E-596 then read 0).
// Refuses, with the text in refusal, "Must have at least 4 rows and exactly
// 3 columns (two group columns, one data)" (a selection of another shape),
// "Group column can not contain unknown values", "One or more groups are
// empty (not all group combinations are given)", "Matrix not invertible -
// multiple regression failed", "Need more than one value for each level
// combination (use 2-way ANOVA without replication)" or "Zero variance -
// ANOVA failed"; the numbers are then unspecified.
Ttwowayanova twoanova(const Tmyarray& data, Ttwowaydesign design);

}  // namespace vemra
