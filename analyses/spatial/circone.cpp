#include "circone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/angles.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/rootbisect.h>
#include <numerics/roundingzero.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

#include "circulartables.h"

namespace vemra {

namespace circular {

namespace {

constexpr double circdeg = 180.0 / std::numbers::pi;
constexpr std::int32_t bootreplicates = 5000;

// The largest block of replicates (a divisor of 1000, so that the events are
// processed after every thousandth) whose draws stay within about 4 million.
std::int32_t bootblock(std::int32_t n) {
  for (const std::int32_t b : {1000, 500, 250, 200, 125, 100, 50, 40, 25, 20, 10, 8, 5, 4, 2})
    if (static_cast<std::int64_t>(b) * n <= 4'000'000) return b;
  return 1;
}

void circonepump(const std::function<void()>& pump) {
  if (pump) pump();
}

}  // namespace

double fmod(double x, double y) { return x - y * std::floor(x / y); }

double meandirection(double s, double c) {
  double m = std::atan2(s, c);
  if (m < 0) m += 2 * std::numbers::pi;
  return m;
}

void meanbootstrap(const TarrayD& values, TarrayD& out, std::int32_t n, double mean, bool axial, bool parallel,
                   const std::function<void()>& pump) {
  const double factor = axial ? 2.0 : 1.0;
  const double half = axial ? 90.0 : 180.0;
  TarrayD cosv, sinv;
  cosv.setlength(n + 1);
  sinv.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    cosv[i] = std::cos(factor * values[i] / circdeg);
    sinv[i] = std::sin(factor * values[i] / circdeg);
  }
  out.setlength(bootreplicates + 1);
  const std::int32_t block = bootblock(n);
  TarrayD u;
  u.setlength(static_cast<std::ptrdiff_t>(block) * n + 1);
  for (std::int32_t first = 1; first <= bootreplicates; first += block) {
    randomuniforms(block * n, u);
    parallelfor(
        0, block - 1,
        [&](std::int64_t b) {
          double s = 0, c = 0;
          const std::int64_t base = b * n;
          for (std::int32_t j = 1; j <= n; ++j) {
            const std::int32_t k = static_cast<std::int32_t>(truncate(u[base + j] * n)) + 1;
            c += cosv[k];
            s += sinv[k];
          }
          double d = meandirection(s, c) * circdeg / factor - mean;
          while (d > half) d -= 2 * half;
          while (d < -half) d += 2 * half;
          out[first + b] = d;
        },
        parallel);
    if ((first + block - 1) % 1000 == 0) circonepump(pump);
  }
  heapsort(bootreplicates, out);
}

namespace {

// Greenwood and Durand's series for Z = n Rbar^2.
double rayleighseries(double z, double n) {
  return std::exp(-z) *
         (1 + (2 * z - z * z) / (4 * n) - (24 * z - 132 * z * z + 76 * z * z * z - 9 * z * z * z * z) / (288 * n * n));
}

// Zar's approximation with R^2 = n^2 Rbar^2 = n Z, valid up to Rbar = 1.
double rayleighconcentrated(double z, double n) {
  return std::exp(std::sqrt(std::max(0.0, 1 + 4 * n + 4 * (n * n - n * z))) - (1 + 2 * n));
}

// Where the series meets Zar's value between a and b (the series at or above
// it at one end, below it at the other): the end of the bracket at which the
// series is not below, narrowed by bisection.
double rayleighcrossing(double a, double b, double n) {
  const auto above = [n](double z) { return rayleighseries(z, n) >= rayleighconcentrated(z, n); };
  double good = above(a) ? a : b, bad = above(a) ? b : a;
  for (int i = 0; i < 60; ++i) {
    const double mid = (good + bad) / 2;
    (above(mid) ? good : bad) = mid;
  }
  return good;
}

// The Z up to which the series is used. Scanning Z upward in steps of 0.01,
// the series first lies above Zar's value, then below it. It is used until it
// comes back up to Zar's value (beyond, it overstates p more and more) or,
// when it first leaves (0, 1] or stops falling, until the last point at which
// it was not below Zar's value; up to Z = n when neither happens. Beyond that
// point Zar's value is used: p meets it there and falls with Z throughout.
double rayleighseriesend(double n) {
  constexpr double step = 0.01;
  const double top = std::min(n, 745.0);  // exp(-Z) underflows beyond
  double last = 0, previous = 1;           // the last Z with the series not below
  bool below = false;
  for (double z = step; z <= top; z += step) {
    const double s = rayleighseries(z, n);
    if (s <= 0 || s > 1 || s >= previous) return below ? rayleighcrossing(last, last + step, n) : last;
    const bool nowbelow = s < rayleighconcentrated(z, n);
    if (below && !nowbelow) return rayleighcrossing(z - step, z, n);
    if (!nowbelow) last = z;
    below = nowbelow;
    previous = s;
  }
  return n;
}

}  // namespace

double rayleigh(double r, std::int32_t n) {
  const double z = n * r * r;
  const double nn = n;
  return z <= rayleighseriesend(nn) ? rayleighseries(z, nn) : rayleighconcentrated(z, nn);
}

double vonmises_cdf(double x, double mu, double kappa) {
  const double lni0 = lnbesseli0(kappa);
  double sum = 0;
  for (int j = 0; j < 1000; ++j) sum += std::exp(kappa * std::cos(x * j / 1000.0 - mu) - lni0) / (2 * std::numbers::pi);
  return x / 1000.0 * sum;
}

double A(double kappa) { return std::exp(lnbesseli1(kappa) - lnbesseli0(kappa)); }

double fx(double x, double r, std::int32_t /*n*/) { return r - A(x); }

double rtbis(double a, double b, double acc, double r, std::int32_t n) {
  return rtbisect([=](double x) { return fx(x, r, n); }, a, b, acc);
}

bool chsone(const TarrayD& bins, const TarrayD& ebins, std::int32_t nbins, std::int32_t knstrn, double& df,
            double& chsq, double& prob) {
  df = nbins - knstrn;
  chsq = 0;
  for (std::int32_t j = 1; j <= nbins; ++j) {
    if (ebins[j] <= 0) return false;
    const double t = bins[j] - ebins[j];
    chsq += t * t / ebins[j];
  }
  prob = gammq(0.5 * df, 0.5 * chsq);
  return true;
}

double raospacing(const TarrayD& sorted, std::int32_t n) {
  const double lambda = 360.0 / n;
  double u = 0;
  for (std::int32_t i = 1; i < n; ++i) u += std::fabs(sorted[i + 1] - sorted[i] - lambda);
  u += std::fabs(360.0 - sorted[n] + sorted[1] - lambda);
  return 0.5 * u;
}

double raotablep(double u, std::int32_t n) {
  std::int32_t row = 1;
  while (row < raotablerows && raotable[row + 1][0] <= n) ++row;
  const auto& p = raotable[row];
  if (u < raotable[0][1]) return p[1];
  if (u >= raotable[0][raotablecolumns]) return p[raotablecolumns];
  std::int32_t c = 1;
  while (c < raotablecolumns && raotable[0][c + 1] <= u) ++c;
  const double f = fmod(u, 5) / 5;
  return (1 - f) * p[c] + f * p[c + 1];
}

QString watsonrange(double u2, double kappa) {
  std::int32_t i = 0;
  while (i < 5 && watsontable[i + 1][0] < kappa) ++i;
  const double g = (kappa - watsontable[i][0]) / (watsontable[i + 1][0] - watsontable[i][0]);
  double crit[9];
  for (int c = 1; c <= 8; ++c) crit[c] = watsontable[i][c] + g * (watsontable[i + 1][c] - watsontable[i][c]);
  static const char* const ranges[] = {"&gt;0.5",           "0.25&lt;p&lt;0.5",  "0.15&lt;p&lt;0.25",
                                       "0.1&lt;p&lt;0.15",  "0.05&lt;p&lt;0.1",  "0.025&lt;p&lt;0.05",
                                       "0.01&lt;p&lt;0.025", "0.005&lt;p&lt;0.01", "&lt;0.005"};
  for (int c = 8; c >= 1; --c)
    if (u2 > crit[c]) return QString::fromLatin1(ranges[c]);
  return QString::fromLatin1(ranges[0]);
}

}  // namespace circular

