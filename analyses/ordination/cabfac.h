#pragma once
// CABFAC Q-mode factor analysis with a quadratic transfer function (Imbrie &
// Kipp 1971): samples scaled to unit length, eigen step of the taxa
// cross-product matrix, varimax rotation of the first factors, and a
// second-order regression of an environmental variable on the rotated sample
// loadings. One model routine serves the window, the cross-validation folds
// and the reader of a saved transfer function. No widgets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

#include "numerics/arrays.h"

namespace vemra {

// Eigenvalues below this end the retained list.
inline constexpr double cabfaceigenfloor = 0.0001;
inline constexpr std::int32_t cabfacmaxretained = 10;

// The eigen step: abund (M x N, from index 1) scaled row by row to unit
// length, lambda[1..N] descending with their eigenvectors in the columns of
// Fpca, eigtotal their sum, eigensretain the leading eigenvalues >= 0.0001
// (at most 10).
struct Tcabfaceigen {
  std::int32_t M = 0, N = 0;
  TarrayDD abund, Fpca;
  TarrayD lambda;
  double eigtotal = 0;
  std::int32_t eigensretain = 0;
};

// The rotated model for factorsn factors: T the varimax rotation, USS the
// rotated eigenvectors (N x f), A = USS sqrt(N), F the rotated sample
// loadings (M x f); with a regression, b[1..K] and the fitted Yhatct[1..M].
struct Tcabfacmodel {
  std::int32_t factorsn = 0;
  TarrayDD T, USS, A, F;
  TarrayD b, Yhatct;
  bool regressed = false;
};

// The first row of a[1..M] that the analysis cannot take, as the refusal
// "Row <name> contains missing values - please remove" (a missing value in
// columns 1..lastcol) or "Row <name> has sum zero - please remove" (all of
// columns firstcol..lastcol zero, no unit length); empty when every row is
// fine. Names are rownames[r - 1].
QString cabfacrowrefusal(const TarrayDD& a, std::int32_t M, std::int32_t firstcol, std::int32_t lastcol,
                         const QStringList& rownames);

// Unit rows: each row of abund[1..M][1..N] divided by the square root of its
// sum of squares (a zero row must have been refused before).
void cabfacunitrows(TarrayDD& abund, std::int32_t M, std::int32_t N);

// Eigen step on already unit-length rows: C = abund' abund, symeigen, sorted
// descending. The refusal "Eigenanalysis did not converge" when it did not
// converge, else an empty text.
QString cabfaceigenstep(Tcabfaceigen& e);

// Number of leading eigenvalues >= 0.0001, at most min(N, 10).
std::int32_t cabfacretained(const TarrayD& lambda, std::int32_t N);

// Number of regression coefficients for f factors: f (f + 3) / 2 + 1.
constexpr std::int32_t cabfacK(std::int32_t f) { return f * (f + 3) / 2 + 1; }

// The K - 1 terms of one sample with loadings F[1..f], into terms[1..K-1]:
// squares F1^2..Ff^2, cross products FiFj (i < j, i major), linear F1..Ff.
void cabfacterms(const double* Frow, std::int32_t f, double* terms);

// Rotation: L = abund Fpca[, 1..E], varimax on its first f columns gives T;
// USS = Fpca[, 1..f] T, A = USS sqrt(N), F = abund USS. Requires
// 2 <= f <= eigensretain.
void cabfacrotate(const Tcabfaceigen& e, std::int32_t f, Tcabfacmodel& m);

// Least-squares fit of env[1..M] on the design [1, terms] through the inverse
// of X'X (gaussinvert): b and Yhatct; when X'X cannot be inverted, its
// refusal (gaussfailuretext, numerics/numfailures.h) with m.regressed cleared
// (b and Yhatct emptied), else an empty text. Two designs are singular in
// exact arithmetic and refused before inverting with "Error in Gauss -
// singular matrix": fewer than K samples, and as many factors as taxa (the
// squared loadings of a unit row then sum to 1, the intercept column).
QString cabfacregress(Tcabfacmodel& m, const TarrayD& env, std::int32_t M);

// Predicted value of a sample with rotated loadings Frow[1..f] under b.
double cabfacpredict(const TarrayD& b, const double* Frow, std::int32_t f);

// The estimate for a new sample row[1..N] of raw abundances (not all zero):
// scaled to unit length, its loadings on the rotated eigenvectors
// USS[1..N][1..f], and cabfacpredict under b.
double cabfacestimate(const TarrayDD& USS, const TarrayD& b, std::int32_t f, const double* row, std::int32_t N);

// A coefficient as the transfer-function file writes it: 23 characters, sign
// place, d.dddddddddddddd, "E", exponent sign and four digits, rounded to 15
// significant digits; zero as " 0.00000000000000E+0000".
std::string cabfaccoefficienttext(double v);

}  // namespace vemra

