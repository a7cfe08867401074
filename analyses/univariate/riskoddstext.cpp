/*
 * Joins the result text from small lambdas that format one number, one interval or one captioned
 * value, in a fixed order with a rule after the difference and after the risk ratio.
 */
#include "riskoddstext.h"

#include <numerics/numbertext.h>

namespace vemra {

QString riskoddstext(const Triskodds& r, QChar sep) {
  auto value = [sep](double x) { return definedfloattext(x, 5, 2, sep); };
  auto interval = [sep](double lower, double upper) {
    return QStringLiteral("<b>95% confidence:</b><ind x=\"150\">[") + definedfloattext(lower, 4, 2, sep) +
           QStringLiteral(" .. ") + definedfloattext(upper, 4, 2, sep) + QStringLiteral("]<br>");
  };
  auto line = [&value](const char* caption, double x) {
    return QString::fromUtf8(caption) + QStringLiteral("<ind x=\"150\">") + value(x) + QStringLiteral("<br>");
  };
  // Six lines for the difference and four for each ratio make the fourteen; the rules are extra.
  QString t = line("<b>Risk difference:</b>", r.rd) + interval(r.rdlower, r.rdupper);
  t += line("<b><i>z pooled:</i></b>", r.zpooled) + line("<b><i>p</i> (same):</b>", r.ppooled);
  t += line("<b><i>z unpooled:</i></b>", r.zunpooled) + line("<b><i>p</i> (same):</b>", r.punpooled);
  t += QStringLiteral("<hr><br>");
  t += line("<b>Risk ratio:</b>", r.rr) + interval(r.rrlower, r.rrupper) + line("<b><i>z:</i></b>", r.zrr);
  // The same pieces line() would join, with the rule appended to the closing break.
  t += QStringLiteral("<b><i>p</i> (ratio=1):</b><ind x=\"150\">") + value(r.prr) + QStringLiteral("<br><hr><br>");
  t += line("<b>Odds ratio:</b>", r.odds) + interval(r.orlower, r.orupper) + line("<b><i>z:</i></b>", r.zor);
  t += line("<b><i>p</i> (ratio=1):</b>", r.por);
  return t;
}

}  // namespace vemra
