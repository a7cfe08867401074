/*
 * Turns the computed statistics into the markup of the result text. contingencytext writes the
 * chi-square block for both kinds of test and stops there for sample against expected; the
 * association test goes on with the Monte Carlo p, Fisher's test and the two coefficients. Nothing
 * is computed here, so the input has to hold finished results.
 */
#include "contingencytexts.h"

#include <numerics/numbertext.h>

namespace vemra {

namespace {

// A p value of the result text: below 1e-6 "&lt;0.000001".
QString contingencyp(double p, QChar sep) {
  // The less-than sign is written as an entity because the result goes into markup. A p of 4e-7
  // takes this text, 0.03 the formatted number.
  return p < 1e-6 ? QStringLiteral("&lt;0.000001") : generalfloattext(p, 5, 2, sep);
}

}  // namespace

QString contingencytext(const Tcontingencytextinput& in, QChar sep) {
  auto num = [sep](double x) { return generalfloattext(x, 5, 2, sep); };
  QString t = QStringLiteral("<p align=\"center\"><b>Chi squared</b>");
  if (!in.expected && in.chi.yates) t += QStringLiteral(" (with Yates correction)");
  t += QStringLiteral("</p><br>");
  t += QStringLiteral("<p align=\"left\"><b>Rows, columns:</b><ind x=\"110\">%1, %2<ind x=\"200\"><b>Degrees "
                      "freedom:</b><ind x=\"310\">%3<br>")
           .arg(in.m)
           .arg(in.n)
           .arg(static_cast<std::int64_t>(in.chi.df));
  t += QStringLiteral("<b>Chi<sup>2</sup>:</b><ind x=\"110\">") + num(in.chi.chisq) +
       QStringLiteral("<ind x=\"200\"><b><i>p</i> (no assoc.):</b><ind x=\"310\">") + contingencyp(in.chi.prob, sep) +
       QStringLiteral("<br>");
  if (in.expected) return t + QStringLiteral("</p><hr><br>");
  // A negative p marks a run without a Monte Carlo result, since a computed one is above 0.
  t += QStringLiteral("<b>Monte Carlo <i>p</i> :</b><ind x=\"110\">") +
       (in.montecarlop < 0 ? QStringLiteral("NA") : contingencyp(in.montecarlop, sep));
  t += QStringLiteral("</p><hr><br>");
  t += QStringLiteral("<p align=\"center\"><b>Fisher\u00b4s exact</b></p><br>");
  if (!in.fisher.refusal.isEmpty())
    t += QStringLiteral("<p align=\"left\">Not available");
  else
    t += QStringLiteral("<p align=\"left\"><b><i>p</i> (no assoc.):</b><ind x=\"110\">") + contingencyp(in.fisher.p, sep);
  t += QStringLiteral("</p><hr><br><p align=\"center\"><b>Other statistics</b></p><br>");
  t += QStringLiteral("<p align=\"left\"><b>Cramer\u00b4s <i>V</i> :</b><ind x=\"110\">") + num(in.chi.cramrv) +
       QStringLiteral("<ind x=\"200\"><b>Contingency <i>C</i> :</b><ind x=\"310\">") + num(in.chi.ccc) +
       QStringLiteral("</p>");
  return t;
}

}  // namespace vemra
