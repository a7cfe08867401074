/*
 * Turns finished fits, forecasts and slope comparisons into the rich text and table cells that are
 * shown. Almost everything is only formatted; r squared, the ANOVA mean squares with their F and
 * p, and the powers of 10 for logged predictions are worked out here. The texts of a single fit
 * are empty when the pair was not fitted, so they can be asked for without a check. Most numbers
 * go through small helpers that take the decimal separator from the caller.
 */
#include "linfittexts.h"

#include <cmath>

#include <numerics/numbertext.h>

#include "multiplefit.h"

namespace vemra {

namespace {

QString linfitnum(double v, QChar sep) { return definedfloattext(v, 5, 2, sep); }

// A bootstrap limit, "N/A" when there were too few replicates.
QString bootlimit(double v, QChar sep) { return v == missingvalue ? QStringLiteral("N/A") : linfitnum(v, sep); }

// The bold type opened here is left open: the caller has to close it, and whatever it adds before
// that is bold too.
QString linfittitle(const Tlinfitoptions& o, const QString& pair) {
  return QStringLiteral("<b>") + linfitmethodtitle(o.method) + QStringLiteral(": ") + pair +
         (o.loglog ? QStringLiteral(", log-log transformed") : QString());
}

// A statistic of the residuals, or "Not available".
QString available(double v, QChar sep) {
  return v == missingvalue ? QStringLiteral("Not available") : linfitnum(v, sep);
}

}  // namespace

QString linfitmethodtitle(Tlinfitmethod method) {
  // There is no default case, so a compiler that checks switches over enums can point out a method
  // added to the enum but not here.
  switch (method) {
    case Tlinfitmethod::ols:
      return QStringLiteral("Ordinary Least Squares Regression");
    case Tlinfitmethod::rma:
      return QStringLiteral("RMA Regression");
    case Tlinfitmethod::ma:
      return QStringLiteral("MA regression");
    case Tlinfitmethod::robust:
      return QStringLiteral("Robust Regression");
    case Tlinfitmethod::prais:
      return QStringLiteral("Prais-Winsten Regression");
  }
  // Reached only with a value outside the enum, which gives an empty title.
  return {};
}

QString linfitstatstext(const Tlinfit& f, const Tlinfitoptions& o, const QString& pair, QChar sep) {
  if (!f.fitted) return {};
  auto num = [sep](double v) { return linfitnum(v, sep); };
  const bool robust = o.method == Tlinfitmethod::robust;
  QString s = linfittitle(o, pair) + QStringLiteral("</b><br><br>");
  // The text names the coefficients the other way round from the fit's fields: the slope f.b is
  // shown as a and the intercept f.a as b. Swapping the fields to match the labels would print the
  // wrong numbers.
  s += QStringLiteral("<b>Slope <i>a</i>:</b><ind x=\"100\">") + num(f.b);
  // A robust fit has standard errors of 0, and so t = p = 0. These entries are left out, as the
  // zeros would read as a perfect result.
  if (!robust)
    s += QStringLiteral("<ind x=\"200\"><b>Std. error <i>a</i>:</b><ind x=\"300\">") + num(f.sigb) +
         QStringLiteral("<br><ind x=\"50\"><b><i>t</i>:</b><ind x=\"100\">") + num(f.at) +
         QStringLiteral("<ind x=\"200\"><b><i>p</i> (slope):</b><ind x=\"300\">") + num(f.ap);
  s += QStringLiteral("<br><b>Intercept <i>b</i>:</b><ind x=\"100\">") + num(f.a);
  if (!robust) s += QStringLiteral("<ind x=\"200\"><b>Std. error <i>b</i>:</b><ind x=\"300\">") + num(f.siga);
  s += QStringLiteral("<br><br>");
  // Prais-Winsten has no bootstrap, so its autocorrelation takes the place of the intervals. The
  // 1999 is part of the text and not read from f.boot; it has to be kept in step with the
  // bootstrap by hand.
  if (o.method != Tlinfitmethod::prais)
    s += QStringLiteral("<b>95% bootstrapped confidence intervals (<i>N</i>=1999):</b><br>") +
         QStringLiteral("<b>Slope <i>a</i>:</b><ind x=\"100\">(") + bootlimit(f.boot.blo, sep) + QStringLiteral(", ") +
         bootlimit(f.boot.bhi, sep) + QStringLiteral(")<br>") +
         QStringLiteral("<b>Intercept <i>b</i>:</b><ind x=\"100\">(") + bootlimit(f.boot.alo, sep) +
         QStringLiteral(", ") + bootlimit(f.boot.ahi, sep) + QStringLiteral(")<br><br>");
  else
    s += QStringLiteral("<b><i>rho</i>:</b><ind x=\"100\">") + num(f.rho) + QStringLiteral("<br><br>");
  // This block is the same for every method, since r and its tests come from the data about their
  // means and not from the fitted line.
  s += QStringLiteral("<b>Correlation:</b><br><b><i>r</i>:</b><ind x=\"100\">") + num(f.r) +
       QStringLiteral("<br><b><i>r</i><sup>2</sup>:</b><ind x=\"100\">") + num(f.r * f.r) +
       QStringLiteral("<br><b><i>t</i>:</b><ind x=\"100\">") + num(f.t) +
       QStringLiteral("<br><b><i>p</i> (uncorr.):</b><ind x=\"100\">") + num(f.p) +
       QStringLiteral("<br><b>Permutation <i>p</i>:</b><ind x=\"100\">") + num(f.ppermut) + QStringLiteral("<br>");
  return s;
}

QString linfitanovatext(const Tlinfit& f, const Tlinfitoptions& o, const QString& pair, QChar sep) {
  if (!f.fitted) return {};
  auto num = [sep](double v) { return linfitnum(v, sep); };
  // F from the sums in their unit; the sums of squares shown in the data's
  // (divided twice by the unit: its square may lie beyond the range of numbers).
  const Tlinfitsums& u = f.sums;
  const auto datasquares = [&u](double ss) { return ss / u.yunit / u.yunit; };
  // Through the origin only the slope is estimated, which leaves one more degree of freedom: n =
  // 10 gives 9 instead of 8.
  const std::int32_t df = o.zero ? f.n - 1 : f.n - 2;
  // The unit cancels in the ratio, so no conversion is needed. With regression 80, residual 20 and
  // df 8, F is 80 / (20 / 8) = 32.
  const double F = u.anova.regss / (u.anova.resss / df);
  const double ssreg = datasquares(u.anova.regss), ssres = datasquares(u.anova.resss), msres = ssres / df;
  // The upper tail of F(1, df) itself: its complement 1 - I(1/2, df/2, F/(df + F))
  // loses every p below the double's resolution of 1.
  const double p = fupper(F, 1, df);
  QString s = linfittitle(o, pair) + QStringLiteral("</b><br>");
  if (o.zero)
    s += QStringLiteral(
        "ANOVA table controversial for zero intercepts (Eisenhauer 2003, Regression through the origin, "
        "Teaching Statistics 25: 76-80)<br>");
  if (o.method != Tlinfitmethod::ols)
    s += QStringLiteral("Meaning of ANOVA table uncertain for other than OLS regression<br>");
  s += QStringLiteral("<br><b><ind x=\"90\">SS<ind x=\"180\">df<ind x=\"250\">MS<ind x=\"340\">F<ind x=\"430\">p</b><br>");
  // The regression has one degree of freedom, so its mean square equals its sum of squares and
  // ssreg is printed twice.
  s += QStringLiteral("<b>Regression</b><ind x=\"90\">") + num(ssreg) + QStringLiteral("<ind x=\"180\">1<ind x=\"250\">") +
       num(ssreg) + QStringLiteral("<ind x=\"340\">") + definedfloattext(F, 5, 0, sep) +
       QStringLiteral("<ind x=\"430\">") + num(p) + QStringLiteral("<br>");
  s += QStringLiteral("<b>Residual</b><ind x=\"90\">") + num(ssres) + QStringLiteral("<ind x=\"180\">") +
       QString::number(df) + QStringLiteral("<ind x=\"250\">") + num(msres) + QStringLiteral("<br>");
  // The total is the sum of the two rows above, not a separate sum over y, so the table adds up
  // for every method.
  s += QStringLiteral("<b>Total SS</b><ind x=\"90\">") + num(ssreg + ssres) + QStringLiteral("<br>");
  return s;
}

QString linfitresidualtext(const Tlinfit& f, QChar sep) {
  if (!f.fitted) return {};
  // The standard error is printed as a plain number, while the two tests and their p values can be
  // missing and then read "Not available".
  return QStringLiteral("<b>Std. error of estimate:</b><br>") + linfitnum(f.resid.see, sep) +
         QStringLiteral("<br><br><b>Durbin-Watson statistic:</b><br>") + available(f.resid.durbin, sep) +
         QStringLiteral("<br><b><i>p</i> (no pos. autocorr.):</b><br>") + available(f.resid.durbinp, sep) +
         QStringLiteral("<br><br><b>Breusch-Pagan statistic:</b><br>") + available(f.resid.breusch, sep) +
         QStringLiteral("<br><b><i>p</i> (homoskedastic):</b><br>") + available(f.resid.breuschp, sep) +
         QStringLiteral("<br>");
}

QStringList linfitresidualheaders(const Tlinfitrun& run, const QString& xname, const QString& yname) {
  const QString log = run.options.loglog ? QStringLiteral("log10 ") : QString();
  // With one column, x is only the position of a value, so both names passed in are ignored and
  // plain x and y are used.
  if (run.onecolumn) return {log + QStringLiteral("x"), log + QStringLiteral("y"), QStringLiteral("Regr. y"), QStringLiteral("Residual")};
  return {log + xname, log + yname, QStringLiteral("Regress."), QStringLiteral("Residual")};
}

QStringList linfitpredictionheaders(bool loglog) {
  if (!loglog) return {QStringLiteral("x"), QStringLiteral("Pred. y"), QStringLiteral("Low conf."), QStringLiteral("High conf.")};
  return {QStringLiteral("log10 x"), QStringLiteral("Pred. log10 y"), QStringLiteral("Low conf."),
          QStringLiteral("High conf."), QStringLiteral("x"), QStringLiteral("Pred. y"),
          QStringLiteral("Low conf."), QStringLiteral("High conf.")};
}

// Returns as many cells as linfitpredictionheaders has headings, 4 or 8 under "Log-log", and in
// the same order; a change to one needs the same change in the other. A row without a prediction
// gets blank cells, so that the columns stay lined up.
QStringList linfitpredictioncells(const Tlinfitforecast& m, bool loglog, QChar sep) {
  auto six = [sep](double v) { return generalfloattext(v, 6, 2, sep); };
  if (!loglog) {
    if (!m.defined) return {six(m.x), {}, {}, {}};
    // floattostr writes the locale's separator, as a sheet cell does.
    return {six(m.x), floattostr(m.y), floattostr(m.lo), floattostr(m.hi)};
  }
  // The x of the sheet belongs under the fifth heading. The logged half is blank as a whole, even
  // for a positive x whose pair was not fitted.
  if (!m.defined) return {{}, {}, {}, {}, six(m.x), {}, {}, {}};
  // The second half takes the logged values back to the data's scale. A prediction of 2 with
  // limits 1.5 and 2.5 becomes 100 with about 31.6 and 316, so the interval is no longer symmetric
  // about it.
  return {six(std::log10(m.x)), six(m.y), six(m.lo), six(m.hi),
          six(m.x), six(std::pow(10.0, m.y)), six(std::pow(10.0, m.lo)), six(std::pow(10.0, m.hi))};
}

QString compareslopestext(const Tslopecomparison& comparison, QChar decimalseparator) {
  auto num = [decimalseparator](double v) { return definedfloattext(v, 5, 0, decimalseparator); };
  // Tested before the method, so a single line gives this message even for methods that have no
  // comparison.
  if (comparison.lines < 2) return QStringLiteral("Only one x-y pair given");
  switch (comparison.method) {
    case Tlinfitmethod::rma:
    case Tlinfitmethod::ma: {
      const Tcommonslope& c = comparison.common;
      QString s = QStringLiteral("<b>Common slope, initial estimate:</b> ") + num(c.initial) + QStringLiteral("<br>");
      // When the estimate came with warnings, they are printed in place of the maximum likelihood
      // slope; chi2 and p follow in both cases.
      if (c.warnings.isEmpty())
        s += QStringLiteral("<b>Common slope, max likelihood:</b> ") + num(c.slope) + QStringLiteral("<br>");
      for (const QString& warning : c.warnings) s += warning + QStringLiteral("<br>");
      return s + QStringLiteral("<b>chi<sup>2</sup>:</b> ") + num(c.chi2) + QStringLiteral("<br><b>p(same slope):</b> ") +
             num(c.p) + QStringLiteral("<br>");
    }
    case Tlinfitmethod::ols: {
      // Returns before ftest is read, so its values are not shown for lines through the origin.
      if (comparison.zero) return QStringLiteral("Comparison of slopes not implemented for OLS with zero intercept");
      const Tslopesftest& t = comparison.ftest;
      return QStringLiteral("<b><i>F</i></sup>:</b> ") + num(t.f) + QStringLiteral("<br><b>p(same slope):</b> ") +
             num(t.p) + QStringLiteral("<br>");
    }
    case Tlinfitmethod::robust:
      return QStringLiteral("Comparison of slopes not implemented for robust regression");
    case Tlinfitmethod::prais:
      return QStringLiteral("Comparison of slopes not implemented for Prais-Winsten regression");
  }
  return {};
}

}  // namespace vemra
