#pragma once
// Redundancy analysis (Legendre & Legendre 2012, Numerical Ecology, 3rd ed.,
// section 11.1) of the response variables (columns M + 1..numcolumns of the
// selection) on the explanatory variables (columns 1..M): the centred
// responses Y are regressed on the centred explanatory matrix X, B =
// (X'X)^-1 X'Y, Yhat = XB; the fitted values and the residuals are decomposed
// by singular value decomposition into canonical and residual axes with
// eigenvalues w^2 / (N - 1). The overall test is F = (R^2 / (M P)) / ((1 -
// R^2) / ((N - M - 1) P)) with a permutation p from 999 row-swap
// permutations of Y (constrained.h); an exact fit (SStot - SSfit within
// rounding of SStot) has R^2 1 and an infinite F, and eigenvalues within
// rounding of the total inertia are 0, with their sites' scores. Mystery
// rows (all explanatory cells missing, at the bottom) are placed from their
// responses. Matrices and vectors are used from index 1.
//
// A failure leaves its refusal in the result and the routine returns false;
// callers compute into a fresh result and keep their earlier one.
// Constant or collinear explanatory columns, or too few rows for them, leave
// X'X singular, also where rounding gives it a pivot other than 0: "Error in
// Gauss - ill conditioned matrix" (crossproductinvert, linsolve.h).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

struct Trdaresult {
  QString refusal;           // why the run failed; empty after success
  QStringList warnings;      // none so far; the triplot tab shows those of every window alike
  std::int32_t M = 0, P = 0, N = 0, Nmyst = 0;
  std::int32_t numaxes = 0;  // min(P, M, N - 1)
  std::int32_t numnon = 0;   // min(P, N - 1)
  TarrayDD X, Y, Ymyst;      // imputed and centred (Ymyst by the means of Y)
  TarrayD d, dnon;           // 1..P canonical and residual eigenvalues, decreasing
  TarrayDD U, Unon;          // P x P eigenvectors in the columns
  TarrayDD F, Z, Fnon, Fmyst;  // site, fitted site, residual and mystery scores
  TarrayDD Rxz;              // M x numaxes biplot correlations
  TarrayD corr;              // 1..numaxes: site scores with fitted site scores
  double sumeig = 0;         // all canonical and residual eigenvalues: the variance of Y
  double r2 = 0, r2adj = 0, Fstat = 0, p = 0;
  bool tested = false;       // false when N - M - 1 <= 0 or SStot = 0: R2adj, F and p are "N/A"
};

// The whole computation on the record with M explanatory columns and Nmyst
// mystery rows at the bottom, the test with `permutations` permutations
// included (999 in the window); progress gets the percentage every 100. The
// refusal is empty on success; the other fields are unspecified after one.
Trdaresult redundancyanalysis(const Tmyarray& data, std::int32_t M, std::int32_t Nmyst, std::int32_t permutations,
                              const std::function<void(int)>& progress, bool parallel = true);

// Scores as the triplot and the "Scores" table show them; type2 is "Scaling
// Type 2". Response variable i on canonical axis a: U (times sqrt d[a] with
// type 2); site i: F or, fitted, Z (divided by sqrt d[a] with type 2; i > N
// the mystery rows, from Fmyst); explanatory m: Rxz (times sqrt(d[a] /
// sumeig) with type 1). The residual axes likewise from Unon, Fnon and dnon.
double rdaresponsescore(const Trdaresult& r, std::int32_t i, std::int32_t a, bool type2);
double rdasitescore(const Trdaresult& r, std::int32_t i, std::int32_t a, bool type2, bool fitted);
double rdaexplanatoryscore(const Trdaresult& r, std::int32_t m, std::int32_t a, bool type2);
double rdaresidualresponse(const Trdaresult& r, std::int32_t i, std::int32_t k, bool type2);
double rdaresidualsite(const Trdaresult& r, std::int32_t i, std::int32_t k, bool type2);

}  // namespace vemra
