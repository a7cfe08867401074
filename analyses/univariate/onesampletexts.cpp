/*
 * Turns finished test results into the markup shown on the tabs; no statistic is computed here.
 * The t test, Wilcoxon and single-case writers build their text through Tonesampletext, which
 * joins label, tab stop and formatted value into one line, while the binomial writer hands its
 * numbers to proportionreport. Each writer looks at the result's refusal first and, when it is not
 * empty, returns that line alone. No state is kept between calls, so the order of calls does not
 * matter.
 */
#include "onesampletexts.h"

#include <numerics/numbertext.h>

#include "onesample.h"
#include "proportiontexts.h"

namespace vemra {

namespace {

// The lines of a tab's text: the label with its markup, the tab's tab stop, the value and
// the line's end.
struct Tonesampletext {
  QString stop;
  QChar decimalseparator;

  QString num(double v) const { return generalfloattext(v, 5, 2, decimalseparator); }
  QString line(const char* label, const QString& value, const char* end = "<br>") const {
    return QString::fromUtf8(label) + stop + value + QString::fromUtf8(end);
  }
  // Computed numbers enter here and pass through num; a typed value goes straight to the overload
  // above, so 2.50 is not rewritten.
  QString line(const char* label, double value, const char* end = "<br>") const { return line(label, num(value), end); }
  // The bounds are parted by a space, which keeps them readable when the decimal separator is
  // itself a comma.
  QString interval(const char* label, double lower, double upper, const char* end) const {
    return line(label, QStringLiteral("(") + num(lower) + QStringLiteral(" ") + num(upper) + QStringLiteral(")"), end);
  }
};

QString refusaltext(const QString& refusal) { return refusal + QStringLiteral("<br>"); }

}  // namespace

QString onesamplettesttext(const Tonesamplettest& r, const QString& typed, QChar decimalseparator) {
  if (!r.refusal.isEmpty()) return refusaltext(r.refusal);
  const Tonesampletext out{QStringLiteral("<ind x=\"130\">"), decimalseparator};
  QString text = out.line("<b>Given mean:</b>", typed);
  text += out.line("<b>Sample mean:</b>", r.mean);
  text += out.interval("<b>95% conf. interval:</b>", r.lower, r.upper, "<br>");
  text += out.line("<b>Difference:</b>", r.difference);
  text += out.interval("<b>95% conf. interval:</b>", r.differencelower, r.differenceupper, "<br><br>");
  text += out.line("<b><i>t</i> :</b>", r.t);
  text += out.line("<b><i>p</i> (same mean)</b>:", r.p, "<br><br>");
  // The comparison is strict, so a p of exactly 0.05 counts as not significant.
  text += r.p < 0.05 ? QStringLiteral("Means are significantly different<br>")
                     : QStringLiteral("Means are not significantly different</br>");
  return text;
}

QString onesamplewilcoxontext(const Tonesamplewilcoxon& r, const QString& typed, QChar decimalseparator) {
  if (!r.refusal.isEmpty()) return refusaltext(r.refusal);
  const Tonesampletext out{QStringLiteral("<ind x=\"120\">"), decimalseparator};
  QString text;
  // A warning only: z and its p are still written below it. A sample of 5 gets the note, one of 6
  // does not.
  if (r.n < 6) text += QStringLiteral("Normal approximation inaccurate (N<6)</br><br>");
  text += out.line("<b>Given median:</b>", typed);
  text += out.line("<b>Sample median:</b>", r.median);
  text += out.line("<b><i>W</i> :</b>", r.w);
  text += out.line("<b>Normal appr. <i>z :</i></b>", r.z);
  text += out.line("<b><i>p</i> (same median)</b>:", r.p);
  if (r.exact)
    text += out.line("<b><i>p</i> (exact)</b>:", r.exactp, "<br><br>");
  else
    text += QStringLiteral("Exact test not executed (N>12)<br><br>");
  // With an exact p of 0.06 and a normal p of 0.04 the medians are reported as not significantly
  // different.
  const double decisive = r.exact ? r.exactp : r.p;
  text += decisive < 0.05 ? QStringLiteral("Medians are significantly different<br>")
                          : QStringLiteral("Medians are not significantly different</br>");
  return text;
}

QString singlecasetext(const Tsinglecase& r, QChar decimalseparator) {
  if (!r.refusal.isEmpty()) return refusaltext(r.refusal);
  const Tonesampletext out{QStringLiteral("<ind x=\"120\">"), decimalseparator};
  QString text = out.line("<b>Sample mean:</b>", r.mean, "<br><br>");
  text += out.line("<b>Z:</b>", r.z);
  text += out.line("<b>p(two tailed):</b>", r.pz, "<br><br>");
  text += out.line("<b>t:</b>", r.t);
  text += out.line("<b>p(two tailed):</b>", r.pt, "<br><br>");
  // Judged by the p of t, not that of z: pz 0.04 with pt 0.07 gives no significant difference.
  text += r.pt < 0.05 ? QStringLiteral("Single case is significantly different from sample")
                      : QStringLiteral("Single case is not significantly different from sample");
  return text;
}

QString onesamplebinomialtext(const Tsingleproportion& r, QChar decimalseparator) {
  if (!r.refusal.isEmpty()) return refusaltext(r.refusal);
  return proportionreport(r.test, "Sample proportion:", "95% conf.", 160, decimalseparator);
}

}  // namespace vemra
