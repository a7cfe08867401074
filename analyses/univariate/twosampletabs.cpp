/*
 * Turns finished test results into the marked-up rows of one tab and, for some tabs, a
 * spoken-style note beside them. Each public function works alone: it puts the sample names and
 * counts first, appends the statistics row by row, and returns the tab by value, with no state
 * shared between calls. Result fields of a step that was not run keep their defaults, so refusal
 * texts and flags have to be read before the numbers they govern. The ind stops set columns, and
 * the rows of a tab reuse the same stops to line up.
 */
#include "twosampletabs.h"

#include <cmath>

#include "bayesverdict.h"
#include "twosampletext.h"

namespace vemra {

namespace {

// Starts with a space because it is glued to the end of a finished sentence; kstext and adtext add
// it last, whatever the p.
const char* strangetest = " By the way, equal distribution is a strange thing to test for. Are you sure you want this?";
// Added when the test's own p and the Monte Carlo p fall on different sides of 0.05, not merely
// when they differ.
const char* disagreement = " (The permutation test does not quite agree, but this is OK).";

// The words of Cohen's D.
const char* effectword(double d) {
  // The first match wins, so the bounds must stay ascending. Each bound belongs to the next band:
  // 0.2 is "Small" and 0.5 is "Medium". d is expected as a magnitude, since a negative value would
  // land in the first band.
  if (d < 0.01) return "Tiny";
  if (d < 0.2) return "Very small";
  if (d < 0.5) return "Small";
  if (d < 0.8) return "Medium";
  if (d < 1.2) return "Large";
  if (d < 2) return "Very large";
  return "Huge";
}

// "(lower upper)", or "N/A" for an interval without limits.
QString limitstext(const Tlimits& l, QChar sep) {
  // Without this check the default limits would be printed as an interval from 0 to 0, which reads
  // like a real result. A bootstrap with too few replicates comes here.
  if (!l.exist) return QStringLiteral("N/A");
  return QStringLiteral("(") + twosamplenumber(sep, l.lower) + QStringLiteral(" ") + twosamplenumber(sep, l.upper) +
         QStringLiteral(")");
}

// The start of the notes on a test's p: "... indicates [no ]significant
// difference in <what> (<statistic> = x, <i>p</i> = p)."
QString significancenote(const char* test, const char* what, const char* statistic, double x, double p, QChar sep) {
  // The verdict uses p as computed, before it is shortened for display, and p = 0.05 exactly
  // counts as not significant. The three strings are inserted as they stand, so callers may pass
  // markup such as italics in them.
  return QStringLiteral("<i>Oltra says:</i> The ") + QString::fromUtf8(test) + QStringLiteral(" indicates ") +
         (p >= 0.05 ? QStringLiteral("no ") : QString()) + QStringLiteral("significant difference in ") +
         QString::fromUtf8(what) + QStringLiteral(" (") + QString::fromUtf8(statistic) + QStringLiteral(" = ") +
         twosamplenumber(sep, x, 3) + QStringLiteral(", <i>p</i> = ") + twosamplenumber(sep, p, 3) +
         QStringLiteral(").");
}

QString ttestlines(const Tttestresult& r, QChar sep) {
  // Five is the usual precision of the rows; the Bayes factor and Cohen's D ask for 4.
  auto num = [sep](double x, int precision = 5) { return twosamplenumber(sep, x, precision); };
  QString t = QStringLiteral("<b>Difference between means:</b><ind x=\"220\">") + num(r.difference) +
              QStringLiteral("<br>");
  t += QStringLiteral("<b>95% conf. interval (parametric):</b><ind x=\"220\">") + limitstext(r.parametric, sep) +
       QStringLiteral("<br>");
  t += QStringLiteral("<b>95% conf. interval (bootstrap):</b><ind x=\"220\">") + limitstext(r.bootstrap, sep) +
       QStringLiteral("<br><br>");
  // Shared by the rows below so that their p and critical values stay in the same columns;
  // changing a stop here moves all of them together.
  const QString samemean = QStringLiteral("<ind x=\"220\"><b><i>p</i> (same mean)</b>:<ind x=\"320\">");
  const QString critical = QStringLiteral("<ind x=\"440\"><b>Critical <i>t</i> value (p=0.05):</b><ind x=\"600\">");
  // r.t carries the sign of mean1 - mean2, but the row shows its size only, in keeping with the
  // difference above, which is absolute too.
  t += QStringLiteral("<b><i>t</i> :</b><ind x=\"100\">") + num(std::fabs(r.t)) + samemean + num(r.p) + critical +
       num(r.tcritical) + QStringLiteral("<br>");
  t += QStringLiteral("<font color=\"gcBrown\"><b>Uneq. var. <i>t</i> :</b><ind x=\"100\">") +
       num(std::fabs(r.welcht)) + samemean + num(r.welchp) + QStringLiteral("</font>") + critical +
       num(r.welchcritical) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Monte Carlo permutation:</b>") + samemean + num(r.montecarlop) + QStringLiteral("<br>");
  // The row is left out for more than 26 values in all, where exactp still holds its default of 1
  // and would pass for a computed p.
  if (r.exact) t += QStringLiteral("<b>Exact permutation:</b>") + samemean + num(r.exactp) + QStringLiteral("<br>");
  t += QStringLiteral("<br><b>Bayes factor:</b><ind x=\"220\">") + num(r.bayesfactor, 4) +
       QStringLiteral("<ind x=\"410\"><b>Cohen´s <i>D</i>:</b><ind x=\"540\">") + num(r.cohend, 4) +
       QStringLiteral("<br>");
  // Stop 540 is the one used for the Cohen's D number in the row above, so the word for the effect
  // lands under its number.
  return t + bayesverdictline(r.bayesfactor) + QStringLiteral("<ind x=\"540\">") + QString::fromUtf8(effectword(r.cohend)) +
         QStringLiteral(" effect size<br>");
}

// The Fligner-Killeen lines of the coefficients of variation.
QString flignerkilleentext(const Tcvarresult& r, QChar sep) {
  auto num = [sep](double x) { return twosamplenumber(sep, x); };
  const QString text = QStringLiteral("<b><i>T </i>:</b><ind x=\"100\">") + num(r.t) + QStringLiteral("<br>") +
                       QStringLiteral("<b>Expected <i>T </i>:</b><ind x=\"100\">") + num(r.expectedt) +
                       QStringLiteral("<br>");
  // T and its expectation are still shown, but z, p1 and p2 were never set in this case; printing
  // them would show z = 0 and p = 1.
  if (!r.ztested) return text + QStringLiteral("<br>Zero standard error on <i>T</i>, <i>z</i> test failed<br>");
  return text + QStringLiteral("<b><i>z </i>:</b><ind x=\"100\">") + num(r.z) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>p</i> (one-tailed):</b><ind x=\"100\">") + num(r.p1) + QStringLiteral("<br>") +
         QStringLiteral("<b><i>p</i> (two-tailed):</b><ind x=\"100\">") + num(r.p2) + QStringLiteral("<br>");
}

}  // namespace

