#include "onesample.h"

#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>
#include <numerics/signedrank.h>

#include "proportion.h"

namespace vemra {

namespace {

// The mean and the standard deviation (divisor N - 1) of x[1..N].
void onesamplemoments(const TarrayD& x, double& mean, double& s) {
  const auto n = static_cast<std::int32_t>(x.length()) - 1;
  mean = vecmean(x);
  double ss = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) ss += (x[i] - mean) * (x[i] - mean);
  s = std::sqrt(ss / (n - 1.0));
}

// The two-tailed p of Student's t with df degrees of freedom.
double onesampletp(double t, double df) { return incbeta(df / 2.0, 0.5, df / (df + t * t)); }

const QString onesamplezerovariance = QStringLiteral("Zero variance in data, can not compute<br>");

// The lines of a tab's text: the label with its markup, the tab's tab stop, the value and
// the line's end.
struct Tonesampletext {
  QString stop;
  QChar decimalseparator;

  QString num(double v) const { return generalfloattext(v, 5, 2, decimalseparator); }
  QString line(const char* label, const QString& value, const char* end = "<br>") const {
    return QString::fromUtf8(label) + stop + value + QString::fromUtf8(end);
  }
  QString line(const char* label, double value, const char* end = "<br>") const { return line(label, num(value), end); }
  QString interval(const char* label, double lower, double upper, const char* end) const {
    return line(label, QStringLiteral("(") + num(lower) + QStringLiteral(" ") + num(upper) + QStringLiteral(")"), end);
  }
};

}  // namespace

QString onesamplettest(const TarrayD& x, const QString& typed, QChar decimalseparator) {
  double mu0 = 0.0;
  if (!editnumber(typed, mu0)) return QStringLiteral("Invalid value for mean<br>");
  double mean = 0.0, s = 0.0;
  onesamplemoments(x, mean, s);
  if (s == 0.0) return onesamplezerovariance;
  const auto n = static_cast<double>(x.length() - 1);
  const double df = n - 1.0;
  double q = 0.0;
  tquantile(0.975, df, q);
  const double se = s / std::sqrt(n);
  const double h = q * se;
  const double t = (mean - mu0) / se;
  const double p = onesampletp(t, df);
  const double difference = std::fabs(mean - mu0);
  const Tonesampletext out{QStringLiteral("<ind x=\"130\">"), decimalseparator};
  QString text = out.line("<b>Given mean:</b>", typed);
  text += out.line("<b>Sample mean:</b>", mean);
  text += out.interval("<b>95% conf. interval:</b>", mean - h, mean + h, "<br>");
  text += out.line("<b>Difference:</b>", difference);
  text += out.interval("<b>95% conf. interval:</b>", difference - h, difference + h, "<br><br>");
  text += out.line("<b><i>t</i> :</b>", t);
  text += out.line("<b><i>p</i> (same mean)</b>:", p, "<br><br>");
  text += p < 0.05 ? QStringLiteral("Means are significantly different<br>")
                   : QStringLiteral("Means are not significantly different</br>");
  return text;
}

QString onesamplewilcoxon(const TarrayD& x, const QString& typed, QChar decimalseparator) {
  double m0 = 0.0;
  if (!editnumber(typed, m0)) return QStringLiteral("Invalid value for median<br>");
  const auto count = static_cast<std::int32_t>(x.length()) - 1;
  TarrayD d(count + 1);
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= count; ++i)
    if (x[i] != m0) d[++n] = x[i] - m0;
  const Tsignedranks r = signedranks(n, d);
  const double w = r.wmax();
  const double z = signedrankz(r, w);
  const double p = erfcomp(std::fabs(z) / std::sqrt(2.0));

  const Tonesampletext out{QStringLiteral("<ind x=\"120\">"), decimalseparator};
  QString text;
  if (n < 6) text += QStringLiteral("Normal approximation inaccurate (N<6)</br><br>");
  text += out.line("<b>Given median:</b>", typed);
  text += out.line("<b>Sample median:</b>", vecmedian(x));
  text += out.line("<b><i>W</i> :</b>", w);
  text += out.line("<b>Normal appr. <i>z :</i></b>", z);
  text += out.line("<b><i>p</i> (same median)</b>:", p);
  double decisive = p;
  if (n <= onesampleexactmaxn) {
    decisive = static_cast<double>(signedrankexact(r)) / std::ldexp(1.0, n);
    text += out.line("<b><i>p</i> (exact)</b>:", decisive, "<br><br>");
  } else {
    text += QStringLiteral("Exact test not executed (N>12)<br><br>");
  }
  text += decisive < 0.05 ? QStringLiteral("Medians are significantly different<br>")
                          : QStringLiteral("Medians are not significantly different</br>");
  return text;
}

QString singlecasetest(const TarrayD& x, const QString& typed, QChar decimalseparator) {
  double x0 = 0.0;
  if (!editnumber(typed, x0)) return QStringLiteral("Invalid value for mean<br>");
  double mean = 0.0, s = 0.0;
  onesamplemoments(x, mean, s);
  if (s == 0.0) return onesamplezerovariance;
  const auto n = static_cast<double>(x.length() - 1);
  const double z = (x0 - mean) / s;
  const double pz = erfcomp(std::fabs(z) / std::sqrt(2.0));
  const double t = (x0 - mean) / (s * std::sqrt((n + 1.0) / n));
  const double pt = onesampletp(t, n - 1.0);
  const Tonesampletext out{QStringLiteral("<ind x=\"120\">"), decimalseparator};
  QString text = out.line("<b>Sample mean:</b>", mean, "<br><br>");
  text += out.line("<b>Z:</b>", z);
  text += out.line("<b>p(two tailed):</b>", pz, "<br><br>");
  text += out.line("<b>t:</b>", t);
  text += out.line("<b>p(two tailed):</b>", pt, "<br><br>");
  text += pt < 0.05 ? QStringLiteral("Single case is significantly different from sample")
                    : QStringLiteral("Single case is not significantly different from sample");
  return text;
}

QString onesamplebinomial(const TarrayD& x, const QString& typed, QChar decimalseparator) {
  double p0 = 0.0;
  if (!editnumber(typed, p0) || p0 <= 0.0 || p0 >= 1.0) return QStringLiteral("Invalid value for proportion<br>");
  const auto n = static_cast<std::int32_t>(x.length()) - 1;
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= n; ++i) k += x[i] != 0.0 ? 1 : 0;
  const Tproportiontest r = proportiontest(static_cast<double>(k) / n, k, n, p0);
  return proportionreport(r, "Sample proportion:", "95% conf.", 160, decimalseparator);
}

}  // namespace vemra
