/*
 * Combines measurements that have standard deviations. measurements checks the selection and
 * copies it into arrays filled from index 1; weightedmean and combinedcurve need at least one row
 * in them, which an accepted result has. histogramarea gives an area that combinedcurve can take,
 * so that curve and bars share a scale.
 */
#include "combineerrors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/roundingzero.h>

namespace vemra {

Tmeasurements measurements(const Tmyarray& arr) {
  Tmeasurements m;
  const auto refused = [&m](const char* text) {
    // Rows copied so far are dropped, so a refused result has n = 0.
    m = Tmeasurements{};
    m.refusal = QString::fromLatin1(text);
    return m;
  };
  if (arr.numcolumns != 2) return refused("Two columns required");
  if (arr.numrows < 2) return refused("More than one value must be given");
  m.name = arr.colnames.value(0);
  m.values = TarrayD(arr.numrows + 1);
  m.stdevs = TarrayD(arr.numrows + 1);
  for (std::int32_t i = 1; i <= arr.numrows; ++i) {
    const double x = arr.arr[i][1], s = arr.arr[i][2];
    // Tested first, so a row without a value is skipped even if its deviation is 0 or negative.
    if (x == missingvalue || s == missingvalue) continue;
    if (!(s > 0)) return refused("Standard deviations must be positive");
    ++m.n;
    m.values[m.n] = x;
    m.stdevs[m.n] = s;
  }
  if (m.n == 0) return refused("No row has both a value and a standard deviation");
  m.values.setlength(m.n + 1);
  m.stdevs.setlength(m.n + 1);
  return m;
}

void weightedmean(const Tmeasurements& m, double& mean, double& standarderror) {
  // The weights (s_min / s_i)^2 relative to the smallest standard deviation's:
  // 1 / s^2 itself overflows for deviations near 1E-300 and underflows near
  // 1E160. The ratios cancel in the mean and leave s_min in the error.
  double smallest = m.stdevs[1];
  for (std::int32_t i = 2; i <= m.n; ++i) smallest = std::min(smallest, m.stdevs[i]);
  double weighted = 0, weights = 0;
  for (std::int32_t i = 1; i <= m.n; ++i) {
    const double r = smallest / m.stdevs[i];
    const double w = r * r;
    weighted += m.values[i] * w;
    weights += w;
  }
  // Values 10 and 14 with deviations 1 and 2 have weights 1 and 0.25: the mean is 13.5 / 1.25 =
  // 10.8, the error about 0.894.
  mean = weighted / weights;
  standarderror = smallest / std::sqrt(weights);
}

double histogramarea(const TarrayD& values, std::int32_t n, std::int32_t bins, double start, double end) {
  if (!(end > start) || rangewithinrounding(start, end) || bins < 1) return 0;
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (values[i] >= start && values[i] <= end) ++count;
  // 20 values within 0 to 10 and 5 bins give 20 * 10 / 5 = 40.
  return count * (end - start) / bins;
}

void combinedcurve(const Tmeasurements& m, double area, double start, double end, TarrayD& x, TarrayD& y) {
  // A range of 0 to 10 becomes -1 to 11, in steps of 0.12.
  const double a = 1.1 * start - 0.1 * end, b = 1.1 * end - 0.1 * start;
  x = TarrayD(102);
  y = TarrayD(102);
  const double norm = 1 / std::sqrt(2 * std::numbers::pi);
  for (std::int32_t p = 1; p <= 101; ++p) {
    x[p] = a + (p - 1) * (b - a) / 100;
    double sum = 0;
    for (std::int32_t i = 1; i <= m.n; ++i) {
      const double z = (x[p] - m.values[i]) / m.stdevs[i];
      sum += std::exp(-z * z / 2) * norm / m.stdevs[i];
    }
    // Each normal curve has area 1, so their sum must be divided by n before scaling.
    y[p] = area * sum / m.n;
  }
}

}  // namespace vemra
