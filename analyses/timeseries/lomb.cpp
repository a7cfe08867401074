#include "lomb.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/parallel.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

#include "linedetrend.h"

namespace vemra {

namespace {

constexpr double lombtwopi = 6.283185307179586;
// Frequencies per piece of parallel work.
constexpr std::int32_t lombchunk = 512;

void appendpair(TarrayD& x, TarrayD& y, std::int32_t& n, double xi, double yi) {
  ++n;
  x[n] = xi;
  y[n] = yi;
}

// The sums of one frequency over all points, with the point's cosine c and
// sine s; advances c and s to the next frequency. Returns the power before
// division by the variance. Where every sine about tau is 0 in exact
// arithmetic (whole-number times at f = 0.5), the sinusoid is the cosine
// alone: its sine term, a ratio of rounding residues, counts 0. tau makes
// the sum of squared cosines at least half the points', so only the sines'
// can vanish. A sum of the values' products that is rounding of 0 counts 0.
double lombpower(const std::vector<double>& wpr, const std::vector<double>& wpi, std::vector<double>& c,
                 std::vector<double>& s, const TarrayD& y, double ave) {
  const std::size_t n = c.size();
  double sumsh = 0, sumc = 0;
  for (std::size_t j = 0; j < n; ++j) {
    sumsh += s[j] * c[j];
    sumc += (c[j] - s[j]) * (c[j] + s[j]);
  }
  const double wtau = 0.5 * std::atan2(2.0 * sumsh, sumc);
  const double cw = std::cos(wtau), sw = std::sin(wtau);
  double scc = 0, sss = 0, scy = 0, ssy = 0, scymagnitude = 0, ssymagnitude = 0;
  const double* yv = y.data() + 1;
  for (std::size_t j = 0; j < n; ++j) {
    const double cc = c[j] * cw + s[j] * sw;
    const double ss = s[j] * cw - c[j] * sw;
    const double yy = yv[j] - ave;
    scc += cc * cc;
    sss += ss * ss;
    scy += yy * cc;
    ssy += yy * ss;
    scymagnitude += std::fabs(yy * cc);
    ssymagnitude += std::fabs(yy * ss);
    const double cold = c[j];
    c[j] = c[j] * wpr[j] - s[j] * wpi[j] + c[j];
    s[j] = s[j] * wpr[j] + cold * wpi[j] + s[j];
  }
  // Values that cancel at this frequency in exact arithmetic (repeated
  // times) leave sums of rounding against their terms' size: no power.
  scy = withoutresidue(scy, scymagnitude);
  ssy = withoutresidue(ssy, ssymagnitude);
  const double sineterm = zerowithinrounding(sss, scc + sss) ? 0.0 : ssy * ssy / sss;
  return 0.5 * (scy * scy / scc + sineterm);
}

}  // namespace

QString loadtimeseries(const Tcolumns& columns, TarrayD& x, TarrayD& y, std::int32_t& n) {
  if (columns.numcolumns == 0) return QStringLiteral("No data selected");
  if (columns.numcolumns > 2) return QStringLiteral("One or two columns must be selected");
  const Tcolumn& first = *columns.columnlist[0];
  TarrayD xs(first.nall + 1), ys(first.nall + 1);
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= first.nall; ++i) {
    if (ismissing(first.vec[i])) continue;
    if (columns.numcolumns == 1) {
      appendpair(xs, ys, count, i, first.vec[i]);
    } else if (const double v = columns.columnlist[1]->vec[i]; !ismissing(v)) {
      appendpair(xs, ys, count, first.vec[i], v);
    }
  }
  if (count < 2) return QStringLiteral("More than one value pair must be given");
  xs.setlength(count + 1);
  ys.setlength(count + 1);
  x = std::move(xs);
  y = std::move(ys);
  n = count;
  return {};
}

