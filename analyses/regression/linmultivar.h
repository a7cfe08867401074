#pragma once
// Multivariate linear regression: each dependent column (data columns 2..N)
// on the common independent x (column 1) by ordinary least squares, with r
// and its p per dependent, the overall R^2 and MSE, and the MANOVA of all
// regressions together (Wilks' lambda, Rao's F with one hypothesis degree of
// freedom): the numbers of the "Multivariate linear regression" window, whose
// texts and tables linmultivartexts.h writes.

#include <QString>
#include <QStringList>

#include <numerics/records.h>

#include "wilks.h"

namespace vemra {

// "At least 3 rows and 2 columns required" when fewer than 3 rows have a
// known x or fewer than 2 columns are selected; nocommonrowrefusal of x when
// a dependent has no value in a row with a known x (its fit would rest on its
// mean alone); empty otherwise.
QString multivarrefusal(const Tmyarray& arr);

struct Tmultivarresult {
  // "Zero variance on X" when x has no spread: nothing else is found.
  QString refusal;
  // The MANOVA's own message ("Zero variance on a dependent variable, can not
  // run MANOVA", "Need two more cases than variables for MANOVA"), shown
  // once the regressions are found; empty when there is none.
  QStringList warnings;
  std::int32_t M = 0, N = 0, n = 0;  // rows, columns, rows with a known x
  // The selection with each dependent's missing cells replaced by the mean
  // of its known cells over all M rows; x keeps its missing cells.
  TarrayDD arr;
  // Per dependent j = 1..N-1 (data column j + 1).
  TarrayD slopes, intercepts, errslopes, errintercepts, rs, ps;
  double r2 = 0, mse = 0;
  double df1 = 0, df2 = 0;
  Twilks manova;  // state failed also when the MANOVA could not be run
};

// The fits of arr (after multivarrefusal accepted it).
Tmultivarresult multivarregression(const Tmyarray& arr);

}  // namespace vemra