Ttwosampletab ttesttext(const Ttwosamples& s, const Tttestresult& r, QChar sep) {
  auto num = [sep](double x) { return twosamplenumber(sep, x); };
  Ttwosampletab tab;
  tab.text = twosampleheading("t tests for equal means") + twosamplenames(s, 220) + twosamplecounts(s, 220, 320) +
             twosamplepair("Mean:", num(r.mean1), num(r.mean2), 220, 320) +
             twosamplepair("95% conf.:", limitstext(r.meanlimits1, sep), limitstext(r.meanlimits2, sep), 220, 320) +
             twosamplepair("Variance:", num(r.var1), num(r.var2), 220, 320) + QStringLiteral("<br>");
  // Tested after the means, intervals and variances are written because those are computed even
  // for a refused test. Returning here leaves hasnote false, so a refused t test has no note.
  if (!r.refusal.isEmpty()) {
    tab.text += QStringLiteral("<b>") + r.refusal + QStringLiteral("<br>");
    return tab;
  }
  tab.text += ttestlines(r, sep);
  tab.hasnote = true;
  // The note takes its verdict from the Welch p, not the pooled one. With p = 0.04 and welchp =
  // 0.06 it says "no significant difference", although the pooled row shows a p below 0.05.
  tab.note = QStringLiteral(
                 "<i>Oltra says:</i> A lot of stuff here, but the most important is perhaps the \"Unequal variance t "
                 "test\" (Welch test). It reports ") +
             (r.welchp >= 0.05 ? QStringLiteral("no ") : QString()) +
             QStringLiteral("significant difference in means (<i>t</i> = ") +
             twosamplenumber(sep, std::fabs(r.welcht), 3) + QStringLiteral(", <i>p</i> = ") +
             twosamplenumber(sep, r.welchp, 3) +
             QStringLiteral("). You should also report the effect size, e.g. the Cohen <i>D</i>. Careful with the "
                            "permutation test - it assumes equal variances!");
  return tab;
}

