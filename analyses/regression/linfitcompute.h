#pragma once
// The runs of the linear fit window: the pairs of the selected columns (one
// column against the position of its values, or columns 1-2, 3-4, ...), each
// fitted by oneregress, the prediction rows of the first pair and the
// comparison of slopes.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/records.h>

#include "linfit.h"
#include "slopecompare.h"

namespace vemra {

// A row of the first pair with x but no y (with one column: a missing value
// at its position): its prediction and the 95 % interval of a new
// observation, on the log scale under "Log-log". defined is false for x <= 0
// under "Log-log", or when the first pair was not fitted.
struct Tlinfitforecast {
  double x = 0.0;         // as in the sheet
  std::int32_t value = 0;  // the row's value number in the x column, from 1
  bool defined = false;
  double y = 0.0, lo = 0.0, hi = 0.0;
};

struct Tlinfitrun {
  Tlinfitoptions options;
  bool onecolumn = false;  // one column against position
  QStringList pairnames;   // "x-y", or the column's name
  std::vector<Tlinfit> fits;
  std::vector<Tlinfitforecast> forecasts;
  Tslopecomparison comparison;  // the tab "Compare regressions"
  // The fits' warnings and refusals in the order of the pairs: what the
  // window's one box of the run says.
  QStringList warnings;
  // The fits that succeeded, for the comparison of slopes.
  std::vector<const Tlinfit*> fitted() const;
};

// Why the selection cannot be fitted ("No data selected", "Need either one or
// an even number of columns"), or an empty text. The columns of each pair
// are read lined up row by row (lineuprows with width 2).
QString linfitrefusal(const Tcolumns& columns);

// The x column (2k - 1) and y column (2k) of pair k = 1..; with one column,
// that column twice.
const Tcolumn& linfitxcolumn(const Tcolumns& columns, std::int32_t k);
const Tcolumn& linfitycolumn(const Tcolumns& columns, std::int32_t k);

// Fits every pair of an accepted selection in order (a refused pair's texts
// gathered in warnings, the others still fitted), then the
// predictions of the first pair by predictioninterval and the comparison of
// the fitted pairs.
Tlinfitrun linfitcompute(const Tcolumns& columns, const Tlinfitoptions& options, const Tbootprogress& progress = {});

}  // namespace vemra