namespace {

constexpr double circonedeg = 180.0 / std::numbers::pi;
constexpr std::int32_t raopatterns = 999;

// The angles (axes: doubled, modulo 360) sorted ascending.
TarrayD circonesorted(const Tcircone& r, bool axial) {
  TarrayD a;
  a.setlength(r.n + 1);
  for (std::int32_t i = 1; i <= r.n; ++i) a[i] = axial ? circular::fmod(2 * r.vec[i], 360) : r.vec[i];
  heapsort(r.n, a);
  return a;
}

// Mean direction, resultant length and the parametric interval (steps 3, 4).
void circonemean(Tcircone& r, bool axial) {
  const double factor = axial ? 2.0 : 1.0;
  double s = 0, c = 0, s2 = 0, c2 = 0;
  for (std::int32_t i = 1; i <= r.n; ++i) {
    const double a = factor * r.vec[i] / circonedeg;
    c += std::cos(a);
    s += std::sin(a);
    c2 += std::cos(2 * a);
    s2 += std::sin(2 * a);
  }
  const double m = circular::meandirection(s, c);
  r.theta = m * circonedeg / factor;
  r.rbar = std::sqrt(s * s + c * c) / r.n;
  const double rho2 = std::min(1.0, (std::cos(2 * m) * c2 + std::sin(2 * m) * s2) / r.n);
  // Angles of one direction have rho2 = 1: what the cosines leave short of
  // it is their rounding (roundingzero.h), an interval of 6E-7 degrees.
  const double x = 1.96 * std::sqrt(withoutresidue(1 - rho2, 1.0) / (2 * r.n * r.rbar * r.rbar));
  const double delta = (x > 1 ? std::numbers::pi / 2 : std::asin(x)) * circonedeg / factor;
  r.conflow = r.theta - delta;
  r.confhigh = r.theta + delta;
}

// Step 6: the mathematical convention, reduced; both ends of every axis.
void circoneconvert(Tcircone& r, const Tcirconeoptions& o) {
  const double top = o.axial ? 180.0 : 360.0;
  for (std::int32_t i = 1; i <= r.n; ++i) {
    r.vec[i] = intoturn(o.geographic ? 90 - r.vec[i] : r.vec[i], top);
  }
  if (!o.axial) return;
  r.vecd.setlength(2 * r.n + 1);
  for (std::int32_t i = 1; i <= r.n; ++i) {
    r.vecd[i] = r.vec[i];
    r.vecd[i + r.n] = intoturn(r.vec[i] - 180, 360);
  }
}

void circonechisquare(Tcircone& r, bool axial) {
  const std::int32_t nbins = r.n >= 40 ? 8 : 4;
  TarrayD bins, ebins;
  bins.setlength(nbins + 1);
  ebins.setlength(nbins + 1);
  for (std::int32_t j = 1; j <= nbins; ++j) ebins[j] = static_cast<double>(r.n) / nbins;
  for (std::int32_t i = 1; i <= r.n; ++i) {
    std::int32_t k = static_cast<std::int32_t>(truncate(nbins * r.vec[i] / (axial ? 180.0001 : 360.0001))) + 1;
    bins[std::clamp(k, 1, nbins)] += 1;
  }
  double df = 0;
  circular::chsone(bins, ebins, nbins, 1, df, r.chi2, r.chip);
  r.chidf = static_cast<std::int32_t>(df);
}

// Rao's statistic, its table p and the p of 999 uniform patterns drawn from
// the runtime generator (pattern k takes steps k n .. k n + n - 1 of the
// stretch reserved, as a sequential loop would draw them).
void circonerao(Tcircone& r, const TarrayD& sorted, bool parallel) {
  if (r.n == 1) {
    r.raou = 0;
    r.raop = r.raomcp = 1;
    return;
  }
  r.raou = circular::raospacing(sorted, r.n);
  r.raop = circular::raotablep(r.raou, r.n);
  const std::int32_t n = r.n;
  const std::uint32_t start = runtimereserve(static_cast<std::uint64_t>(raopatterns) * n);
  std::vector<char> reaches(raopatterns, 0);
  parallelfor(
      0, raopatterns - 1,
      [&](std::int64_t k) {
        std::uint32_t s = runtimeadvance(start, static_cast<std::uint64_t>(k) * n);
        TarrayD a;
        a.setlength(n + 1);
        for (std::int32_t i = 1; i <= n; ++i) a[i] = 360.0 * runtimeuniformfrom(s);
        heapsort(n, a);
        reaches[k] = circular::raospacing(a, n) >= r.raou;
      },
      parallel);
  std::int32_t count = 0;
  for (const char c : reaches) count += c;
  r.raomcp = (count + 1) / 1000.0;
}

// Watson's U^2 against the fitted von Mises distribution (step 10).
void circonewatson(Tcircone& r, const TarrayD& sorted, const Tcirconeoptions& o) {
  double centre = o.geographic ? 90 - r.theta : r.theta;
  if (o.axial) centre *= 2;
  centre /= circonedeg;
  TarrayD z;
  z.setlength(r.n + 1);
  parallelfor(
      1, r.n, [&](std::int64_t i) { z[i] = circular::vonmises_cdf(sorted[i] / circonedeg, centre, r.kappa); }, o.parallel);
  double sum = 0, sumsq = 0;
  for (std::int32_t i = 1; i <= r.n; ++i) {
    sum += z[i];
    const double d = z[i] - (2.0 * i - 1) / (2.0 * r.n);
    sumsq += d * d;
  }
  const double zbar = sum / r.n;
  r.watsonu2 = sumsq - r.n * (zbar - 0.5) * (zbar - 0.5) + 1.0 / (12.0 * r.n);
  r.watsonp = circular::watsonrange(r.watsonu2, r.kappa);
}

// Step 9: kappa by bisection, then the small-sample correction.
double circonekappa(double rbar, std::int32_t n) {
  double kappa = rbar > 0.9999 ? 10000.0 : circular::rtbis(0.0001, 10000, 0.0001, rbar, n);
  if (n <= 15) {
    const double nn = n;
    if (kappa >= 2)
      kappa = (nn - 1) * (nn - 1) * (nn - 1) * kappa / (nn * nn * nn + 1);
    else if (kappa != 0)
      kappa = kappa - 2 / (nn * kappa);
    if (kappa < 0) kappa = 0;
  }
  return kappa;
}

}  // namespace

