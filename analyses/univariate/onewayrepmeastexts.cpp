/*
 * Turns the finished results of the two analyses into strings of result markup; the only
 * arithmetic is the total row and Friedman's degrees of freedom. Each function appends to one
 * string from left to right, where an ind mark sets the horizontal position of the piece that
 * follows, so the positions in a row must match those of its heading. Numbers pass through
 * generalfloattext with the caller's decimal separator.
 */
#include "onewayrepmeastexts.h"

#include <cmath>
#include <cstdint>

#include <numerics/numbertext.h>

#include "friedman.h"
#include "repmeas.h"

namespace vemra {

QString repmeastext(const Trepmeasanova& a, QChar decimalseparator) {
  auto num = [decimalseparator](double x, int precision) {
    return generalfloattext(x, precision, 2, decimalseparator);
  };
  auto ss = [&num](double x) { return num(x, 6); };
  // Not-a-number is shown as N/A here; ss has no such check, so it serves only the sums of squares
  // and mean squares.
  auto p4 = [&num](double x) { return std::isnan(x) ? QStringLiteral("N/A") : num(x, 4); };
  auto i = [](std::int32_t v) { return QString::number(v); };
  QString t = QStringLiteral(
      "<b>Test for equal means</b><br><br><b><ind x=\"150\">Sum of sqrs<ind x=\"250\">df<ind x=\"300\">Mean square"
      "<ind x=\"400\"><i>F</i><ind x=\"500\"><i>p</i> (same)</b><br>");
  t += "<b>Between groups:</b><ind x=\"150\">" + ss(a.ssb) + "<ind x=\"250\">" + i(a.dfb) + "<ind x=\"300\">" +
       ss(a.msb) + "<ind x=\"400\">" + p4(a.f) + "<ind x=\"500\">" + p4(a.p) + "<br>";
  // This row has no F. Its last cell is the heading of the permutation p, whose value stands below
  // it at the same position in the error row.
  t += "<b>Within groups:</b><ind x=\"150\">" + ss(a.ssw) + "<ind x=\"250\">" + i(a.dfw) + "<ind x=\"300\">" +
       ss(a.msw) + "<ind x=\"500\"><b>Perm. <i>p</i></b><br>";
  t += "<b>Error:</b><ind x=\"150\">" + ss(a.sse) + "<ind x=\"250\">" + i(a.dfe) + "<ind x=\"300\">" + ss(a.mse) +
       "<ind x=\"500\">" + p4(a.permp) + "<br>";
  t += "<b>Between subjects:</b><ind x=\"150\">" + ss(a.sss) + "<ind x=\"250\">" + i(a.dfs) + "<ind x=\"300\">" +
       ss(a.mss) + "<br>";
  // The within-groups part already contains the error and between-subjects parts, so only two
  // terms are added. With 3 treatments and 5 subjects the degrees of freedom are 2 + 12 = 14,
  // where 12 is 8 for error and 4 for subjects.
  t += "<b>Total:</b><ind x=\"150\">" + ss(a.ssb + a.ssw) + "<ind x=\"250\">" + i(a.dfb + a.dfw) + "<br><br>";
  t += QStringLiteral("<b>Levene\u00B4s test, homogeneity of variance, from means<ind x=\"350\"><i>p</i> (same):</b>"
                      "<ind x=\"450\">") +
       p4(a.levenemeanp) + "<br>";
  t += QStringLiteral("<b>Levene\u00B4s test, from medians<ind x=\"350\"><i>p</i> (same):</b><ind x=\"450\">") +
       p4(a.levenemedianp) + "<br><br>";
  t += "<b><i>Sphericity</i></b><br>";
  t += "<b>Greenhouse-Geisser epsilon:</b><ind x=\"225\">" + p4(a.gg) +
       "<ind x=\"300\"><b>Corrected df1, df2:</b><ind x=\"450\">" + p4(a.ggdf1) + ", " + p4(a.ggdf2) + "<br>";
  t += "<b>Corrected p(same):</b><ind x=\"225\">" + p4(a.ggp) + "<br>";
  t += "<b>Huynh-Feldt epsilon:</b><ind x=\"225\">" + p4(a.hf) +
       "<ind x=\"300\"><b>Corrected df1, df2:</b><ind x=\"450\">" + p4(a.hfdf1) + ", " + p4(a.hfdf2) + "<br>";
  t += "<b>Corrected p(same):</b><ind x=\"225\">" + p4(a.hfp) + "<br><br>";
  return t;
}

QString friedmantext(const Tfriedman& f, QChar decimalseparator) {
  auto num = [decimalseparator](double x) { return generalfloattext(x, 5, 2, decimalseparator); };
  QString t = "<b>Test for equal medians</b><br><br><b>chi<sup>2</sup>:</b><ind x=\"200\">" + num(f.chi2) +
              "<ind x=\"300\"><b>Degrees of freedom:</b><ind x=\"450\">" + QString::number(f.k - 1) + "<br>";
  t += "<b>chi<sup>2</sup>, tie corrected:</b><ind x=\"200\">" + num(f.chi2t) + "<br>";
  t += "<b>chi<sup>2</sup>, continuity corrected:</b><ind x=\"200\">" + num(f.chi2c) + "<br>";
  t += "<b><i>p</i> (same), asymptotic:</b><ind x=\"200\">" + num(f.p) + "<br>";
  // exactp is shown only when hasexact is set; otherwise the text ends with the asymptotic p.
  if (f.hasexact) t += "<b><i>p</i> (same), exact:</b><ind x=\"200\">" + num(f.exactp) + "<br>";
  return t;
}

}  // namespace vemra
