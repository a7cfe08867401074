/*
 * Writes the markup for a proportion test and the persona's sentence about it.
 * singleproportiontext() returns either the refusal or the report from proportionreport(), which
 * takes its labels and tab stop as arguments so that callers can word and align it differently.
 */
#include "proportiontexts.h"

#include <numerics/numbertext.h>

#include "proportion.h"

namespace vemra {

QString proportionreport(const Tproportiontest& r, const char* observedlabel, const char* intervallabel, int tab,
                         QChar decimalseparator) {
  auto num = [decimalseparator](double x, int precision) {
    return generalfloattext(x, precision, 2, decimalseparator);
  };
  // Built once and put after each label so that all figures start at the same position; tab 170
  // gives an x of 170.
  const QString stop = QStringLiteral("<ind x=\"%1\">").arg(tab);
  // Adds no colon of its own: the caller's observed label must bring one, while the interval
  // labels get theirs from the appended suffix.
  auto label = [&stop](const QString& text) { return QStringLiteral("<b>") + text + QStringLiteral("</b>") + stop; };
  auto interval = [&num](double lower, double upper) {
    return QStringLiteral("(") + num(lower, 4) + QStringLiteral(" ") + num(upper, 4) + QStringLiteral(")");
  };
  const QString intervalname = QString::fromUtf8(intervallabel);
  // The N, Z and p lines bypass label() because they mix italics into the bold and put the colon
  // after it.
  return label(QString::fromUtf8(observedlabel)) + num(r.phat, 5) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>N</i> </b>:") + stop + QString::number(r.n) + QStringLiteral("<br>") +
         label(intervalname + QStringLiteral(" (exact):")) + interval(r.exactlower, r.exactupper) +
         QStringLiteral("<br>") + label(intervalname + QStringLiteral(" (normal):")) +
         interval(r.normallower, r.normalupper) + QStringLiteral("<br><br>") +
         label(QStringLiteral("Hypothetical proportion:")) + num(r.p0, 5) + QStringLiteral("<br><br>") +
         QStringLiteral("<b><i>Z</i> </b>:") + stop + num(r.z, 5) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>p</i> (same)</b>:") + stop + num(r.p, 5) + QStringLiteral("<br><br>");
}

QString singleproportiontext(const Tsingleproportion& r, QChar decimalseparator) {
  if (!r.refusal.isEmpty()) return r.refusal + QStringLiteral("<br>");
  return proportionreport(r.test, "Observed proportion:", "95% conf. interval", 170, decimalseparator);
}

QString singleproportionnote(const Tsingleproportion& r, QChar decimalseparator) {
  auto num = [decimalseparator](double v, int precision) { return generalfloattext(v, precision, 2, decimalseparator); };
  // Needs a result without a refusal, since r.test is read without looking at r.refusal.
  const Tproportiontest& t = r.test;
  // The verdict compares the unrounded p with 0.05, so a p of exactly 0.05 reads "not
  // significantly different" and 0.0499 reads "significantly different".
  return QStringLiteral("<i>Oltra says:</i> The observed proportion ") + num(t.phat, 5) + QStringLiteral(" is ") +
         (t.p >= 0.05 ? QStringLiteral("not ") : QString()) + QStringLiteral("significantly different from ") +
         num(t.p0, 5) + QStringLiteral(" (<i>Z</i> = ") + num(t.z, 4) + QStringLiteral(", <i>p</i> = ") +
         num(t.p, 4) + QStringLiteral(").");
}

}  // namespace vemra
