#pragma once
// Landmark regression on one independent variable, shared by the 2D and 3D
// landmark regression windows: every coordinate (columns 2..N of the
// selection, in landmark order) regressed on x (column 1) by least squares,
// with the overall R², the mean squared error and a multivariate test of the
// whole regression (Wilks' lambda with its F approximation), and the shape
// predicted at the middle of the x range.

#include <QString>
#include <QStringList>

#include <functional>

#include <numerics/arrays.h>

namespace vemra {

struct Tlandmarkregression {
  int M = 0;  // rows
  int N = 0;  // columns: 1 + the number of coordinates q
  // Per coordinate j = 1..q: slope b, intercept a, their standard errors, r and its two-sided p.
  TarrayD slopes, intercepts, errslopes, errintercepts, rs, ps;
  double R2 = 0, MSE = 0;
  // The multivariate test: each of Wilks' lambda, F and p is missingvalue
  // where the test stopped before it. A constant coordinate or too few cases
  // stop it before the lambda with a warning; a decomposition that meets a
  // row of zeros, or det T = 0, stops it there silently; F <= 0 leaves the
  // lambda without F and p. An error matrix singular within rounding
  // (coordinates with a constant sum) has the lambda 0 and no F and p.
  double wilks = missingvalue, F = missingvalue, df2 = 0, p = missingvalue;
  int df1 = 0;
  double minsco = 0, maxsco = 0;  // smallest and largest x
  double score = 0;               // the middle of the x range
  TarrayD meanshape;              // [1..q] a_j + score b_j
  QString refusal;                // why there is no regression; empty after success
  QStringList warnings;           // why the multivariate test could not run, when it says
  // The shape predicted at x: a_j + x b_j, j = 1..q.
  TarrayD predicted(double x) const;
};

inline constexpr const char* zerovarianceXtext = "Zero variance on X";
inline constexpr const char* zerovariancedependenttext = "Zero variance on a dependent variable, can not run MANOVA";
inline constexpr const char* toofewmanovatext = "Need two more cases than variables for MANOVA";

// Regresses columns 2..N of arr (rows 1..M, no missing cells) on column 1.
// Per coordinate: r = cov(x, y) / (s_x s_y) clamped to -1..1 (0 for a
// constant y), t = r sqrt(df / ((1 - r + 1e-15)(1 + r + 1e-15))) with
// df = M - 2, p = I_{df/(df + t²)}(df/2, 1/2); a, b and their errors by
// linefit. With the predictions ŷ: H = Σ (ŷ - ȳ)(ŷ - ȳ)', E = Σ (y - ŷ)(y - ŷ)',
// T = E + H; R² = tr H / (tr E + tr H), MSE = tr E / (q (M - 2)); Wilks'
// lambda det E / det T by LU decomposition, Rao's F with df1 = q and
// df2 = M - N, p = I_{df2/(df2 + df1 F)}(df2/2, df1/2) (Rencher, Methods of
// Multivariate Analysis, 6.1). `step` runs once per coordinate (the window's
// run checks there for "Stop"). The refusal "Zero variance on X" when x is
// constant. A column is constant when its standard deviation is 0 or within
// rounding of its largest |value|; a constant y gives r 0 and refuses the
// MANOVA.
Tlandmarkregression landmarkregression(const TarrayDD& arr, int M, int N, const std::function<void()>& step = {});

// The score box of the deformation: range two x ranges either side of the
// middle, and its step by v = 4 (max x - min x) held in single precision
// (500 above 10000 down to 0.001 at 0.05 or below).
struct Tlandregscorerange {
  double minimum = 0, maximum = 0, step = 0.001;
};
Tlandregscorerange landmarkscorerange(const Tlandmarkregression& r);

}  // namespace vemra
