/*
 * Writes the numbers of the paired tests as marked-up text and computes no statistic itself.
 * pairedtext binds the decimal separator once and passes it to one builder per section, then joins
 * the pieces in order. Each builder ends its own lines, so the sections need nothing between them,
 * and values line up at the indents 110 and 320, with second labels at 200.
 */
#include "twosamplepairedtexts.h"

#include <numerics/numbertext.h>
#include <platform/markuptext.h>

#include "bayesverdict.h"
#include "twosamplepaired.h"
#include "twosampletext.h"

namespace vemra {

namespace {

// Numbers as the text writes them: precision 5 unless given, digits 2.
struct Tpairednumbers {
  QChar decimalseparator;
  QString operator()(double x, int precision = 5) const {
    return generalfloattext(x, precision, 2, decimalseparator);
  }
};

// `<ind x="200"><b>label</b><ind x="320">`: the second column of a line.
QString pairedsecond(const char* label) {
  // The label goes in as markup, not escaped, so that it can carry tags such as those around p;
  // only fixed strings belong here, while column names go through markupname.
  return QStringLiteral("<ind x=\"200\"><b>") + QString::fromUtf8(label) + QStringLiteral("</b><ind x=\"320\">");
}

QString pairedheader(const Tpairedtests& r, const Tpairednumbers& num) {
  QString t = QStringLiteral("<i><b>") + markupname(r.name1) + QStringLiteral("</b></i><ind x=\"200\"><i><b>") +
              markupname(r.name2) + QStringLiteral("</b></i><br>");
  // One N serves both samples, because only complete pairs are counted.
  t += QStringLiteral("<b>N:</b><ind x=\"110\">") + QString::number(r.n) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Mean:</b><ind x=\"110\">") + num(r.mean1) + pairedsecond("Mean:") + num(r.mean2) +
       QStringLiteral("<br>");
  t += QStringLiteral("<b>Median:</b><ind x=\"110\">") + num(r.median1) + pairedsecond("Median:") + num(r.median2) +
       QStringLiteral("<br><br>");
  return t;
}

QString pairedttesttext(const Tpairedttest& r, const Tpairednumbers& num) {
  // A refusal replaces the whole section, heading included, because the numbers still hold their
  // defaults and would read as results.
  if (!r.refusal.isEmpty()) return r.refusal + QStringLiteral("<br><br>");
  QString t = QStringLiteral("<b><font color=\"gcBrown\">t test</font></b><br>");
  // A space parts the two bounds, as a comma could be taken for the decimal separator.
  t += QStringLiteral("<b>Mean difference:</b><ind x=\"110\">") + num(r.meandifference) + pairedsecond("95% conf.:") +
       QStringLiteral("(") + num(r.lower) + QStringLiteral(" ") + num(r.upper) + QStringLiteral(")<br>");
  // t is signed but the mean difference above it is not, so a negative t beside a positive
  // difference is normal.
  t += QStringLiteral("<i><b>t :</b></i><ind x=\"110\">") + num(r.t) + pairedsecond("<i>p</i> (same mean):") +
       num(r.p) + QStringLiteral("<br>");
  // The 22 in the text is typed out, here and in the Wilcoxon section, so a change of
  // pairedexactmaxn must be repeated in both.
  if (r.exact)
    t += QStringLiteral("<b>Exact permutation:</b>") + pairedsecond("<i>p</i> (same mean):") + num(r.exactp) +
         QStringLiteral("<br><br>");
  else
    t += QStringLiteral("Exact test not executed (N>22)<br><br>");
  t += QStringLiteral("<b>Bayes factor:</b><ind x=\"110\">") + num(r.bayesfactor, 4) + QStringLiteral("<br>") +
       bayesverdictline(r.bayesfactor) + QStringLiteral("<br><br>");
  return t;
}

QString pairedsigntext(const Tpairedsigntest& r, const Tpairednumbers& num) {
  return QStringLiteral("<b><font color=\"gcBrown\">Sign test</font></b><br><i><b>r :</b></i><ind x=\"110\">") +
         QString::number(r.r) + pairedsecond("<i>p</i> (same median):") + num(r.p) + QStringLiteral("<br><br>");
}

QString pairedwilcoxontext(const Tpairedwilcoxon& r, const Tpairednumbers& num) {
  QString t = QStringLiteral("<b><font color=\"gcBrown\">Wilcoxon test for stochastic equality</font>");
  // The limit applies to the non-zero differences, not to the N of the header: 10 pairs with 5
  // equal ones give n0 = 5 and show the note.
  if (r.n0 < 6) t += QStringLiteral(" (normal approximation inaccurate)");
  t += QStringLiteral(" :</b><br>");
  t += QStringLiteral("<b><i>W :</i></b><ind x=\"110\">") + num(r.w) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Normal appr. <i>z :</i></b><ind x=\"110\">") + num(r.z) + pairedsecond("<i>p</i> (equal):") +
       num(r.p) + QStringLiteral("<br>");
  // The round count is part of the label and has to follow pairedmontecarlorounds.
  t += QStringLiteral("<b>Monte Carlo (n=99999):</b>") + pairedsecond("<i>p</i> (equal):") + num(r.montecarlop) +
       QStringLiteral("<br>");
  // Here the N of the message is n0. Of 30 pairs with 8 equal ones 22 differences remain, so this
  // exact test runs although the permutation test above did not.
  if (r.exact)
    t += QStringLiteral("<b>Exact:</b>") + pairedsecond("<i>p</i> (equal):") + num(r.exactp) +
         QStringLiteral("<br><br>");
  else
    t += QStringLiteral("Exact test not executed (N>22)<br><br>");
  // In the column of the values: the label reaches past the second column,
  // which would move that column, and the line of the interval with it, out
  // of the window.
  t += QStringLiteral("<b>Vargha-Delaney <i>A</i> effect size:</b><ind x=\"320\">") + num(r.varghadelaneya, 4) +
       varghadelaneysize(r.varghadelaneya) + QStringLiteral("<br>");
  return t;
}

}  // namespace

QString pairedtext(const Tpairedtests& r, QChar decimalseparator) {
  // The builders share this one object by reference, so every decimal number in the text gets the
  // same separator.
  const Tpairednumbers num{decimalseparator};
  return pairedheader(r, num) + pairedttesttext(r.ttest, num) + pairedsigntext(r.sign, num) +
         pairedwilcoxontext(r.wilcoxon, num);
}

}  // namespace vemra