Tcircone circone(const TarrayD& values, std::int32_t nall, const Tcirconeoptions& o) {
  Tcircone r;
  for (std::int32_t i = 1; i <= nall; ++i)
    if (values[i] != missingvalue) ++r.n;
  r.vec.setlength(r.n + 1);
  r.origrow.setlength(r.n + 1);
  for (std::int32_t i = 1, k = 0; i <= nall; ++i)
    if (values[i] != missingvalue) {
      r.vec[++k] = values[i];
      r.origrow[k] = i;
    }
  circular::circonepump(o.pump);
  if (r.n == 0) return r;
  circonemean(r, o.axial);
  TarrayD boot;
  circular::meanbootstrap(r.vec, boot, r.n, r.theta, o.axial, o.parallel, o.pump);
  r.bconflow = r.theta + boot[125];
  r.bconfhigh = r.theta + boot[4875];
  circoneconvert(r, o);
  circular::circonepump(o.pump);
  circonechisquare(r, o.axial);
  circular::circonepump(o.pump);
  const TarrayD sorted = circonesorted(r, o.axial);
  circonerao(r, sorted, o.parallel);
  circular::circonepump(o.pump);
  r.kappa = circonekappa(r.rbar, r.n);
  circonewatson(r, sorted, o);
  circular::circonepump(o.pump);
  r.rayleighp = circular::rayleigh(r.rbar, r.n);
  return r;
}

}  // namespace vemra
