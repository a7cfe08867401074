#include "proportion.h"

#include <cmath>

#include <numerics/fquantile.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>

namespace vemra {

Tproportiontest proportiontest(double phat, std::int32_t x, std::int32_t n, double p0) {
  Tproportiontest r;
  r.phat = phat;
  r.n = n;
  r.p0 = p0;
  r.z = (phat - p0) / std::sqrt(p0 * (1.0 - p0) / n);
  r.p = erfcomp(std::fabs(r.z) / std::sqrt(2.0));
  const double h = 1.96 * std::sqrt(phat * (1.0 - phat) / n);
  r.normallower = phat - h;
  r.normalupper = phat + h;
  clopperpearson(x, n, r.exactlower, r.exactupper);
  return r;
}

QString proportionreport(const Tproportiontest& r, const char* observedlabel, const char* intervallabel, int tab,
                         QChar decimalseparator) {
  auto num = [decimalseparator](double x, int precision) {
    return generalfloattext(x, precision, 2, decimalseparator);
  };
  const QString stop = QStringLiteral("<ind x=\"%1\">").arg(tab);
  auto label = [&stop](const QString& text) { return QStringLiteral("<b>") + text + QStringLiteral("</b>") + stop; };
  auto interval = [&num](double lower, double upper) {
    return QStringLiteral("(") + num(lower, 4) + QStringLiteral(" ") + num(upper, 4) + QStringLiteral(")");
  };
  const QString intervalname = QString::fromUtf8(intervallabel);
  return label(QString::fromUtf8(observedlabel)) + num(r.phat, 5) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>N</i> </b>:") + stop + QString::number(r.n) + QStringLiteral("<br>") +
         label(intervalname + QStringLiteral(" (exact):")) + interval(r.exactlower, r.exactupper) +
         QStringLiteral("<br>") + label(intervalname + QStringLiteral(" (normal):")) +
         interval(r.normallower, r.normalupper) + QStringLiteral("<br><br>") +
         label(QStringLiteral("Hypothetical proportion:")) + num(r.p0, 5) + QStringLiteral("<br><br>") +
         QStringLiteral("<b><i>Z</i> </b>:") + stop + num(r.z, 5) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>p</i> (same)</b>:") + stop + num(r.p, 5) + QStringLiteral("<br><br>");
}

Tsingleproportion singleproportion(const QString& observed, const QString& size, const QString& hypothetical,
                                   QChar decimalseparator) {
  Tsingleproportion result;
  double phat = 0, p0 = 0;
  std::int32_t n = 0;
  const QString badobserved = QStringLiteral("Invalid value for observed proportion<br>");
  const QString badhypothetical = QStringLiteral("Invalid value for hypothetical proportion<br>");
  const QString badsize = QStringLiteral("Invalid value for sample size N<br>");
  if (!editnumber(observed, phat)) result.text = badobserved;
  else if (!editnumber(hypothetical, p0)) result.text = badhypothetical;
  else if (!editinteger(size, n)) result.text = badsize;
  else if (phat < 0 || phat > 1) result.text = badobserved;
  else if (p0 <= 0 || p0 >= 1) result.text = badhypothetical;
  else if (n < 2) result.text = badsize;
  if (!result.text.isEmpty()) return result;

  const auto x = static_cast<std::int32_t>(std::nearbyint(phat * n));
  const Tproportiontest r = proportiontest(phat, x, n, p0);
  result.text = proportionreport(r, "Observed proportion:", "95% conf. interval", 170, decimalseparator);
  auto num = [decimalseparator](double v, int precision) { return generalfloattext(v, precision, 2, decimalseparator); };
  result.hasnote = true;
  result.note = QStringLiteral("<i>Oltra says:</i> The observed proportion ") + num(phat, 5) +
                QStringLiteral(" is ") + (r.p >= 0.05 ? QStringLiteral("not ") : QString()) +
                QStringLiteral("significantly different from ") + num(p0, 5) + QStringLiteral(" (<i>Z</i> = ") +
                num(r.z, 4) + QStringLiteral(", <i>p</i> = ") + num(r.p, 4) + QStringLiteral(").");
  return result;
}

}  // namespace vemra
