#pragma once
// The additive split of a rows x columns table of one value per cell into
// rows, columns and error (two-way analysis of variance without replication),
// shared by the repeated-measures, no-replication and intraclass correlation
// windows; and the intraclass correlations of a cases x raters table.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// Sums of squares of an n x k table x[1..n][1..k] (no missing cells):
// SS_rows = k sum_i (rowmean_i - m)^2, SS_cols = n sum_j (colmean_j - m)^2,
// SS_total = sum (x_ij - m)^2, SS_error = SS_total - SS_rows - SS_cols, with m
// the grand mean. Deviations are taken about m rather than through the
// correction term G^2/(nk): the same in exact arithmetic, but no digits are
// lost on data with a large common offset. SS_rows and SS_cols within
// rounding of SS_total (rows or columns of equal means) are 0. The
// deviations are multiplied by `unit`, the power of two that brings the
// largest into [0.5, 1) (exact), before they are squared, and the sums are
// held in that unit: the squares of data near 1E-300 do not underflow to 0
// nor those of data near 1E160 overflow, and their ratios (F, the intraclass
// correlations) are those of the data in any unit. A table whose values are
// equal within rounding (Troundingspread) has every sum exactly 0.
struct Trowscolumns {
  std::int32_t n = 0, k = 0;
  double grandmean = 0;
  double unit = 1;
  double ssrows = 0, sscols = 0, sstotal = 0, sserror = 0;
  // The power of `unit` in each field (numerics/dataunit.h): the grand mean
  // is taken before the deviations are scaled.
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Trowscolumns;
    field(&T::n, 0), field(&T::k, 0), field(&T::grandmean, 0), field(&T::unit, 0), field(&T::ssrows, 2);
    field(&T::sscols, 2), field(&T::sstotal, 2), field(&T::sserror, 2);
  }
};
Trowscolumns rowscolumns(const TarrayDD& x, std::int32_t n, std::int32_t k);

// The split with its sums of squares in the data's unit (unit 1): ss /
// unit^2, which reads 0 where it lies below the range of numbers.
Trowscolumns splitindataunit(const Trowscolumns& split);

// True when the split leaves no error to test against: SS_error not above 0,
// or within rounding of 0 relative to SS_total (an exactly additive table).
bool rowscolumnsnoerror(const Trowscolumns& ss);

// True when any of the n x k cells is missing (row by row).
bool tablehasmissing(const TarrayDD& x, std::int32_t n, std::int32_t k);

// The refusal of a selection for the no-replication and intraclass windows:
// "At least 2 rows and 2 columns required", "Missing values not supported",
// or empty when it is accepted.
QString rowscolumnsrefusal(const Tmyarray& a);

// The two-way table without replication: F = MS / MSE for rows and columns,
// p = incbeta(dfE/2, df/2, dfE / (dfE + df F)) (Zar, Biostatistical Analysis,
// 12.1). Needs an error (not rowscolumnsnoerror). F and p come from the
// split's unit; the sums and mean squares are in the data's unit.
struct Tnoreptable {
  Trowscolumns ss;
  std::int32_t dfrows = 0, dfcols = 0, dferror = 0;
  double msrows = 0, mscols = 0, mserror = 0;
  double frows = 0, fcols = 0, prows = 0, pcols = 0;
};
Tnoreptable noreptable(const Trowscolumns& ss);

// One intraclass correlation with its 95 % limits.
struct Ticc {
  double value = 0, lower = 0, upper = 0;
};

// The six intraclass correlations of Shrout and Fleiss (1979, Psychological
// Bulletin 86, 420-428) for n cases (rows) and k raters (columns): models 1
// (one-way random), 2 (two-way random) and 3 (two-way mixed), each for a
// single rating and for the mean of the k raters, with F-based 95 % limits
// (model 2 with Satterthwaite's approximate df v). Needs an error (not
// rowscolumnsnoerror). The coefficients and F come from the split's unit;
// the sums and mean squares are in the data's unit.
struct Tintraclass {
  Trowscolumns ss;
  double sswithin = 0, mswithin = 0;
  double msrows = 0, mscols = 0, mserror = 0;
  double frows = 0, fcols = 0;
  double model2df = 0;  // v of the model 2 limits
  Ticc icc11, icc1k, icc21, icc2k, icc31, icc3k;
  // The power of the split's unit in each field (numerics/dataunit.h).
  template <class F>
  static constexpr void unitfields(F&& field) {
    using T = Tintraclass;
    field(&T::ss, 1), field(&T::sswithin, 2), field(&T::mswithin, 2), field(&T::msrows, 2), field(&T::mscols, 2);
    field(&T::mserror, 2), field(&T::frows, 0), field(&T::fcols, 0), field(&T::model2df, 0), field(&T::icc11, 0);
    field(&T::icc1k, 0), field(&T::icc21, 0), field(&T::icc2k, 0), field(&T::icc31, 0), field(&T::icc3k, 0);
  }
};
Tintraclass intraclass(const Trowscolumns& ss);

}  // namespace vemra
