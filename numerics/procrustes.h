#pragma once
// Procrustes superimposition of landmark configurations in two and three
// dimensions. A set of M specimens of N landmarks is a matrix
// x[1..M][1..d*N] (d = 2 or 3): row i is specimen i, landmark k in columns
// d(k - 1) + 1 .. d k as (x, y) or (x, y, z). Every routine works in place on
// such a matrix; ||X||^2 is the sum of the squares of a specimen's
// coordinates, <X, Y> the sum of the products of corresponding coordinates.
//
//   Tprocrustes p = procrustes(x, {.dims = 2, .majoraxis = false});
//   if (p.status == Tprocrustesstatus::ok) use(p.coords, p.sizes);

#include <QString>
#include <QStringList>

#include <cstdint>

#include "arrays.h"

namespace vemra {

enum class Tprocrustesstatus {
  ok,
  toofew,         // fewer than 2 specimens or fewer than 4 columns
  wrongcolumns,   // the columns are not a multiple of the dimension
  missingvalues,  // a coordinate is the missing value
  zerosize,       // the landmarks of specimen badrow all coincide
  svdfailed,      // a decomposition did not converge
  zerovariance,   // 3D: a specimen's coordinates do not vary
  noeigenvector,  // 3D: the rescaling's power iteration found no direction
  nonfinite,      // the fit ran into values that are not finite numbers
};

// The message of a status; for zerosize it ends in " row " and the caller
// adds the specimen's name. Empty for ok.
QString procrustesmessage(Tprocrustesstatus status);

struct Tprocrustesfit {
  Tprocrustesstatus status = Tprocrustesstatus::ok;
  int passes = 0;  // 2D: passes of the iteration; 3D: rotation sweeps over all outer rounds
  int outer = 0;   // 3D: rounds of sweeps and rescaling
};

// Centres every specimen on its centroid and divides it by its centroid
// size, sizes[i] := sqrt(||X_i||^2) after centring (sizes is resized to
// M + 1; the squares taken in a power-of-two unit where they hold, so that
// specimens near 1E-300 keep their size). Returns the first specimen whose
// centroid size is 0 (all its landmarks coincide, within rounding of their
// coordinates: sizes[i] is then 0), which is left centred and unscaled; 0
// when none is.
std::int32_t procrustesprepare(TarrayDD& x, std::int32_t M, std::int32_t N, int d, TarrayD& sizes);

// Generalised least-squares superimposition of centred configurations of
// unit size in the plane (Rohlf and Slice 1990, Syst. Zool. 39). The fitting
// rotation of X onto Y is R = V D U' from the singular value decomposition
// Y'X = U W V' (svd), D = I; without mirroring, when det R < 0 the column of
// V of the smaller singular value is negated, so that R is the best proper
// rotation. Then:
//   1. every X_i, i >= 2, is fitted onto X_1;
//   2. Y := mean of the X_i, S0 := ||Y||^2 (kept), beta_i := 1;
//   3. passes: X_i := beta_i times its fit onto Y (Y fixed during the
//      sweep); Y := mean, S := ||Y||^2; rho_i := sqrt(<X_i, Y> / (||X_i||^2 S)),
//      X_i := rho_i X_i; Y := sum rho_i X_i / sum rho_i, S := ||Y||^2;
//      beta_i := beta_i rho_i; while M |S - S0| > 1e-5 and fewer than 1000
//      passes have run (the test compares with S0 of step 2, so a fit that
//      does not keep S at S0 runs all 1000 passes).
// The fits of one sweep run in parallel with parallel = true, with the same
// results as on one thread. Stops at the first decomposition that fails
// (svdfailed) or at a misfit that is not a finite number (nonfinite).
Tprocrustesfit RohlfSliceLs2D(TarrayDD& x, std::int32_t M, std::int32_t N, bool mirror, bool parallel = true);

// Generalised Procrustes superimposition in space (Gower 1975,
// Psychometrika 40; Ten Berge 1977, Psychometrika 42), mirroring allowed, on
// centred configurations of unit size. Rounds of:
//   - rotation sweeps: each X_t in turn is rotated by R = V U' onto the mean
//     Z of the other specimens as they stand (A = Z'X_t / (|X_t| |Z|) =
//     U W V'), until the misfit SS (the sum of the squared distances between
//     corresponding landmarks over all pairs of specimens) drops by less than
//     0.01 from one sweep to the next, or rises;
//   - rescaling: with v the first eigenvector of the correlation matrix of
//     the specimens (power iteration from v_i = sqrt(1/M), until v moves by
//     less than 0.01 or after 100 steps) and T = sum ||X_i||^2, each X_i is
//     multiplied by sqrt(T / ||X_i||^2) v_i;
// until SS drops by less than 0.01 from one round to the next. The mean of
// the others is kept as a running total, SS is taken as
// M sum ||X_t||^2 - ||sum X_t||^2 (O(M N) per sweep), and the correlation
// matrix enters the power iteration as E E' (E the standardised specimens),
// so that no M x M matrix is formed. Stops with svdfailed, zerovariance,
// noeigenvector (a product C v of length 0) or nonfinite (an SS that is not
// finite).
Tprocrustesfit procrustes3d(TarrayDD& x, std::int32_t M, std::int32_t N);

// "Rotate to major axis": all M N landmarks as one point set, rotated about
// the origin onto its principal axes (pcarotate2d), or centred and projected
// onto them (pcarotate3d). False when their rotations did not converge (the
// last estimates used).
bool procrustesmajoraxis(TarrayDD& x, std::int32_t M, std::int32_t N, int d);
// "Keep size": each specimen multiplied by sizes[i] / sqrt(||X_i||^2).
void procrustesrestoresize(TarrayDD& x, std::int32_t M, std::int32_t N, int d, const TarrayD& sizes);

struct Tprocrustesoptions {
  int dims = 2;            // 2 or 3
  bool majoraxis = true;   // "Rotate to major axis"
  bool keepsize = false;   // "Keep size (only translate+rotate)"
  bool mirror = true;      // "Allow mirroring" (2D; 3D always mirrors)
  bool parallel = true;    // 2D: the fits of a sweep on all cores
};

struct Tprocrustes {
  Tprocrustesstatus status = Tprocrustesstatus::ok;
  std::int32_t badrow = 0;  // zerosize: the specimen
  TarrayDD coords;          // [1..M][1..dims N] the superimposed specimens
  TarrayD sizes;            // [1..M] centroid sizes before the fit
  Tprocrustesfit fit;
  QStringList warnings;     // in the order they arose; the coordinates stand
};

// The whole superimposition of the specimens x[1..M][1..C]: the checks
// (toofew, wrongcolumns, missingvalues, zerosize), the preparation, the fit
// of the dimension, the options in the order major axis, keep size, and a
// last check that every coordinate is finite.
Tprocrustes procrustes(const TarrayDD& x, const Tprocrustesoptions& options);

}  // namespace vemra
