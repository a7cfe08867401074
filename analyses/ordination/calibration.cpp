/*
 * Holds the steps the calibration methods have in common: dividing the selection into modern and
 * downcore rows, extracting and checking the taxa, measuring the error and running repeated fits.
 * The split comes first, since its count of modern rows is what the total checks and the
 * leave-one-out runs work on. Leave-one-out hands its fits to calibrationruns, which spreads them
 * over blocks and reports progress between these.
 */
#include "calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

namespace vemra {

Tcalibrationsplit splitcalibration(const Tmyarray& data, bool downcorerequired) {
  Tcalibrationsplit s;
  const std::int32_t rows = data.numrows;
  while (s.nmod < rows && !ismissing(data.arr[s.nmod + 1][1])) ++s.nmod;
  if (s.nmod == 0) {
    s.refusal = QStringLiteral("No modern samples specified");
    return s;
  }
  if (s.nmod == rows) {
    s.nodowncore = true;
    if (downcorerequired) s.refusal = QStringLiteral("No downcore samples specified");
    return s;
  }
  while (s.nmod + s.npal < rows && ismissing(data.arr[s.nmod + s.npal + 1][1])) ++s.npal;
  // Both counts stop at the first change of kind, so rows left over mean a modern row after a
  // downcore one. Column 1 of 5, ?, 7 gives nmod = 1 and npal = 1, which is less than 3 rows.
  if (s.nmod + s.npal < rows) s.refusal = QStringLiteral("Modern and downcore samples must be in contiguous rows");
  return s;
}

TarrayDD calibrationtaxa(const Tmyarray& data, std::int32_t first, std::int32_t count) {
  const std::int32_t ntax = data.numcolumns - 1;
  TarrayDD y(count + 1, ntax + 1);
  for (std::int32_t i = 1; i <= count; ++i)
    for (std::int32_t k = 1; k <= ntax; ++k) {
      // Taxon k sits in data column k + 1, after the environmental variable.
      const double v = data.arr[first + i - 1][k + 1];
      y[i][k] = ismissing(v) ? 0.0 : v;
    }
  return y;
}

QString calibrationtotalrefusal(const Tmyarray& data, std::int32_t nmod) {
  const TarrayDD y = calibrationtaxa(data, 1, nmod);
  const std::int32_t ntax = data.numcolumns - 1;
  // Abundances weigh the optima: a negative one would weigh against them.
  const TarrayDD all = calibrationtaxa(data, 1, data.numrows);
  for (std::int32_t i = 1; i <= data.numrows; ++i)
    for (std::int32_t k = 1; k <= ntax; ++k)
      if (all[i][k] < 0) return QStringLiteral("Negative values not supported");
  // With negative values already refused, a total of 0 can only mean that every cell is 0;
  // otherwise +2 and -2 would pass for an empty row.
  for (std::int32_t i = 1; i <= nmod; ++i) {
    double total = 0;
    for (std::int32_t k = 1; k <= ntax; ++k) total += y[i][k];
    if (total == 0) return QStringLiteral("Row ") + data.rownames.value(i - 1) + QStringLiteral(" has zero total");
  }
  for (std::int32_t k = 1; k <= ntax; ++k) {
    double total = 0;
    for (std::int32_t i = 1; i <= nmod; ++i) total += y[i][k];
    // The names count from 0 with the environmental variable at 0, so taxon k has name k.
    if (total == 0) return QStringLiteral("Column ") + data.colnames.value(k) + QStringLiteral(" has zero total");
  }
  return {};
}

double calibrationrms(const TarrayD& observed, const TarrayD& estimated, std::int32_t n) {
  double largest = 0, magnitude = 0;
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (ismissing(observed[i]) || ismissing(estimated[i])) continue;
    largest = std::max(largest, std::fabs(observed[i] - estimated[i]));
    magnitude = std::max(magnitude, std::fabs(observed[i]));
    ++count;
  }
  if (count == 0) return std::numeric_limits<double>::quiet_NaN();
  // A largest difference of 0 or infinity is already the answer, and dividing by it below would
  // give NaN.
  if (!(largest > 0) || !std::isfinite(largest)) return largest;
  // The differences relative to the largest, so that their squares neither
  // overflow nor underflow for values near 1e140 or 1e-300.
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (ismissing(observed[i]) || ismissing(estimated[i])) continue;
    // Differences 3 and 4 become 0.75 and 1. Their mean square is 0.78125, and its root times 4 is
    // 3.54, the same as the root of 12.5.
    const double d = (observed[i] - estimated[i]) / largest;
    sum += d * d;
  }
  return withoutresidue(largest * std::sqrt(sum / count), magnitude);
}

void calibrationruns(std::int32_t count, const std::function<void(std::int32_t)>& run,
                     const std::function<void(int)>& progress, bool parallel) {
  // The serial run keeps blocks of 8 so that progress is still reported along the way. The max
  // covers a thread count of 0.
  const std::int32_t block =
      parallel ? std::max(1, 8 * static_cast<std::int32_t>(std::thread::hardware_concurrency())) : 8;
  for (std::int32_t first = 1; first <= count; first += block) {
    const std::int32_t last = std::min(count, first + block - 1);
    parallelfor(first, last, [&run](std::int64_t k) { run(static_cast<std::int32_t>(k)); }, parallel);
    if (progress) progress(static_cast<int>(100LL * last / count));
  }
}

TarrayD calibrationleaveoneout(
    std::int32_t nmod, const std::function<double(const std::vector<std::int32_t>& rows, std::int32_t k)>& estimate,
    const std::function<void(int)>& progress, bool parallel) {
  TarrayD values(nmod + 1);
  calibrationruns(
      nmod,
      [&](std::int32_t k) {
        std::vector<std::int32_t> rows;
        rows.reserve(nmod - 1);
        for (std::int32_t i = 1; i <= nmod; ++i)
          if (i != k) rows.push_back(i);
        // Each run writes only its own element, so the parallel runs need no lock.
        values[k] = estimate(rows, k);
      },
      progress, parallel);
  return values;
}

}  // namespace vemra
