/*
 * Turns a finished one-sample result into two pieces of markup without computing any statistic
 * itself. The statistics text is appended line by line, with ind tags giving the x positions that
 * align the values and p values in columns. The note puts Rao's test into a sentence that can be
 * quoted in a report. Both send their numbers through one formatting helper.
 */
#include "circonetext.h"

#include <kit/document.h>

#include "circone.h"

namespace vemra {

namespace {

QString circonenumber(double x, int precision) { return myfloat(x, precision, 2); }

}  // namespace

QString circonetext(const Tcircone& r) {
  // Shared by the Rayleigh, Rao and chi-squared lines, so that their p values line up. The Monte
  // Carlo line repeats the positions 160 and 250 under its own label, and a change here has to be
  // made there too.
  const QString plabel = QStringLiteral("<ind x=\"160\"><b><i>p</i> (uniform):</b><ind x=\"250\">");
  QString t;
  t += QStringLiteral("<b>Circular mean:</b><ind x=\"130\">") + circonenumber(r.theta, 5) + QStringLiteral("<br>");
  t += QStringLiteral("<b>95% confidence:</b><ind x=\"130\">(") + circonenumber(r.conflow, 4) + QStringLiteral(", ") +
       circonenumber(r.confhigh, 4) + QStringLiteral(")<br>");
  t += QStringLiteral("<b>Bootstrapped 95%:</b><ind x=\"130\">(") + circonenumber(r.bconflow, 4) +
       QStringLiteral(", ") + circonenumber(r.bconfhigh, 4) + QStringLiteral(")<br>");
  t += QStringLiteral("<b>kappa:</b><ind x=\"130\">") + circonenumber(r.kappa, 5) + QStringLiteral("<br><br>");
  // r.watsonp is already text and is appended as it stands, unlike the other p values, which are
  // numbers and are formatted here.
  t += QStringLiteral("<b>Watson\u00B4s <i>U</i><sup> 2</sup> test for von Mises distribution</b><br>") +
       QStringLiteral("<b><i>U</i><sup> 2</sup>:</b><ind x=\"90\">") + circonenumber(r.watsonu2, 4) +
       QStringLiteral("<ind x=\"160\"><b><i>p</i> (von Mises):</b><ind x=\"250\">") + r.watsonp +
       QStringLiteral("<br><br>");
  t += QStringLiteral("<b>Tests for preferred direction</b><br>");
  t += QStringLiteral("<b>Rayleigh\u00B4s <i>R</i>:</b><ind x=\"90\">") + circonenumber(r.rbar, 4) + plabel +
       circonenumber(r.rayleighp, 5) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Rao\u00B4s <i>U</i>:</b><ind x=\"90\">") + circonenumber(r.raou, 4) + plabel +
       circonenumber(r.raop, 5) + QStringLiteral("<br>");
  t += QStringLiteral("<ind x=\"160\"><b>Monte Carlo <i>p</i>:</b><ind x=\"250\">") + circonenumber(r.raomcp, 5) +
       QStringLiteral("<br>");
  t += QStringLiteral("<b><i>chi</i><sup>2</sup> (df=") + circonenumber(r.chidf, 4) +
       QStringLiteral("):</b><ind x=\"90\">") + circonenumber(r.chi2, 4) + plabel + circonenumber(r.chip, 5) +
       QStringLiteral("<br>");
  return t;
}

QString circonenote(const Tcircone& r) {
  QString t = QStringLiteral(
      "<i>Oltra says:</i> The Rayleigh test assumes a unimodal (von Mises) distribution, which may not hold, and "
      "the chi<sup> 2</sup> test is rather useless, so I prefer the Rao test. The result of this test can be "
      "reported as follows: \"");
  // The wording depends on the Monte Carlo p, the same value that is printed at the end of the
  // sentence, so verdict and number agree. The limit is strict: 0.049 gives a preferred
  // orientation, 0.05 does not. The quotation mark opened above is closed after the p value.
  t += r.raomcp < 0.05 ? QStringLiteral("There is a significantly preferred orientation ")
                       : QStringLiteral("There is no significantly preferred orientation ");
  t += QStringLiteral("(Rao <i>U</i> = ") + circonenumber(r.raou, 4) + QStringLiteral(", <i>p</i>=") +
       circonenumber(r.raomcp, 5) + QStringLiteral(")\"");
  return t;
}

}  // namespace vemra