Ttwosampletab Ftesttext(const Ttwosamples& s, const Tftestresult& r, QChar sep) {
  auto num = [sep](double x) { return twosamplenumber(sep, x); };
  Ttwosampletab tab;
  // Set before the refusal check because both ways out of this function supply a note, unlike
  // ttesttext.
  tab.hasnote = true;
  // An alias of the returned tab's text, so each append below goes straight into the result.
  QString& t = tab.text;
  t = twosampleheading("F test for equal variances") + twosamplenames(s, 200) + twosamplecounts(s, 200, 310) +
      twosamplepair("Variance:", num(r.var1), num(r.var2), 200, 310) + QStringLiteral("<br>");
  // The variances above stay visible, which lets the user see the zero that caused the refusal.
  if (!r.refusal.isEmpty()) {
    t += QStringLiteral("<b>") + r.refusal + QStringLiteral("</b><br>");
    tab.note = QStringLiteral(
        "<i>Oltra says:</i> It seems that one or both samples consists of all identical values,  so there is zero "
        "variance. The F test can then not be computed.");
    return tab;
  }
  const QString samevar = QStringLiteral("<ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind x=\"310\">");
  t += QStringLiteral("<b><i>F</i> :</b><ind x=\"100\">") + num(r.f) + samevar + num(r.p) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Critical <i>F</i> value (p=0.05):</b><ind x=\"200\">") + num(r.fcritical) +
       QStringLiteral("<br>");
  t += QStringLiteral("<b>Monte Carlo permutation:</b>") + samevar + num(r.montecarlop) + QStringLiteral("<br>");
  if (r.exact) t += QStringLiteral("<b>Exact permutation:</b>") + samevar + num(r.exactp);
  tab.note = significancenote("classical <i>F</i> test", "variance", "<i>F</i>", r.f, r.p, sep);
  // Compares the two verdicts, not the two values: p = 0.04 with a Monte Carlo p of 0.06 adds the
  // remark, while 0.001 with 0.04 does not.
  if ((r.p < 0.05) != (r.montecarlop < 0.05))
    tab.note += QStringLiteral(" (The permutation test does not quite agree, but this is OK)");
  return tab;
}

