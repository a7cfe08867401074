#include "unisummary.h"

#include <algorithm>
#include <cmath>

#include <numerics/bootpositions.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/random.h>
#include <numerics/roundingties.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// The statistics that are recomputed on every resample and jackknife sample.
enum Tseries : int {
  seriesMean,
  seriesStdev,
  seriesVariance,
  seriesMedian,
  seriesP25,
  seriesP75,
  seriesSkewness,
  seriesKurtosis,
  seriesGeomean,
  seriesHarmmean,
  seriesCoeffvar,
  seriescount,
};
using Tseriesvalues = std::array<double, seriescount>;

// The rows with limits and the series behind each. "Sum" and "Std. error"
// have point values of their own but take their limits from the mean (times
// n) and the variance (as sqrt(variance / n)).
struct Tlimitrow {
  int row;
  int series;
};
constexpr Tlimitrow limitrows[] = {
    {uniSum, seriesMean},         {uniMean, seriesMean},         {uniStderr, seriesVariance},
    {uniVariance, seriesVariance}, {uniStdev, seriesStdev},       {uniMedian, seriesMedian},
    {uniP25, seriesP25},          {uniP75, seriesP75},           {uniSkewness, seriesSkewness},
    {uniKurtosis, seriesKurtosis}, {uniGeomean, seriesGeomean},   {uniHarmmean, seriesHarmmean},
    {uniCoeffvar, seriesCoeffvar},
};

// 100 s / mean; undefined (missingvalue) at mean 0.
double coeffvar(double sd, double mean) { return mean == 0.0 ? missingvalue : 100.0 * sd / mean; }

// The median of the ascending y[1..n], n >= 1: the value vecmedian gives,
// without its copy and selection.
double sortedmedian(const TarrayD& y) {
  const std::ptrdiff_t n = y.length() - 1;
  return n % 2 == 1 ? y[(n + 1) / 2] : (y[n / 2] + y[n / 2 + 1]) / 2.0;
}

// The series statistics of the ascending y[1..n], n >= 1.
Tseriesvalues seriesvalues(const TarrayD& y) {
  Tseriesvalues s;
  s[seriesMean] = vecmean(y);
  // The standard deviation of values near 1E-300 holds where their variance
  // underflows to 0: it is taken from the scaled squares, not from the
  // variance.
  const Tvecspread spread = vecspread(y);
  s[seriesVariance] = spread.variance;
  s[seriesStdev] = spread.stdev;
  s[seriesMedian] = sortedmedian(y);
  s[seriesP25] = vecpercentile(y, 0.25);
  s[seriesP75] = vecpercentile(y, 0.75);
  s[seriesSkewness] = vecskewness(y);
  s[seriesKurtosis] = veckurtosis(y);
  s[seriesGeomean] = vecgeomean(y);
  s[seriesHarmmean] = vecharmmean(y);
  s[seriesCoeffvar] = coeffvar(s[seriesStdev], s[seriesMean]);
  return s;
}

// The values of a column that are not missing, in ascending order, as
// x[1..n]. Values equal within rounding (0.3 beside 0.1 + 0.2) are one
// value (joinroundingties), as identical values are: without spread, skew
// or a mode of their own, in the sample and in every resample.
TarrayD sortedvalues(const Tcolumn& column) {
  TarrayD x(column.nall + 1);
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= column.nall; ++k)
    if (!ismissing(column.vec[k])) x[++n] = column.vec[k];
  x.setlength(n + 1);
  heapsort(n, x);
  joinroundingties(x, n);
  return x;
}

// The statistics of the ascending x[1..n], n >= 1. The mean (sum / n) and the
// statistics after it are those of the series.
void pointstatistics(const TarrayD& x, Tunisample& s) {
  const Tseriesvalues series = seriesvalues(x);
  for (const Tlimitrow& row : limitrows) s.value[row.row] = series[row.series];
  s.value[uniMin] = x[1];
  s.value[uniMax] = x[s.n];
  s.value[uniSum] = vecsum(x);
  s.value[uniStderr] = series[seriesStdev] / std::sqrt(static_cast<double>(s.n));
  s.value[uniMode] = vec_mode(x);
}

