#pragma once
// Two-way repeated-measures analysis of variance with both factors within
// subjects (Maxwell and Delaney, Designing Experiments and Analyzing Data,
// chapter 12): every subject measured once under every combination of the
// levels of A and B; each effect is tested against its interaction with the
// subjects.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

#include "anovaterms.h"

namespace vemra {

struct Ttwowayrepmeas {
  QString refusal;                   // empty when the analysis ran; none of the numbers below otherwise
  std::int32_t M = 0;                // rows
  std::int32_t a = 0, b = 0, s = 0;  // levels of A and B, subjects
  TarrayDD meang;                    // (a+1) x (b+1): the cell means
  Tanovaterm A, B, AB, AS, BS, ABS;
  double sst = 0;
  // The power of the data's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Ttwowayrepmeas;
    field(&T::refusal, 0), field(&T::M, 0), field(&T::a, 0), field(&T::b, 0), field(&T::s, 0);
    field(&T::meang, 1), field(&T::A, 1), field(&T::B, 1), field(&T::AB, 1), field(&T::AS, 1);
    field(&T::BS, 1), field(&T::ABS, 1), field(&T::sst, 2);
  }
};

// The analysis of the record's data column (the response) by its group
// columns 1 (A), 2 (B) and 3 (the subject). With cell, level and subject
// means, the sums of squares are those of the bracket terms, [A] - C,
// [B] - C, [AB] - [A] - [B] + C, [AS] - [A] - [S] + C, [BS] - [B] - [S] + C and
// [Y] - [AB] - [AS] - [BS] + [A] + [B] + [S] - C, formed as sums of squared
// deviations about the means (the same values without the cancellation of
// large squared totals); every one is exactly 0 where the responses are
// equal within rounding (Troundingspread). FA = MSA / MSAS, FB = MSB / MSBS,
// FAB = MSAB / MSABS.
// The responses are analysed times the power of two that brings the largest
// into [0.5, 1) (exact), so that the squares of data near 1E-300 do not
// underflow to 0 nor those near 1E160 overflow; F and p are those of the
// data, the means and sums of squares are given back in the data's unit.
// Refuses, with the text in refusal, "Must have at least 4 rows and exactly
// 4 columns (three group columns, one data)" (a selection of another shape),
// "Group column can not contain unknown values", "Missing values not
// supported for repeated measures ANOVA" or "Each subject must have exactly
// one entry for each combination of levels".
Ttwowayrepmeas twowayrepmeas(const Tmyarray& data);

}  // namespace vemra
