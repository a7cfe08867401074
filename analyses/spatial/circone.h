#pragma once
// One-sample circular statistics of angles in degrees, as directions or as
// axes (an angle and the angle plus 180 degrees are the same axis), in the
// mathematical or the geographic convention (clockwise from north): the
// circular mean with a parametric and a bootstrapped 95 % interval, the von
// Mises concentration, Watson's U^2 test of fit to a von Mises distribution,
// and Rayleigh's, Rao's spacing and a chi-square test of uniformity
// (Mardia and Jupp 2000, Directional Statistics; Fisher 1993, Statistical
// Analysis of Circular Data; Zar 2010, Biostatistical Analysis, ch. 26-27).

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Tcirconeoptions {
  bool axial = false;       // "Axial (orientations)"
  bool geographic = false;  // "Geogr. convention"
  bool parallel = true;     // spread the bootstrap, Rao's simulation and Watson's sums over the cores
  // Called where the user interface may process pending events: after the
  // values are taken, every 1000 bootstrap replicates, after the conversion,
  // the chi-square test, Rao's test and Watson's test.
  std::function<void()> pump;
};

struct Tcircone {
  std::int32_t n = 0;
  TarrayD vec;      // [1..n] the values, converted to the mathematical convention and reduced
  TarrayD vecd;     // [1..2n] axes only: both ends of every axis
  TarrayI origrow;  // [1..n] the position of each value in the column
  double theta = 0;                     // mean direction, in the data's own convention
  double rbar = 0;                      // mean resultant length (of the doubled angles for axes)
  double conflow = 0, confhigh = 0;     // parametric 95 % interval
  double bconflow = 0, bconfhigh = 0;   // bootstrapped 95 % interval
  double kappa = 0;                     // concentration, corrected for n <= 15
  double watsonu2 = 0;
  QString watsonp;                      // the p range, as markup ("&lt;0.005", ...)
  double rayleighp = 0;
  double raou = 0, raop = 0, raomcp = 0;  // Rao's U, its table and Monte Carlo p
  std::int32_t chidf = 0;
  double chi2 = 0, chip = 0;
};

// The whole computation on a column's values ([1..nall], missing values
// skipped). Draws 5000 n uniforms from the program's seeded generator and
// 999 n from the runtime generator.
Tcircone circone(const TarrayD& values, std::int32_t nall, const Tcirconeoptions& options);

namespace circular {

// Floored remainder x - y floor(x / y), in [0, y) for positive y.
double fmod(double x, double y);
// The mean direction atan2(S, C) of angles in radians, in [0, 2 pi).
double meandirection(double s, double c);
// The 5000 bootstrapped deviations of the mean direction from `mean`
// (degrees), sorted ascending into out[1..5000]: each replicate draws n
// indices trunc(u n) + 1 with u from randomuniform, in replicate order; the
// deviation is brought into -180..180 (axes -90..90). pump runs every 1000
// replicates.
void meanbootstrap(const TarrayD& values, TarrayD& out, std::int32_t n, double mean, bool axial, bool parallel,
                   const std::function<void()>& pump);
// Rayleigh's p for the mean resultant length r of n angles, Z = n r^2:
// exp(-Z) (1 + (2Z - Z^2) / (4n) - (24Z - 132Z^2 + 76Z^3 - 9Z^4) / (288 n^2))
// (Greenwood and Durand 1955). For concentrated samples, where that series
// turns negative, rises again or comes back up to it, Zar's approximation
// exp(sqrt(1 + 4n + 4(n^2 - R^2)) - (1 + 2n)) with R = n r (Zar 2010, eq.
// 27.4) takes over where the two meet, so that p lies in (0, 1] and falls
// as r grows.
double rayleigh(double r, std::int32_t n);
// The integral from 0 to x of the von Mises density with mean mu and
// concentration kappa (radians), as a left Riemann sum of 1000 steps.
double vonmises_cdf(double x, double mu, double kappa);
// I1(kappa) / I0(kappa) = exp(lnI1 - lnI0).
double A(double kappa);
double fx(double x, double r, std::int32_t n);
// The root of fx in [a, b] by bisection (Numerical Recipes, rtbis): 0 when fx
// does not change sign between the ends; at most 100 halvings.
double rtbis(double a, double b, double acc, double r, std::int32_t n);
// Pearson's chi-square of observed against expected counts [1..nbins] with
// knstrn constraints: df = nbins - knstrn, p = Q(df/2, chi2/2). False (and no
// result) when an expected count is not positive.
bool chsone(const TarrayD& bins, const TarrayD& ebins, std::int32_t nbins, std::int32_t knstrn, double& df,
            double& chsq, double& prob);
// Rao's spacing statistic of angles in degrees sorted ascending [1..n]:
// 1/2 sum |T_i - 360/n| over the n spacings, the last one wrapping round.
double raospacing(const TarrayD& sorted, std::int32_t n);
// The tabulated p of Rao's U for n values (raotable, without interpolation
// outside 45..220).
double raotablep(double u, std::int32_t n);
// Watson's U^2 p range for the concentration kappa (watsontable).
QString watsonrange(double u2, double kappa);

}  // namespace circular

}  // namespace vemra