// The BCa acceleration of every series from the n jackknife samples of the
// ascending x[1..n], n >= 2 (each leaves one value out and stays sorted); an
// undefined jackknife value leaves the acceleration undefined.
Tseriesvalues jackknifeaccelerations(const TarrayD& x) {
  const std::ptrdiff_t n = x.length() - 1;
  std::array<TarrayD, seriescount> theta;
  for (TarrayD& t : theta) t.setlength(n + 1);
  TarrayD y(n);
  for (std::ptrdiff_t j = 1; j <= n; ++j) {
    std::ptrdiff_t k = 0;
    for (std::ptrdiff_t i = 1; i <= n; ++i)
      if (i != j) y[++k] = x[i];
    const Tseriesvalues s = seriesvalues(y);
    for (int series = 0; series < seriescount; ++series) theta[series][j] = s[series];
  }
  Tseriesvalues a;
  for (int series = 0; series < seriescount; ++series) {
    const TarrayD& t = theta[series];
    const bool defined = std::none_of(t.begin() + 1, t.end(), [](double v) { return ismissing(v); });
    a[series] = defined ? bcavalue(t) : missingvalue;
  }
  return a;
}

// The bootstrap of one run: the replicate arrays, allocated once and reused
// for every sample, and the order statistics of the simple and percentile
// limits.
class Tbootstrap {
 public:
  Tbootstrap(const Tunisummaryoptions& options, const Tprogress& progress)
      : type_(options.type), b_(std::max(options.replicates, 0)), progress_(progress) {
    for (TarrayD& r : replicates_) r.setlength(b_ + 1);
  }

  // Draws the replicates of the ascending x[1..n] and sets the sample's limits.
  void limits(const TarrayD& x, Tunisample& s) {
    const Tseriesvalues accel =
        type_ == Tboottype::bca && s.n >= 2 ? jackknifeaccelerations(x) : Tseriesvalues{};
    resample(x);
    for (TarrayD& r : replicates_) heapsort(b_, r);
    s.lower.fill(missingvalue);
    s.upper.fill(missingvalue);
    s.lower[uniN] = s.upper[uniN] = s.n;
    if (!positions_.exist()) return;
    for (const Tlimitrow& row : limitrows) {
      if (ismissing(s.value[row.row])) continue;
      if (type_ == Tboottype::bca && s.n < 2) {
        s.lower[row.row] = s.upper[row.row] = s.value[row.row];
        continue;
      }
      const TarrayD& r = replicates_[row.series];
      switch (type_) {
        case Tboottype::simple:
          s.lower[row.row] = mirrored(row.row, r[positions_.upper], s);
          s.upper[row.row] = mirrored(row.row, r[positions_.lower], s);
          break;
        case Tboottype::percentile:
          s.lower[row.row] = ofreplicate(row.row, r[positions_.lower], s.n);
          s.upper[row.row] = ofreplicate(row.row, r[positions_.upper], s.n);
          break;
        case Tboottype::bca:
          bcalimits(row, r, accel[row.series], s);
          break;
      }
    }
  }

 private:
  // Replicate r of every series from a resample with replacement of x[1..n]:
  // position i takes x[trunc(n u_i) + 1], u_1..u_n the next uniform draws.
  // The resample is sorted by counting how often each position was drawn:
  // x is ascending, so laying out x[k] as often as k was drawn, k = 1..n, gives
  // the values of the sorted resample in linear time.
  void resample(const TarrayD& x) {
    const std::int32_t n = static_cast<std::int32_t>(x.length() - 1);
    TarrayD y(n + 1), u(n + 1);
    TarrayI drawn(n + 1);
    for (std::int32_t r = 1; r <= b_; ++r) {
      if (r % 1000 == 0 && progress_) progress_(static_cast<int>(truncate(100.0 * (r - 1) / b_)));
      randomuniforms(n, u);
      std::fill(drawn.begin(), drawn.end(), 0);
      for (std::int32_t i = 1; i <= n; ++i) ++drawn[truncate(n * u[i]) + 1];
      std::int32_t i = 0;
      for (std::int32_t k = 1; k <= n; ++k)
        for (std::int32_t c = 0; c < drawn[k]; ++c) y[++i] = x[k];
      const Tseriesvalues s = seriesvalues(y);
      for (int series = 0; series < seriescount; ++series) replicates_[series][r] = s[series];
    }
  }

