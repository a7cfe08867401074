/*
 * Writes the one-way ANOVA and Kruskal-Wallis results as markup, appending one piece after another
 * to a string. Each function binds its separator into a small num formatter, so the numbers passed
 * through it share one decimal mark. The figures come finished from the result records, apart from
 * the total sum of squares, its degrees of freedom and the verdict sentences.
 */
#include "anovatexts.h"

#include <numerics/numbertext.h>

#include "bayesverdict.h"

namespace vemra {

QString anovatext(const Tonewayanova& a, QChar sep) {
  const auto num = [sep](double x, int precision) { return definedfloattext(x, precision, 2, sep); };
  const auto ind = [](int x) { return QStringLiteral("<ind x=\"%1\">").arg(x); };
  // This table has its own tab stops, such as 120 and 210, and does not use anovaheader; a change
  // of stops here must be repeated in the ind calls below.
  QString t = QStringLiteral(
      "<b>Test for equal means</b><br><br><b><ind x=\"120\">Sum of sqrs<ind x=\"210\">df<ind x=\"250\">Mean square"
      "<ind x=\"350\"><i>F</i><ind x=\"450\"><i>p</i> (same)<ind x=\"550\">Critical <i>F</i> (p=0.05)</b><br>"
      "<b>Between groups:</b><ind x=\"120\">");
  t += num(a.ssb, 6) + ind(210) + QString::number(a.dfb) + ind(250) + num(a.msb, 6) + ind(350) + num(a.f, 4) +
       ind(450) + num(a.p, 4) + ind(550) + num(a.fcrit, 4);
  t += QStringLiteral("<br><b>Within groups:</b><ind x=\"120\">") + num(a.ssw, 6) + ind(210) + QString::number(a.dfw) +
       ind(250) + num(a.msw, 6);
  // The permutation heading stands in the free right part of the within-groups line, and its value
  // falls under it, at stop 450 of the total line. The 99999 is fixed text, not read from the
  // result.
  t += QStringLiteral("<ind x=\"450\"><b>Permutation <i>p</i> (n=99999)</b><br><b>Total:</b><ind x=\"120\">") +
       num(a.ssb + a.ssw, 6) + ind(210) + QString::number(a.N - 1) + ind(450) + num(a.permp, 4);
  // Var(error) is the within-groups mean square itself.
  t += QStringLiteral(
           "<br><br><b>Components of variance (only for random effects):</b><br><b>Var(group):</b><ind x=\"100\">") +
       num(a.vargroup, 6) + QStringLiteral("<ind x=\"200\"><b>Var(error):</b><ind x=\"300\">") + num(a.msw, 6) +
       QStringLiteral("<ind x=\"400\"><b>ICC:</b><ind x=\"450\">") + num(a.icc, 6);
  t += QStringLiteral("<br><br><b><i>omega</i><sup>2</sup>:</b><ind x=\"100\">") + num(a.omega2, 4);
  t += QStringLiteral(
           "<br><br><b>Levene´s test for homogeneity of variance, from means<ind x=\"350\"><i>p</i> (same):</b>"
           "<ind x=\"450\">") +
       num(a.levenemeanp, 4);
  t += QStringLiteral("<br><b>Levene´s test, from medians<ind x=\"350\"><i>p</i> (same):</b><ind x=\"450\">") +
       num(a.levenemedianp, 4);
  t += QStringLiteral("<br><br><b>Welch <i>F</i> test in the case of unequal variances:</b> <i>F</i>=") +
       num(a.welchf, 4) + QStringLiteral(", df=") + num(a.welchdf, 4) + QStringLiteral(", <i>p</i>=") +
       num(a.welchp, 4);
  // A factor beyond double range reads "INF".
  t += QStringLiteral("<br><br><b>Bayes factor:</b> ") + generalfloattext(a.bf, 4, 2, sep) + QStringLiteral(" (") +
       QString::fromUtf8(bayesverdict(a.bf)) + QStringLiteral(")<br>");
  return t;
}

QString kruskaltext(const Tkruskal& r, QChar sep) {
  // Unlike in anovatext, the precision is fixed at 4 for all three numbers.
  const auto num = [sep](double x) { return definedfloattext(x, 4, 2, sep); };
  QString t = QStringLiteral(
      "<b>Kruskal-Wallis test for equal medians</b><br><br><b><i>H</i> (<i>chi</i><sup>2</sup>):</b>"
      "<ind x=\"150\">");
  t += num(r.h) + QStringLiteral("<br><b><i>H<sub>c</sub></i> (tie corrected):</b><ind x=\"150\">") + num(r.hc) +
       QStringLiteral("<br><b><i>p</i> (same):</b><ind x=\"150\">") + num(r.p) + QStringLiteral("<br><br>");
  // A p value that is not a number is not significant.
  t += r.p < 0.05 ? QStringLiteral("There is a significant difference between sample medians<br>")
                  : QStringLiteral("There is no significant difference between sample medians<br>");
  return t;
}

}  // namespace vemra
