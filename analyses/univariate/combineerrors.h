#pragma once
// Combination of measurements of one quantity, each with its standard
// deviation: the inverse-variance weighted mean and its standard error, and
// the sum of their normal curves to draw over their histogram.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The measurements: the rows where both value and standard deviation are
// present, in row order, from index 1.
struct Tmeasurements {
  QString refusal;          // why the selection was refused; empty when accepted
  QStringList warnings;     // none: a refusal is the only box
  QString name;             // the values' column name
  std::int32_t n = 0;
  TarrayD values, stdevs;   // [1..n]
};

// The measurements of the selection, or the refusal: "Two columns required",
// "More than one value must be given" (fewer than two rows), "Standard
// deviations must be positive", "No row has both a value and a standard
// deviation".
Tmeasurements measurements(const Tmyarray& arr);

// Weighted mean = sum (x_i / s_i^2) / sum (1 / s_i^2), standard error =
// sqrt(1 / sum (1 / s_i^2)) (inverse-variance weighting; Taylor, An
// Introduction to Error Analysis, ch. 7). The weights are taken relative to
// the smallest s_i, so that deviations near 1E-300 or 1E160 combine as any.
void weightedmean(const Tmeasurements& m, double& mean, double& standarderror);

// The histogram's area: the count of values in start..end (the end in the last
// bin) times the bin width (end - start) / bins; 0 where start and end are
// equal within rounding (rangewithinrounding), as the histogram has no bars.
double histogramarea(const TarrayD& values, std::int32_t n, std::int32_t bins, double start, double end);

// The summed normal curve scaled to the area A at the 101 points
// x_m = a + (m - 1)(b - a)/100 of the range start..end widened by 10 % each
// side: y = A / n sum_i phi((x - mu_i) / s_i) / s_i.
void combinedcurve(const Tmeasurements& m, double area, double start, double end, TarrayD& x, TarrayD& y);

}  // namespace vemra
