/*
 * Reads the selected columns into complete pairs, fits each pair in turn and gathers the warnings
 * and refusals as it goes. Rows to predict are collected while the first pair is read, but filled
 * in only once its fit exists. The comparison of slopes comes last, because it takes pointers into
 * the vector of fits, which must not grow after that.
 */
#include "linfitcompute.h"

#include <cmath>

#include <numerics/records.h>

namespace vemra {

// The pointers refer to the elements of fits, so they hold only as long as this run lives and its
// vector is left unchanged.
std::vector<const Tlinfit*> Tlinfitrun::fitted() const {
  std::vector<const Tlinfit*> p;
  for (const Tlinfit& f : fits)
    if (f.fitted) p.push_back(&f);
  return p;
}

QString linfitrefusal(const Tcolumns& columns) {
  if (columns.numcolumns == 0) return QStringLiteral("No data selected");
  if (columns.numcolumns > 1 && columns.numcolumns % 2 != 0)
    return QStringLiteral("Need either one or an even number of columns");
  return {};
}

// The list counts from 0: pair 2 has its x at index 2 and its y at index 3.
const Tcolumn& linfitxcolumn(const Tcolumns& columns, std::int32_t k) {
  return *columns.columnlist[columns.numcolumns == 1 ? 0 : 2 * k - 2];
}

const Tcolumn& linfitycolumn(const Tcolumns& columns, std::int32_t k) {
  return *columns.columnlist[columns.numcolumns == 1 ? 0 : 2 * k - 1];
}

namespace {

// The complete pairs of pair k and, for k = 1, the rows to predict.
void linfitpairs(const Tcolumns& columns, std::int32_t k, TarrayD& x, TarrayD& y, std::int32_t& n,
                 std::vector<Tlinfitforecast>* forecasts) {
  const Tcolumn& xc = linfitxcolumn(columns, k);
  const Tcolumn& yc = linfitycolumn(columns, k);
  const bool one = columns.numcolumns == 1;
  // Sized as if no row were dropped and cut to n + 1 after the loop, since the values start at
  // index 1.
  x.setlength(yc.nall + 1);
  y.setlength(yc.nall + 1);
  n = 0;
  for (std::int32_t i = 1; i <= yc.nall; ++i) {
    const double xv = one ? i : xc.vec[i], yv = yc.vec[i];
    // Tested before y, so a row without x is neither fitted nor predicted, even when it has a y.
    if (xv == missingvalue) continue;
    if (yv == missingvalue) {
      if (forecasts) forecasts->push_back({xv, i});
      continue;
    }
    ++n;
    x[n] = xv;
    y[n] = yv;
  }
  x.setlength(n + 1);
  y.setlength(n + 1);
}

void linfitpredict(const Tlinfit& f, bool zero, bool loglog, std::vector<Tlinfitforecast>& forecasts) {
  if (!f.fitted) return;
  const double t = linfitquantile(f, zero);
  for (Tlinfitforecast& m : forecasts) {
    // The row stays in the list with defined false, so it can still be shown without a prediction.
    if (loglog && m.x <= 0.0) continue;
    const double X = loglog ? std::log10(m.x) : m.x;
    const Tlinfitinterval i = predictioninterval(f, X, zero, t);
    m.y = f.a + f.b * X;
    m.lo = i.lo;
    m.hi = i.hi;
    m.defined = true;
  }
}

}  // namespace

Tlinfitrun linfitcompute(const Tcolumns& columns, const Tlinfitoptions& options, const Tbootprogress& progress) {
  Tlinfitrun run;
  run.options = options;
  run.onecolumn = columns.numcolumns == 1;
  const std::int32_t numreg = run.onecolumn ? 1 : columns.numcolumns / 2;
  for (std::int32_t k = 1; k <= numreg; ++k) {
    const Tcolumn& xc = linfitxcolumn(columns, k);
    const Tcolumn& yc = linfitycolumn(columns, k);
    run.pairnames << (run.onecolumn ? yc.name : xc.name + QLatin1Char('-') + yc.name);
    TarrayD x, y;
    std::int32_t n;
    linfitpairs(columns, k, x, y, n, k == 1 ? &run.forecasts : nullptr);
    run.fits.push_back(oneregress(x, y, n, options, progress));
    const Tlinfit& f = run.fits.back();
    run.warnings << f.warnings;
    if (!f.refusal.isEmpty()) run.warnings << f.refusal;
  }
  // Needs at least one fit: with no columns numreg is 0 and fits is empty, a selection that
  // linfitrefusal turns down beforehand.
  linfitpredict(run.fits[0], options.zero, options.loglog, run.forecasts);
  run.comparison = compareslopes(run.fitted(), options.method, options.zero);
  return run;
}

}  // namespace vemra
