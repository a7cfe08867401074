#pragma once
// Summary statistics of samples: seventeen descriptive statistics of each
// sample and, on request, 95 % bootstrap limits of each by the simple (basic),
// percentile or bias-corrected and accelerated (BCa) method (Efron and
// Tibshirani 1993, An Introduction to the Bootstrap, chapters 13 and 14).
// The limits pick single order statistics of the sorted replicates; they do
// not interpolate between them.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The rows of the table, in order.
enum Tunirow : int {
  uniN = 1,
  uniMin,
  uniMax,
  uniSum,
  uniMean,
  uniStderr,
  uniVariance,
  uniStdev,
  uniMedian,
  uniP25,
  uniP75,
  uniMode,
  uniSkewness,
  uniKurtosis,
  uniGeomean,
  uniHarmmean,
  uniCoeffvar,
};
inline constexpr int unirowcount = 17;

// "N", "Min", ... "Coeff. var": the row captions, entry i - 1 for row i.
const std::array<const char*, unirowcount>& unirowcaptions();

// Whether a row has bootstrap limits ("N" shows the sample size instead;
// "Min", "Max" and "Mode" have none).
bool unirowhaslimits(int row);

enum class Tboottype { simple, percentile, bca };

struct Tunisummaryoptions {
  bool bootstrap = false;
  Tboottype type = Tboottype::simple;
  std::int32_t replicates = 9999;
};

// One sample's results, indexed by row (element 0 unused). A value that does
// not exist is missingvalue: the mode when there is no single mode, the
// coefficient of variation of a sample with mean 0, and every limit when
// fewer than 39 replicates cannot give the 2.5 % and 97.5 % order statistics.
// A sample without values (n = 0) has no statistics at all.
struct Tunisample {
  QString name;
  std::int32_t n = 0;
  std::array<double, unirowcount + 1> value{};
  std::array<double, unirowcount + 1> lower{}, upper{};  // rows with limits, when bootstrapped
};

struct Tunisummary {
  bool bootstrap = false;
  std::vector<Tunisample> samples;
};

// Receives the progress of the bootstrap in percent every 1000 replicates.
using Tprogress = std::function<void(int percent)>;

// The statistics of every column of the record, in order, from its values
// that are not missing, values equal within rounding taken as one value
// (joinroundingties). With options.bootstrap, the limits too: each column
// draws replicates x n uniforms from the program's generator (randomuniform),
// in column order, so a fixed seed repeats the limits.
Tunisummary unisummary(const Tcolumns& columns, const Tunisummaryoptions& options,
                       const Tprogress& progress = {});

// The mode of the ascending x[1..n]: the value of the first longest run of
// equal values, or missingvalue when no value occurs twice or a later run is
// as long.
double vec_mode(const TarrayD& x);

// The BCa acceleration of the jackknife values theta[1..n]:
// a = sum (m - theta_j)^3 / (6 (sum (m - theta_j)^2)^1.5), m their mean;
// 0 when they are all equal within rounding (equalwithinrounding).
double bcavalue(const TarrayD& theta);

}  // namespace vemra
