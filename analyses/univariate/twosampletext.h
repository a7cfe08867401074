#pragma once
// What the texts of the two-sample tests share: numbers as myfloat writes
// them (digits 2) with a decimal separator taken on the user-interface
// thread, the brown heading, the line of the two sample names and the lines
// that show one value of each sample side by side.

#include <QChar>
#include <QString>

#include <numerics/numbertext.h>
#include <platform/markuptext.h>

#include "twosampletests.h"

namespace vemra {

// x at the given precision and digits 2; "N/A" for a value that is not
// finite (W2 of samples without spread).
inline QString twosamplenumber(QChar decimalseparator, double x, int precision = 5) {
  return definedfloattext(x, precision, 2, decimalseparator);
}

// `<b><font color="gcBrown">title</font></b><br><br>`
inline QString twosampleheading(const char* title) {
  return QStringLiteral("<b><font color=\"gcBrown\">") + QString::fromUtf8(title) +
         QStringLiteral("</font></b><br><br>");
}

// The two names, the second at the tab stop x2.
inline QString twosamplenames(const Ttwosamples& s, int x2) {
  return QStringLiteral("<i><b>") + markupname(s.name1) + QStringLiteral("</b></i><ind x=\"%1\"><i><b>").arg(x2) +
         markupname(s.name2) + QStringLiteral("</b></i><br>");
}

// `<b>label</b><ind x="100">a<ind x="x2"><b>label</b><ind x="x3">b<br>`
inline QString twosamplepair(const char* label, const QString& a, const QString& b, int x2, int x3) {
  const QString l = QStringLiteral("<b>") + QString::fromUtf8(label) + QStringLiteral("</b>");
  return l + QStringLiteral("<ind x=\"100\">") + a + QStringLiteral("<ind x=\"%1\">").arg(x2) + l +
         QStringLiteral("<ind x=\"%1\">").arg(x3) + b + QStringLiteral("<br>");
}

// The "N:" line of the two sample sizes.
inline QString twosamplecounts(const Ttwosamples& s, int x2, int x3) {
  return twosamplepair("N:", QString::number(s.n1), QString::number(s.n2), x2, x3);
}

// The size of a Vargha-Delaney A effect, " (large)", " (medium)" or " (small)".
inline QString varghadelaneysize(double a) {
  if (a <= 0.29 || a >= 0.71) return QStringLiteral(" (large)");
  if (a <= 0.36 || a >= 0.64) return QStringLiteral(" (medium)");
  return QStringLiteral(" (small)");
}

}  // namespace vemra
