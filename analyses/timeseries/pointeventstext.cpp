/*
 * Builds a single markup string from the test figures, the trend test first and the Poisson test
 * below it.
 */
#include "pointeventstext.h"

namespace vemra {

// Each figure goes through number, NaN included, so the callback decides how undefined statistics
// read. In the Poisson part the normal p value stands on the line of E and the Monte Carlo one on
// the line of Z, though both are derived from Z.
QString pointeventstext(const Tpointevents& r, const std::function<QString(double)>& number) {
  return QStringLiteral("<b>Density trend (Laplace test)</b><br><br><b><i>U</i>:</b><ind x=\"120\">") + number(r.U) +
         QStringLiteral("<ind x=\"200\"><b><i>p</i> (no trend):</b><ind x=\"320\">") + number(r.pnotrend) +
         QStringLiteral("<br>") + QStringLiteral("<ind x=\"200\"><b><i>p</i> Monte Carlo:</b><ind x=\"320\">") +
         number(r.mcnotrend) + QStringLiteral("<br>") +
         QStringLiteral("<br><b>Exp test for Poisson process</b><br><br>") +
         QStringLiteral("<b>Mean waiting time:</b><ind x=\"120\">") + number(r.w) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>M</i> statistic:</b><ind x=\"120\">") + number(r.M) + QStringLiteral("<br>") +
         QStringLiteral("<b>Expected <i>M</i>:</b><ind x=\"120\">") + number(r.E) +
         QStringLiteral("<ind x=\"200\"><b><i>p</i> (Poisson):</b><ind x=\"320\">") + number(r.ppoisson) +
         QStringLiteral("<br>") + QStringLiteral("<b><i>Z</i>:</b><ind x=\"120\">") + number(r.Z) +
         QStringLiteral("<ind x=\"200\"><b><i>p</i> Monte Carlo:</b><ind x=\"320\">") + number(r.mcpoisson) +
         QStringLiteral("<br>");
}

}  // namespace vemra
