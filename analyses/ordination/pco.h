#pragma once
// Principal coordinates analysis (Gower 1966): the distances between the
// rows raised to an exponent c, A = -d^c / 2 double-centred, and its
// eigenvalues and eigenvectors. As R's cmdscale(d^(c/2), eig = TRUE): its
// eig are these eigenvalues and its points divided by sqrt(eig) these unit
// eigenvectors, up to sign.

#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tpcoresult {
  // "Degenerate input matrix for eigenanalysis - aborting" (identical rows):
  // no result; empty otherwise.
  QString refusal;
  QStringList warnings;       // "Jacobi did not converge": its estimates are kept
  std::int32_t M = 0, N = 0;  // rows (points) and data columns
  TarrayDD carr;              // [1..M][1..M] the distances
  // The distances are analysed times the power of two that brings the
  // largest into [0.5, 1), whose c-th power is the unit 2^unitexponent: d
  // and S are the eigenvalues times that unit, so that the floors of 1e-30
  // and 1e-6 on them compare with the distances' own size and those of
  // distances near 1E-300 do not underflow to 0. The unit itself may lie
  // beyond the range of numbers (2^1980 for distances near 1E-298 and
  // c = 2), so only its exponent is kept.
  std::int32_t unitexponent = 0;
  TarrayD d;                  // [1..M] eigenvalues times the unit, descending; 0 where within rounding of 0
  // [1..M][1..M] unit eigenvectors in the columns of d; 0 where within
  // rounding of 0; signed by the components' rule (signconvention, pca.h)
  TarrayDD v;
  double S = 0;               // sum of |d_k|
  std::int32_t K = 0;         // axes in the summary: min(M, N)
  std::int32_t axes = 0;      // axes offered: 1..K up to the first with d_k < 1e-30 (in the unit)
};

// The exponent of an item of the "Transformation exponent" list ("c=1",
// "c=2", "c=4", "c=6").
double pcoexponent(std::int32_t position);

// The analysis of the distances carr between M rows of N data columns with
// exponent c. Jacobi up to 500 rows, Householder-QL beyond. When all
// eigenvalues are 0 (identical rows) S is 0: no result and no message.
Tpcoresult principalcoordinates(const TarrayDD& carr, std::int32_t M, std::int32_t N, double c);

// Eigenvalue k in the distances' own unit, d_k / 2^unitexponent (0 where
// that underflows).
double pcoeigenvalue(const Tpcoresult& r, std::int32_t k);
// The score of row i on axis k: v[i][k], or with the eigenvalue scale
// v[i][k] sqrt(d_k / 2^unitexponent), 0 for d_k < 1e-6 (in the unit).
double pcoscore(const Tpcoresult& r, std::int32_t i, std::int32_t k, bool eigenvaluescale);
// v[i][k] sqrt(d_k / 2^unitexponent), the scatter's coordinate with the
// eigenvalue scale.
double pcoscaledcoordinate(const Tpcoresult& r, std::int32_t i, std::int32_t k);

// "Coord 1", "Coord 2", ... for the axes offered.
QStringList pcoaxisnames(const Tpcoresult& r);

}  // namespace vemra
