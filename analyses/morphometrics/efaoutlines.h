#pragma once
// Normalised elliptic Fourier coefficients of closed outlines (Kuhl and
// Giardina 1982, through numerics/efa.h), one outline per row of a selection
// read as x1 y1 x2 y2 ...: the harmonics of the polygon through the points,
// the constant terms measured from the mean of the points, normalised for
// size always and, on request, for rotation and starting point together.
// Shared by the elliptic Fourier coefficient, PCA and allometric component
// windows.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// One outline's coefficients a, b, c, d [1..nharm] after normalisation, the
// size (the semi-major axis of the first harmonic's ellipse, in data units,
// before normalisation) and the normalised constant terms A0, C0.
struct Tefaoutline {
  TarrayD a, b, c, d;
  double size = 0, A0 = 0, C0 = 0;
};

// The coefficients of the outline in row `specimen` of xy (x of point p in
// column 2p - 1, y in column 2p, p = 1..npic) with nharm harmonics. False,
// without a message and with `out` undefined, when two consecutive points
// (the last and the first counting as consecutive) coincide: one point
// (samepoint, landmarks.h), or an edge whose length comes out 0 as
// efacoeffs finds it.
bool computefourier(const TarrayDD& xy, std::int32_t specimen, std::int32_t npic, std::int32_t nharm, bool rotinv,
                    Tefaoutline& out);

// The coefficients of every outline of a selection.
struct Tefacoefficients {
  std::int32_t M = 0, nharm = 0;
  TarrayDD coeffs;  // [1..M][1..4 nharm]: a_i, b_i, c_i, d_i of harmonic i in columns 4i - 3 .. 4i
  TarrayD size;     // [1..M]
  double ea0 = 0, ec0 = 0;  // the constant terms of the last outline
  std::int32_t failedrow = 0;  // the first outline with coinciding consecutive points (0: none)
  QString refusal;             // "Consecutive points identical - can not compute" with a failed row
};

// computefourier for rows 1..M of xy, npic points each. The rows run in
// blocks of `block` on all cores, each written to its own row, so the numbers
// are those of the loop in row order; after each block `check` runs (when
// set). At the first block holding a failed outline the run stops with
// failedrow its first such row and the refusal. True when every outline
// succeeded.
bool efaoutlines(const TarrayDD& xy, std::int32_t M, std::int32_t npic, std::int32_t nharm, bool rotinv,
                 Tefacoefficients& out, std::int32_t block = 100, const std::function<void()>& check = {},
                 bool parallel = true);

// The m points x, y [1..m] (efareconstruct, at the phases (i - 1) 2 pi / m)
// of the outline of the first nharm harmonics of the coefficients
// coeffs[1..4 nharm] (a1 b1 c1 d1 a2 ...) and the constant terms A0, C0.
void efaoutlinepoints(const double* coeffs, std::int32_t nharm, double A0, double C0, std::int32_t m, TarrayD& x,
                      TarrayD& y);

// The refusal of a selection of outlines, or an empty text: fewer than 20
// columns, an odd number of columns, fewer than minrows rows ("At least two
// rows required"), a missing cell.
QString efarefusal(const Tmyarray& selection, std::int32_t minrows = 1);

// The headers "cosx i", "sinx i", "cosy i", "siny i" of harmonics 1..nharm.
QStringList efacoefficientnames(std::int32_t nharm);

}  // namespace vemra
