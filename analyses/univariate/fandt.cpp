#include "fandt.h"

#include <cstdint>

#include <numerics/numbertext.h>
#include <numerics/twosample.h>

namespace vemra {

QString fandttests(const Tfandtinput& in, QChar decimalseparator) {
  double m1 = 0, v1 = 0, m2 = 0, v2 = 0;
  std::int32_t n1 = 0, n2 = 0;
  if (!editnumber(in.mean1, m1)) return QStringLiteral("Invalid value for mean 1<br>");
  if (!editnumber(in.var1, v1)) return QStringLiteral("Invalid value for variance 1<br>");
  if (!editinteger(in.n1, n1)) return QStringLiteral("Invalid value for sample 1 size N<br>");
  if (!editnumber(in.mean2, m2)) return QStringLiteral("Invalid value for mean 2<br>");
  if (!editnumber(in.var2, v2)) return QStringLiteral("Invalid value for variance 2<br>");
  if (!editinteger(in.n2, n2)) return QStringLiteral("Invalid value for sample 2 size<br>");
  if (v1 <= 0 || v2 <= 0) return QStringLiteral("Invalid value (negative or zero) for variance<br>");
  if (n1 < 2 || n2 < 2) return QStringLiteral("Invalid value for sample size N<br>");

  double t = 0, p = 1, tw = 0, pw = 1, dfw = 0, f = 0, pf = 1, df1 = 0, df2 = 0;
  ttestpooled(v1, v2, m1, m2, n1, n2, t, p);
  ttestwelch(v1, v2, m1, m2, n1, n2, tw, pw, dfw);
  ftest(v1, v2, n1, n2, f, pf, df1, df2);
  auto num = [decimalseparator](double x) { return generalfloattext(x, 5, 2, decimalseparator); };
  auto line = [&num](const char* label, double value, const char* plabel, double pvalue) {
    return QStringLiteral("<b>") + QString::fromUtf8(label) + QStringLiteral(" :</b><ind x=\"100\">") + num(value) +
           QStringLiteral("<ind x=\"200\"><b><i>p</i> (") + QString::fromUtf8(plabel) +
           QStringLiteral(")</b>:<ind x=\"310\">") + num(pvalue) + QStringLiteral("<br>");
  };
  return line("<i>F</i>", f, "same var.", pf) + line("<i>t</i>", t, "same mean", p) +
         line("Uneq. var. <i>t</i>", tw, "same mean", pw);
}

}  // namespace vemra
