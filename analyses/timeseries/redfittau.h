#pragma once
// The persistence time tau of REDFIT's AR(1) red-noise model, estimated in
// the time domain on unevenly spaced data (Mudelsee 2002, TAUEST): on each
// half-overlapping segment the least-squares AR(1) coefficient over the
// uneven steps (the coefficient of a step of length d being a^d), the
// segment's lag-one correlation corrected for its small-sample bias, the
// mean over the segments turned into tau by the mean sampling interval.

#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

// The error flag and the warnings of one computation: ierr becomes 1 after
// a failed minimization; showerr is true until the first warning about rho or
// the minima of the computation has been given; warnings are the texts for
// the window to show, in order.
struct Tredfitflags {
  std::int32_t ierr = 0;
  bool showerr = true;
  QStringList warnings;
};

// sum_{i=2..n} (x_i - x_{i-1} sign(a) |a|^(t_i - t_{i-1}))^2, the least-squares
// criterion of the AR(1) coefficient a (sign(0) = 0).
double ls(double a, const TarrayD& t, const TarrayD& x, std::int32_t n);

// Minimizes ls over a inside the bracket (ax, bx, cx) by Brent's method
// (Numerical Recipes, brent; tolerance tol |a| + 1e-18, at most 100
// iterations). Returns the minimum, its abscissa in xmin. Without
// convergence: "brent: exceed maximum iterations" among the warnings,
// ierr = 1, xmin the best point found.
double brent(double ax, double bx, double cx, double tol, double& xmin, const TarrayD& xfunc, const TarrayD& yfunc,
             std::int32_t nfunc, Tredfitflags& flags);

// rho = sum_{i=2..n} x_i x_{i-1} / sum_{i=2..n} x_i^2.
double rhoest(std::int32_t n, const TarrayD& x);

// Mean and variance of data[1..m], m = length - 1: ave = sum / m, vvar =
// (sum d^2 - (sum d)^2 / m) / (m - 1) with d = data - ave.
void avevar(const TarrayD& data, double& ave, double& vvar);

// The AR(1) coefficient amin of a scaled segment: ls minimized from the
// brackets (-2, 1/e, 2), (1/e, (1/e + 1)/2, 2) and (-2, (1/e - 1)/2, 1/e)
// (tolerance 3e-8); nmu = 1 when the three minima differ (by more than 1e-6
// from the first and from 1/e). After a failed minimization: "Error in MINLS
// (call to brent)" among the warnings.
void minls(std::int32_t n, const TarrayD& t, const TarrayD& x, double& amin, std::int32_t& nmu, Tredfitflags& flags);

// The persistence of one segment t, x[1..m] (values detrended): the time
// reversed, the values scaled to unit variance, the times scaled by
// -ln(rho) / dt (rho the lag-one estimate, replaced by 0.05 when <= 0 and by
// 0.95 when > 1, with a warning); tau = -1 / (scalt ln amin) and rhoavg =
// exp(-dt / tau). False when the segment gives no estimate: after a failed
// minimization ("Error in MNILS" among the warnings, always), with more than
// one minimum or with amin outside (0, 1) (a warning, as for rho). A warning
// about rho or the minima is given only while flags.showerr is set, which it
// then clears.
bool tauest(const TarrayD& t, const TarrayD& x, std::int32_t m, double& tau, double& rhoavg, Tredfitflags& flags);

// tau of the series t, x[1..np] over n50 segments: per segment (detrended,
// to 0 for values on a line within rounding, detrendwithoutresidue)
// the bias-corrected correlation (r (nseg - 1) + 1) / (nseg - 4), their mean
// c over the segments that gave an estimate, tau = -avgdt / ln c. False on
// a failed minimization (at once), with segments of 4 points or fewer, when
// no segment gave an estimate, or when c is outside (0, 1).
bool gettau(const TarrayD& t, const TarrayD& x, std::int32_t np, std::int32_t n50, double& tau, Tredfitflags& flags);

}  // namespace vemra