Ttwosampletab manntext(const Ttwosamples& s, const Tmannwhitresult& r, QChar sep) {
  auto num = [sep](double x, int precision = 5) { return twosamplenumber(sep, x, precision); };
  const QString equal = QStringLiteral("<ind x=\"200\"><b><i>p</i> (equal)</b>:<ind x=\"310\">");
  Ttwosampletab tab;
  QString& t = tab.text;
  // No heading comes first because two tests share this tab and each gets its own further down.
  // The rank sums are doubles, so the division keeps fractions: ranks summing to 16 over 5 values
  // give 3.2. Both counts must be above zero.
  t = twosamplenames(s, 200) + twosamplecounts(s, 200, 310) +
      twosamplepair("Mean rank:", num(r.sum1 / s.n1), num(r.sum2 / s.n2), 200, 310) + QStringLiteral("<br>");
  t += QStringLiteral("<b><font color=\"gcBrown\">Mann-Whitney test for stochastic equality</font></b><br>");
  t += QStringLiteral("<b><i>U </i>:</b><ind x=\"100\">") + num(r.u) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>z</i> :</b><ind x=\"100\">") + num(r.z) + equal + num(r.p) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Monte Carlo permutation:</b>") + equal + num(r.montecarlop) + QStringLiteral("<br>");
  if (r.exact) t += QStringLiteral("<b>Exact permutation:</b>") + equal + num(r.exactp) + QStringLiteral("<br>");
  // The size word is derived from the unrounded A, not from the four-digit number beside it.
  t += QStringLiteral("<br><b>Vargha-Delaney <i>A</i> effect size:</b><ind x=\"200\">") + num(r.a, 4) +
       varghadelaneysize(r.a);
  t += QStringLiteral("<br><br><b><font color=\"gcBrown\">Brunner-Munzel test for stochastic equality</font></b><br>");
  // An infinite BM stands for samples whose ranges do not overlap, so words replace the number.
  t += QStringLiteral("<b><i>phat </i>:</b><ind x=\"100\">") + num(r.phat) +
       QStringLiteral("<ind x=\"200\"><b><i>BM </i></b>:<ind x=\"310\">") +
       (std::isinf(r.bm) ? QStringLiteral("Undefined (no overlap)") : num(r.bm));
  // df depends on bmdefined, not on the infinity check above, because it is also missing when all
  // values are equal or there is no spread. The p is printed either way.
  t += QStringLiteral("<br><b><i>df </i>:</b><ind x=\"100\">") + (r.bmdefined ? num(r.df) : QStringLiteral("N/A")) +
       equal + num(r.bmp) + QStringLiteral("<br>");
  // This p belongs to Brunner-Munzel and is separate from the Monte Carlo p above. No exact row
  // follows, as the result holds a single exact p, already shown in the Mann-Whitney part.
  t += QStringLiteral("<b>Monte Carlo permutation:</b>") + equal + num(r.bmmontecarlop) + QStringLiteral("<br>");
  return tab;
}

Ttwosampletab moodtext(const Ttwosamples& s, const Tmoodresult& r, QChar sep) {
  auto num = [sep](double x) { return twosamplenumber(sep, x); };
  Ttwosampletab tab;
  QString& t = tab.text;
  t = twosampleheading("Mood test for equal medians") + twosamplenames(s, 200) + twosamplecounts(s, 200, 310) +
      QStringLiteral("<br>");
  t += QStringLiteral("<b>Chi<sup>2</sup>:</b><ind x=\"100\">") + num(r.chi2) +
       QStringLiteral("<ind x=\"200\"><b><i>p</i> (same med.):</b><ind x=\"310\">") + num(r.p) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Fisher exact</b><ind x=\"200\"></b>");
  // A refusal by Fisher's routine replaces only this row; the chi-square row above remains valid,
  // so there is no early return.
  if (!r.fisherrefusal.isEmpty())
    t += r.fisherrefusal + QStringLiteral("<br>");
  else
    t += QStringLiteral("<b><i>p</i> (same med.):</b><ind x=\"310\">") + num(r.fisherp) + QStringLiteral("<br>");
  return tab;
}

Ttwosampletab kstext(const Ttwosamples& s, const Tksresult& r, QChar sep) {
  auto num = [sep](double x) { return twosamplenumber(sep, x); };
  const QString same = QStringLiteral("<ind x=\"200\"><b><i>p</i> (same dist.)</b>:<ind x=\"310\">");
  Ttwosampletab tab;
  tab.text = twosampleheading("Kolmogorov-Smirnov test for equal distributions") + twosamplenames(s, 200) +
             twosamplecounts(s, 200, 310) + QStringLiteral("<br>") +
             QStringLiteral("<b><i>D</i> :</b><ind x=\"100\">") + num(r.d) + same + num(r.p) + QStringLiteral("<br>") +
             QStringLiteral("<b>Monte Carlo permutation:</b>") + same + num(r.montecarlop) + QStringLiteral("<br>");
  tab.hasnote = true;
  tab.note = significancenote("Kolmogorov-Smirnov test", "distribution", "<i>D</i>", r.d, r.p, sep);
  // The order of the additions matters: the verdict, then this remark about it, then the general
  // comment on the kind of test.
  if ((r.p < 0.05) != (r.montecarlop < 0.05)) tab.note += QString::fromUtf8(disagreement);
  tab.note += QString::fromUtf8(strangetest);
  return tab;
}

