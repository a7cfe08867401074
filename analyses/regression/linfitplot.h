#pragma once
// The two graphs of the linear fit window: the data of every pair with its
// fitted line, the optional 95 % bands and the predictions; and the
// residuals of one pair as a scatter plot or a histogram.

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "linfitcompute.h"

namespace vemra {

struct Tlinfitplotoptions {
  bool confidence = false;   // "95% regression" (least squares only)
  bool bootstrap = false;    // "95% bootstrap"
  bool forecast = false;     // "95% forecast" (least squares only)
  bool labels = false;       // row names beside the points
  bool predictions = false;  // the prediction rows of the first pair with their intervals
};

// Adds the objects of the data plot to an emptied graph and fits the
// viewport. One pair: each row's symbol, name and colour, the line in red;
// several: dots and line in the pair's palette colour, with a legend. Bands
// by addband at 11 points (21 for the bootstrap), in blue, green and brown
// when drawn as lines. Under "Log-log" present values above 0 are drawn as
// their logarithms, the others as they are. A pair not fitted has no line
// and no bands.
void linfitplot(grcontext& g, const Tcolumns& columns, const Tlinfitrun& run, const Tlinfitplotoptions& o);

struct Tlinfitresidualoptions {
  bool histogram = false;  // else a scatter plot against x
  bool normal = false, kernel = false;  // curves over the histogram
  bool labels = false;                  // row names beside the scatter's points
};

// The residual plot of pair k (from 1) into an emptied graph: residuals
// y - (a + b x) against x with the rows' symbols, or their histogram in
// histbins bins from the smallest to the largest; then the zero line across
// the visible x range. False, with nothing drawn, for a pair not fitted:
// it has no residuals.
bool linfitresidualplot(grcontext& g, const Tcolumns& columns, const Tlinfitrun& run, std::int32_t k,
                        const Tlinfitresidualoptions& o);

}  // namespace vemra