  // What a limit shows of replicate value v of the row's series.
  static double ofreplicate(int row, double v, std::int32_t n) {
    if (ismissing(v)) return missingvalue;
    if (row == uniSum) return n * v;
    if (row == uniStderr) return std::sqrt(v / n);
    return v;
  }

  // The simple limit: replicate value v mirrored about the point value. A
  // replicate equal to the point value in exact arithmetic (a percentile
  // drawn from the same values) mirrors to 0, not to their rounding.
  static double mirrored(int row, double v, const Tunisample& s) {
    if (ismissing(v)) return missingvalue;
    if (row == uniSum) return differencewithoutresidue(2.0 * s.value[uniSum], s.n * v);
    if (row == uniStderr)
      return std::sqrt(std::max(0.0, differencewithoutresidue(2.0 * s.value[uniVariance], v)) / s.n);
    return differencewithoutresidue(2.0 * s.value[row], v);
  }

  // BCa: the bias z0 from the share of replicates below the series' point
  // value (at or below it for the median), then the order statistics at
  // Phi(z0 + (z0 -+ 1.959964) / (1 - a (z0 -+ 1.959964))).
  void bcalimits(const Tlimitrow& row, const TarrayD& r, double a, Tunisample& s) const {
    if (ismissing(a) || !std::isfinite(a)) return;
    const int centrerow = row.row == uniSum ? uniMean : row.row == uniStderr ? uniVariance : row.row;
    const double centre = s.value[centrerow];
    std::int32_t below = 0;
    for (std::int32_t k = 1; k <= b_; ++k)
      if (row.row == uniMedian ? r[k] <= centre : r[k] < centre) ++below;
    double z0 = 0.0;
    invnorm2(below / (b_ + 1.0), z0);
    const std::int64_t lower = bcaindex(z0, -1.959964, a), upper = bcaindex(z0, 1.959964, a);
    if (lower < 1 || upper < 1) return;
    s.lower[row.row] = ofreplicate(row.row, r[lower], s.n);
    s.upper[row.row] = ofreplicate(row.row, r[upper], s.n);
  }

  // trunc((B + 1) Phi(z0 + (z0 + z) / (1 - a (z0 + z)))) within 1..B; 0 when
  // the probability is not a number.
  std::int64_t bcaindex(double z0, double z, double a) const {
    const double alpha = normtail(z0 + (z0 + z) / (1.0 - a * (z0 + z)), false);
    if (!(alpha >= 0.0 && alpha <= 1.0)) return 0;
    return std::clamp<std::int64_t>(truncate((b_ + 1.0) * alpha), 1, b_);
  }

  Tboottype type_;
  std::int32_t b_;
  const Tprogress& progress_;
  std::array<TarrayD, seriescount> replicates_;
  Tbootpositions positions_ = bootpositions(b_);
};

// The power of the data's unit in a row's value: 2 for the variance, 0 for
// the count and the measures of shape and relative spread, 1 for the rest.
int unitpower(int row) {
  switch (row) {
    case uniVariance: return 2;
    case uniN:
    case uniSkewness:
    case uniKurtosis:
    case uniCoeffvar: return 0;
    default: return 1;
  }
}

// The values and limits of a sample summarised in the unit of a power of
// two, read in the data's unit (divided by the unit once per power, so that
// its square never overflows).
void intodataunit(Tunisample& s, double unit) {
  for (int row = uniN; row <= unirowcount; ++row)
    for (auto* v : {&s.value, &s.lower, &s.upper})
      if (!ismissing((*v)[row]))
        for (int k = 0; k < unitpower(row); ++k) (*v)[row] /= unit;
}

}  // namespace

