#pragma once
// The data of the "Smoothing spline" window and its spline: the roles of the
// selected columns (x, y, standard errors of y, x values to interpolate, x
// bounds or errors, errors of y for the bootstrap), the complete pairs with
// their ties merged, and the spline fitted to them with its values at the
// data and at the interpolation points.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

#include "smoothspline.h"

namespace vemra {

struct Tsplinepoints {
  std::int32_t ncols = 0;    // selected columns
  std::int32_t npoints = 0;  // complete pairs
  // [1..npoints] in sheet order: x, y, the standard error of y (column 3;
  // its mean where the cell is missing; 0.1 sd(y) without the column), the
  // bounds or error of x (columns 5 and 6; x where missing) and the error of
  // y for the bootstrap and the error bars (column 7; 0 where missing).
  TarrayD x, y, dy, dx1, dx2, dy2;
  TarrayI rows;              // [1..npoints] the value number of each pair
  std::int32_t ninterp = 0;  // the present values of column 4, in order
  TarrayD interpx;           // [1..ninterp]
  Tsplinedata red;           // the pairs sorted by x with ties merged, in their units

  bool xerrors() const { return ncols >= 6; }
  // The error of y scattered by the bootstrap and drawn as error bars.
  double yerror(std::int32_t i) const { return ncols >= 7 ? dy2[i] : dy[i]; }
};

// Reads the selected columns, lined up row by row, into p, or gives the
// refusal, in this order: "At least two columns must be selected";
// "Need additional column with x upper boundaries" (exactly five columns);
// "At least 2 value pairs must be given"; "All x values are identical" (x
// equal within rounding, equalwithinrounding); "Standard errors must be
// positive" (a dy <= 0). Empty when accepted.
QString splinepoints(const Tcolumns& columns, Tsplinepoints& p);

// The reduced points d, given in the data's units, times the powers of two
// xunit (x) and yunit (y and dy), which become d's units.
void putinunits(Tsplinedata& d, double xunit, double yunit);

// The spline of the reduced pairs, with S = f^2 npointsred, and its values.
struct Tsplinecurve {
  double factor = 1;  // the smoothing factor f
  TarrayDD a;         // smooth's coefficients over red.x, red.n - 1 intervals, in red's units
  TarrayD expy;       // [1..npoints] the spline at each pair's x
  TarrayD residual;   // [1..npoints] y - expy; 0 within rounding of the largest |y|
  TarrayD interpy;    // [1..ninterp] the spline at the interpolation points
  TarrayD diff;       // [1..ninterp - 1] interpy[k + 1] - interpy[k]
};

// False when smooth's parameter search stalls (curve then unset).
bool splinecurve(const Tsplinepoints& p, double factor, Tsplinecurve& curve);

// The fitted spline at t; ilo is the interval hint of a sweep (1 at its start).
double splinevalue(const Tsplinepoints& p, const Tsplinecurve& curve, double t, std::int32_t& ilo);

}  // namespace vemra