Ttwosampletab adtext(const Ttwosamples& s, const Tadresult& r, QChar sep) {
  auto num = [sep](double x, int precision = 5) { return twosamplenumber(sep, x, precision); };
  Ttwosampletab tab;
  QString& t = tab.text;
  const QString same = QStringLiteral("<ind x=\"230\"><b><i>p</i> (same dist.)</b>:<ind x=\"330\">");
  t = twosampleheading("Anderson-Darling test for equal distributions") + twosamplenames(s, 230) +
      twosamplecounts(s, 230, 330) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>A<sup>2</sup><sub>mn</sub></i> :</b><ind x=\"100\">") + num(r.a2) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>Z</i> :</b><ind x=\"100\">") + num(r.z) + same + num(r.p, 4) + QStringLiteral("<br>");
  tab.hasnote = true;
  // Begun before the permutation branch because that branch may extend it, and the closing remark
  // has to come after both.
  tab.note = significancenote("Anderson-Darling test", "distribution", "<i>A<sup>2</sup></i>", r.a2, r.p, sep);
  // The disagreement check must stay inside this branch. Without shuffles montecarlop is still 1,
  // so a p of 0.01 would be reported as contradicted by a test that never ran.
  if (r.permuted) {
    // The arg call applies to this literal alone, before the joining, so only its own placeholder
    // is filled.
    t += QStringLiteral("<b>Monte Carlo permutation, N=%1:</b>").arg(r.permutations) + same + num(r.montecarlop) +
         QStringLiteral("<br>");
    if ((r.p < 0.05) != (r.montecarlop < 0.05)) tab.note += QString::fromUtf8(disagreement);
  } else {
    t += QStringLiteral("<br>Monte Carlo permutation test not executed because of large sample size<br>");
  }
  tab.note += QString::fromUtf8(strangetest);
  return tab;
}

Ttwosampletab eppstext(const Ttwosamples& s, const Teppsresult& r, QChar sep) {
  auto num = [sep](double x) { return twosamplenumber(sep, x); };
  Ttwosampletab tab;
  QString& t = tab.text;
  t = twosampleheading("Epps-Singleton test for equal distributions") + twosamplenames(s, 200) +
      twosamplecounts(s, 200, 310) + QStringLiteral("<br>");
  // Only the heading, names and counts precede this, since a refused test has no statistic to
  // show; w and p would be their defaults.
  if (!r.refusal.isEmpty()) {
    t += QStringLiteral("<i>") + r.refusal + QStringLiteral("</i><br>");
    return tab;
  }
  t += QStringLiteral("<b><i>W<sub>2</sub></i> :</b><ind x=\"100\">") + num(r.w) +
       QStringLiteral("<ind x=\"200\"><b><i>p</i> (same dist.)</b>:<ind x=\"310\">") + num(r.p) +
       QStringLiteral("<br><br>");
  if (r.smallsample) t += QStringLiteral("Small sample correction was applied<br><br>");
  // The conclusion is written into the tab itself, as this tab has no note. The boundary matches
  // significancenote: p = 0.05 is not significant.
  t += r.p < 0.05 ? QStringLiteral("Distributions are significantly different<br>")
                  : QStringLiteral("Distributions are not significantly different<br>");
  return tab;
}

Ttwosampletab cvartext(const Ttwosamples& s, const Tcvarresult& r, QChar sep) {
  Ttwosampletab tab;
  QString& t = tab.text;
  t = twosampleheading("Fligner-Kileen test for equal coefficients of variation") + twosamplenames(s, 220) +
      twosamplecounts(s, 220, 330);
  // Comes before the coefficients, unlike the check in ttesttext, because a refusal here leaves
  // even cv1 and cv2 uncomputed at 0.
  if (!r.refusal.isEmpty()) {
    t += QStringLiteral("<b>") + r.refusal + QStringLiteral("</b><br>");
    return tab;
  }
  // The coefficients arrive as percentages, so they are not scaled here.
  t += twosamplepair("CV:", twosamplenumber(sep, r.cv1), twosamplenumber(sep, r.cv2), 220, 330);
  t += twosamplepair("95% conf.:", limitstext(r.limits1, sep), limitstext(r.limits2, sep), 220, 330) +
       QStringLiteral("<br>");
  // Takes care of the case without a z test itself, so no check of ztested is needed here.
  t += flignerkilleentext(r, sep);
  return tab;
}

}  // namespace vemra
