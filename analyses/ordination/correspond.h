#pragma once
// Correspondence analysis of a table of non-negative values through the
// singular value decomposition of its standardised residuals
// S_ij = (x_ij / T - r_i c_j) / sqrt(r_i c_j) (Greenacre 1984, ch. 4). With
// d_k the singular values (descending) and U, V the singular vectors, the
// principal coordinates are F_ik = d_k U_ik / sqrt(r_i) for the rows and
// G_jk = d_k V_jk / sqrt(c_j) for the columns; the eigenvalue of axis k is
// d_k^2. As R: the singular values of S equal ca::ca's sv, and F, G its
// rowcoord, colcoord times sv.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>

namespace vemra {

struct Tcorrespondresult {
  QString refusal;            // why the table was refused or the analysis failed; empty on success
  QStringList warnings;       // none: a refusal is the only box
  std::int32_t M = 0, N = 0;  // rows and columns of the table
  std::int32_t it = 0;        // min(M, N); it - 1 axes are shown
  TarrayD r, c;               // [1..M], [1..N] row and column masses
  TarrayD Dalpha;             // [1..it] singular values, descending
  TarrayDD F;                 // [1..M][1..it] principal coordinates of the rows
  TarrayDD G;                 // [1..N][1..it] principal coordinates of the columns
  double inertia = 0;         // sum of d_k^2 over k = 1..it - 1
  std::int32_t axes = 0;      // axes offered: 1.. up to the first with d_k^2 < 1e-30
};

enum class Tcascaling { rowprincipal, columnprincipal, symmetric };

// The message that refuses the table x [1..M][1..N] before any computation
// ("At least 3 rows and 3 columns required", "Negative values not allowed for
// correspondence analysis", "Matrix is all zero", "Matrix contains all-zero
// rows", "Matrix contains all-zero columns"), or an empty text.
QString correspondrefusal(const TarrayDD& x, std::int32_t M, std::int32_t N);

// The analysis of the table. Its refusal is that of correspondrefusal for a
// table it cannot analyse, "SVD did not converge" when the decomposition
// fails, or "No axes: the rows (or columns) are proportional" when no
// non-trivial axis has inertia or none reaches 1e-30; the other fields are
// then unset.
Tcorrespondresult correspondence(const TarrayDD& x, std::int32_t M, std::int32_t N);

// Row i's and column j's score on axis k under a scaling: principal
// coordinates, or standard ones (divided by d_k), or divided by sqrt(d_k).
double carowscore(const Tcorrespondresult& r, std::int32_t i, std::int32_t k, Tcascaling s);
double cacolumnscore(const Tcorrespondresult& r, std::int32_t j, std::int32_t k, Tcascaling s);

// Absolute contribution r_i (F_ik / d_k)^2 of row i to axis k and relative
// contribution (squared cosine) F_ik^2 / sum_l F_il^2 over l = 1..it - 1;
// the column forms use c_j and G. 0 where the denominator is 0.
double carowctr(const Tcorrespondresult& r, std::int32_t i, std::int32_t k);
double carowcor(const Tcorrespondresult& r, std::int32_t i, std::int32_t k);
double cacolumnctr(const Tcorrespondresult& r, std::int32_t j, std::int32_t k);
double cacolumncor(const Tcorrespondresult& r, std::int32_t j, std::int32_t k);

// The relay plot's order and row positions from the axis-1 scores: order
// [1..N] the column numbers sorted by ascending column score (heapsort2);
// sampscore[1..M] each row's score spread linearly onto 1..100, then
// 101 - value when inverted, then log10 when logged.
struct Tcarelay {
  Tvector<std::int32_t> order;
  TarrayD sampscore;
};
Tcarelay carelay(const Tcorrespondresult& r, Tcascaling s, bool invert, bool logged);

}  // namespace vemra
