#include "rowscolumns.h"

#include <algorithm>
#include <cmath>

#include <numerics/dataunit.h>
#include <numerics/fquantile.h>
#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

Trowscolumns rowscolumns(const TarrayDD& x, std::int32_t n, std::int32_t k) {
  Trowscolumns r;
  r.n = n;
  r.k = k;
  double sum = 0;
  Troundingspread spread;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j) {
      sum += x[i][j];
      spread.add(x[i][j]);
    }
  const double m = sum / (static_cast<double>(n) * k);
  r.grandmean = m;
  // A table of one value within rounding has no deviations: its grand mean,
  // the sum over the count, rounds off the value (0.7 twelve times), and the
  // deviations from it, scaled up to near 1, would read as spread.
  if (spread.none()) return r;
  double largest = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j) largest = std::max(largest, std::fabs(x[i][j] - m));
  r.unit = unitscalefor(largest);
  TarrayD coldev(k + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    double rowdev = 0;
    for (std::int32_t j = 1; j <= k; ++j) {
      const double d = (x[i][j] - m) * r.unit;
      rowdev += d;
      coldev[j] += d;
      r.sstotal += d * d;
    }
    r.ssrows += rowdev * rowdev / k;
  }
  for (std::int32_t j = 1; j <= k; ++j) r.sscols += coldev[j] * coldev[j] / n;
  // Rows or columns of equal means differ by the rounding of their sums.
  r.ssrows = withoutresidue(r.ssrows, r.sstotal);
  r.sscols = withoutresidue(r.sscols, r.sstotal);
  r.sserror = r.sstotal - r.ssrows - r.sscols;
  return r;
}

Trowscolumns splitindataunit(const Trowscolumns& split) {
  Trowscolumns r = split;
  todataunit(r, split.unit);
  r.unit = 1;
  return r;
}

bool rowscolumnsnoerror(const Trowscolumns& ss) {
  return !(ss.sserror > 0) || zerowithinrounding(ss.sserror, ss.sstotal);
}

bool tablehasmissing(const TarrayDD& x, std::int32_t n, std::int32_t k) {
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= k; ++j)
      if (ismissing(x[i][j])) return true;
  return false;
}

QString rowscolumnsrefusal(const Tmyarray& a) {
  if (a.numrows < 2 || a.numcolumns < 2) return QStringLiteral("At least 2 rows and 2 columns required");
  if (tablehasmissing(a.arr, a.numrows, a.numcolumns)) return QStringLiteral("Missing values not supported");
  return {};
}

Tnoreptable noreptable(const Trowscolumns& split) {
  Tnoreptable t;
  t.dfrows = split.n - 1;
  t.dfcols = split.k - 1;
  t.dferror = t.dfrows * t.dfcols;
  const double mserror = split.sserror / t.dferror;
  t.frows = (split.ssrows / t.dfrows) / mserror;
  t.fcols = (split.sscols / t.dfcols) / mserror;
  t.ss = splitindataunit(split);
  t.msrows = t.ss.ssrows / t.dfrows;
  t.mscols = t.ss.sscols / t.dfcols;
  t.mserror = t.ss.sserror / t.dferror;
  const double dfe = t.dferror;
  t.prows = incbeta(dfe / 2, t.dfrows / 2.0, dfe / (dfe + t.dfrows * t.frows));
  t.pcols = incbeta(dfe / 2, t.dfcols / 2.0, dfe / (dfe + t.dfcols * t.fcols));
  return t;
}