const std::array<const char*, unirowcount>& unirowcaptions() {
  static const std::array<const char*, unirowcount> captions = {
      "N",          "Min",        "Max",        "Sum",        "Mean",     "Std. error",
      "Variance",   "Stand. dev", "Median",     "25 prcntil", "75 prcntil", "Mode",
      "Skewness",   "Kurtosis",   "Geom. mean", "Harm. mean", "Coeff. var"};
  return captions;
}

bool unirowhaslimits(int row) { return row != uniMin && row != uniMax && row != uniMode; }

Tunisummary unisummary(const Tcolumns& columns, const Tunisummaryoptions& options, const Tprogress& progress) {
  Tunisummary result;
  result.bootstrap = options.bootstrap;
  std::unique_ptr<Tbootstrap> bootstrap;
  if (options.bootstrap) bootstrap = std::make_unique<Tbootstrap>(options, progress);
  for (const TcolumnP& column : columns.columnlist) {
    Tunisample& s = result.samples.emplace_back();
    s.name = column->name;
    const TarrayD x = sortedvalues(*column);
    s.n = static_cast<std::int32_t>(x.length() - 1);
    s.value[uniN] = s.lower[uniN] = s.upper[uniN] = s.n;
    if (s.n == 0) continue;
    // Values beyond 2^-64 .. 2^64 are summarised in their power-of-two unit
    // (exact), where the variances of values near 1E-298, and the standard
    // error's limits drawn from them, do not underflow to 0, and read back.
    const double unit = ordinaryunitscale(x, s.n);
    const TarrayD inunit = unit == 1.0 ? x : scaledpresent(x, s.n, unit);
    pointstatistics(inunit, s);
    if (bootstrap) bootstrap->limits(inunit, s);
    if (unit != 1.0) intodataunit(s, unit);
  }
  return result;
}

double vec_mode(const TarrayD& x) {
  const std::ptrdiff_t n = x.length() - 1;
  std::ptrdiff_t best = 1, run = 1, end = 1;
  for (std::ptrdiff_t i = 2; i <= n; ++i) {
    run = x[i] == x[i - 1] ? run + 1 : 1;
    if (run > best) {
      best = run;
      end = i;
    }
  }
  if (best == 1) return missingvalue;
  std::ptrdiff_t later = 0;
  run = 0;
  for (std::ptrdiff_t i = end + 1; i <= n; ++i) {
    run = i > end + 1 && x[i] == x[i - 1] ? run + 1 : 1;
    later = std::max(later, run);
  }
  return later == best ? missingvalue : x[end];
}

double bcavalue(const TarrayD& theta) {
  const std::ptrdiff_t n = theta.length() - 1;
  // Values equal within rounding have no skew, although their rounded mean
  // leaves deviations whose cubes over the squares' power read 1/(6 sqrt n).
  if (equalwithinrounding(theta, static_cast<std::int32_t>(n))) return 0.0;
  double sum = 0.0;
  for (std::ptrdiff_t j = 1; j <= n; ++j) sum += theta[j];
  const double mean = sum / static_cast<double>(n);
  // The ratio has no unit: the deviations are taken in the power of two
  // that brings the largest near 1 (exact), where their squares and cubes
  // neither underflow nor overflow.
  double largest = 0.0;
  for (std::ptrdiff_t j = 1; j <= n; ++j) largest = std::max(largest, std::fabs(mean - theta[j]));
  const double unit = unitscalefor(largest);
  double s2 = 0.0, s3 = 0.0;
  for (std::ptrdiff_t j = 1; j <= n; ++j) {
    const double d = (mean - theta[j]) * unit;
    s2 += d * d;
    s3 += d * d * d;
  }
  return s3 / (6.0 * std::pow(s2, 1.5));
}

}  // namespace vemra
