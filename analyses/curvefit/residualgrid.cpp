/*
 * Writes a curve fit as a table of given values, fitted values and residuals, taking the curve and
 * the format of x and y as functions, so it depends on no particular model.
 */
#include "residualgrid.h"

#include <algorithm>
#include <cmath>

#include <numerics/numbertext.h>
#include <numerics/roundingzero.h>
#include <platform/grid.h>

namespace vemra {

void fillresidualgrid(Tgrid& g, const QStringList& headers, const Tcurvepairs& pairs,
                      const std::function<double(double)>& fitted, const std::function<QString(double)>& xytext,
                      QChar decimalseparator) {
  g.beginupdate();
  // Row 0 holds the headers, so pair i lands in row i without a shift; with no pairs only the
  // header row is left.
  g.setrowcount(pairs.n + 1);
  for (int c = 0; c < headers.size(); ++c) g.setcell(c, 0, headers[c]);
  for (std::int32_t i = 1; i <= pairs.n; ++i) {
    const double f = fitted(pairs.x[i]);
    g.setcell(0, i, xytext(pairs.x[i]));
    g.setcell(1, i, xytext(pairs.y[i]));
    g.setcell(2, i, generalfloattext(f, 6, 2, decimalseparator));
    // A point on the curve leaves a residual of the rounding of f: 0.
    const double residual = withoutresidue(pairs.y[i] - f, std::max(std::fabs(pairs.y[i]), std::fabs(f)));
    g.setcell(3, i, generalfloattext(residual, 6, 2, decimalseparator));
  }
  g.endupdate();
}

}  // namespace vemra