namespace {

// The upper 2.5 % point of F(d1, d2), for model 2's approximate df also
// below 1 (where finv gives 0) and infinite where it passes the range of
// numbers.
double iccfcrit(double d1, double d2) { return fupperquantile(d1, d2, 0.025); }

// Limits of a single-rating and a mean-rating coefficient from the F ratio
// and its lower and upper 95 % bounds FL = F / F(d1, d2), FU = F F(d2, d1).
void iccfromf(double f, double d1, double d2, double k, Ticc& single, Ticc& mean) {
  const double fl = f / iccfcrit(d1, d2), fu = f * iccfcrit(d2, d1);
  single.lower = (fl - 1) / (fl + k - 1);
  single.upper = (fu - 1) / (fu + k - 1);
  mean.lower = 1 - 1 / fl;
  mean.upper = 1 - 1 / fu;
}

// The mean of k raters from a single-rating value (Spearman-Brown).
double iccmeanofk(double single, double k) { return k * single / (1 + (k - 1) * single); }

// The sums and mean squares of c, formed in its split's unit, in the data's.
Tintraclass iccindataunit(Tintraclass c) {
  const double unit = c.ss.unit;
  todataunit(c, unit);
  c.ss.unit = 1;
  return c;
}

}  // namespace

Tintraclass intraclass(const Trowscolumns& ss) {
  Tintraclass c;
  c.ss = ss;
  const double n = ss.n, k = ss.k;
  c.msrows = ss.ssrows / (n - 1);
  c.mscols = ss.sscols / (k - 1);
  c.mserror = ss.sserror / ((n - 1) * (k - 1));
  c.sswithin = ss.sstotal - ss.ssrows;
  c.mswithin = c.sswithin / (n * (k - 1));
  c.frows = c.msrows / c.mserror;
  c.fcols = c.mscols / c.mserror;
  const double msr = c.msrows, msc = c.mscols, mse = c.mserror, msw = c.mswithin;
  // Mean squares equal in exact arithmetic (one rater constant: the rows'
  // mean square is the error's) differ by their rounding alone.
  const double rowsoverwithin = differencewithoutresidue(msr, msw), rowsovererror = differencewithoutresidue(msr, mse);

  c.icc11.value = rowsoverwithin / (msr + (k - 1) * msw);
  c.icc1k.value = rowsoverwithin / msr;
  iccfromf(msr / msw, n - 1, n * (k - 1), k, c.icc11, c.icc1k);

  const double rho = rowsovererror / (msr + (k - 1) * mse + k * (msc - mse) / n);
  c.icc21.value = rho;
  c.icc2k.value = rowsovererror / (msr + (msc - mse) / n);
  const double a = k * rho * (msc / mse), b = n * (1 + (k - 1) * rho) - k * rho;
  const double v = (k - 1) * (n - 1) * (a + b) * (a + b) / ((n - 1) * a * a + b * b);
  c.model2df = v;
  const double fstar = iccfcrit(n - 1, v), fstar2 = iccfcrit(v, n - 1);
  const double u = k * msc + (k * n - k - n) * mse;
  // n (MSR - F* MSE) / (F* U + n MSR) divided through by F*, which is
  // infinite for a v near 0: the limit -n MSE / U, not infinity over infinity.
  // Cases of equal means (MSR exactly 0, its sum of squares read without its
  // rounding) make v = 0, where F* and F** pass the range of numbers: MSR
  // times or over either is 0, and both limits are -n MSE / U, not the NaN
  // of infinity times 0.
  const double msrbyf = msr == 0 ? 0.0 : msr / fstar, msrtimesf = msr == 0 ? 0.0 : fstar2 * msr;
  c.icc21.lower = n * (msrbyf - mse) / (u + n * msrbyf);
  c.icc21.upper = n * (msrtimesf - mse) / (u + n * msrtimesf);
  c.icc2k.lower = iccmeanofk(c.icc21.lower, k);
  c.icc2k.upper = iccmeanofk(c.icc21.upper, k);

  c.icc31.value = rowsovererror / (msr + (k - 1) * mse);
  c.icc3k.value = rowsovererror / msr;
  iccfromf(msr / mse, n - 1, (n - 1) * (k - 1), k, c.icc31, c.icc3k);
  return iccindataunit(c);
}

}  // namespace vemra