QString prepareperiodseries(TarrayD& x, TarrayD& y, std::int32_t n) {
  const double size = largestpresent(y, n);
  const double mean = vecmean(y);
  for (std::int32_t i = 1; i <= n; ++i) y[i] -= mean;
  heapsort2(n, x, y);
  if (rangewithinrounding(x[1], x[n])) return QStringLiteral("The times must not all be equal");
  // Of values on a line (a constant, two pairs, an evenly rising column) the
  // line leaves rounding, and the powers, ratios to it, would be noise.
  if (detrendwithoutresidue(x, y, n, size)) return QStringLiteral("Zero variance after removing the linear trend");
  return {};
}

Tlomb period(const TarrayD& x, const TarrayD& y, std::int32_t n, double ofac, double hifac,
             const std::function<void(int)>& progress) {
  Tlomb r;
  r.nout = static_cast<std::int32_t>(truncate(0.5 * ofac * hifac * n));
  r.px.setlength(r.nout + 1);
  r.py.setlength(r.nout + 1);
  // The values scaled near 1: the powers are ratios to their variance and
  // keep their bits, while squares of values near 1E-300 would underflow.
  TarrayD ys(n + 1);
  const double scale = unitscale(y, n);
  for (std::int32_t j = 1; j <= n; ++j) ys[j] = y[j] * scale;
  const double ave = vecmean(ys);
  const double var = vecvariance(ys);
  double xmin = x[1], xmax = x[1];
  for (std::int32_t j = 2; j <= n; ++j) {
    xmin = std::min(xmin, x[j]);
    xmax = std::max(xmax, x[j]);
  }
  const double span = xmax - xmin, xmid = 0.5 * (xmax + xmin);
  const double step = 1.0 / (span * ofac);
  const double fhi = hifac * 0.5 * n / span;
  double f = step;
  for (std::int32_t i = 1; i <= r.nout; ++i) {
    r.px[i] = f;
    f += step;
  }
  std::vector<double> wpr(n), wpi(n);
  for (std::int32_t j = 0; j < n; ++j) {
    const double arg = lombtwopi * (x[j + 1] - xmid) * step;
    const double h = std::sin(0.5 * arg);
    wpr[j] = -2.0 * h * h;
    wpi[j] = std::sin(arg);
  }
  std::atomic<std::int32_t> done{0};
  const std::int64_t chunks = (r.nout + lombchunk - 1) / lombchunk;
  parallelfor(0, chunks - 1, [&](std::int64_t k) {
    const std::int32_t first = static_cast<std::int32_t>(k * lombchunk) + 1;
    const std::int32_t last = std::min<std::int32_t>(first + lombchunk - 1, r.nout);
    std::vector<double> c(n), s(n);
    for (std::int32_t j = 0; j < n; ++j) {
      const double arg = lombtwopi * (x[j + 1] - xmid) * r.px[first];
      c[j] = std::cos(arg);
      s[j] = std::sin(arg);
    }
    for (std::int32_t i = first; i <= last; ++i) {
      r.py[i] = lombpower(wpr, wpi, c, s, ys, ave) / var;
      const std::int32_t count = ++done;
      if (progress && count % 100 == 0) progress(static_cast<int>(100LL * count / r.nout));
    }
  });
  double pmax = 0;
  for (std::int32_t i = 1; i <= r.nout; ++i)
    if (r.py[i] >= pmax && r.px[i] <= 0.49 * fhi) {
      r.jmax = i;
      pmax = r.py[i];
    }
  const double expy = std::exp(-pmax);
  const double effm = 2.0 * r.nout / ofac;
  r.prob = effm * expy;
  if (r.prob > 0.01) r.prob = 1.0 - std::pow(1.0 - expy, effm);
  if (r.jmax == 0) r.prob = std::nan("");
  r.sig001 = std::log(effm) - std::log(0.01);
  r.sig005 = -std::log(1.0 - std::exp(std::log(0.95) / effm));
  return r;
}

}  // namespace vemra
