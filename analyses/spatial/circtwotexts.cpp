/*
 * Writes the results of the two-sample tests and of the circular correlation as markup. Both texts
 * start with the column names and share the helpers for the means and for a line with a statistic
 * and its p value. The left column has labels at the margin and values at 100, the right one
 * labels at 200 and values at 310. Everything comes from the arguments, so the texts can be built
 * on a background task.
 */
#include "circtwotexts.h"

#include <numerics/numbertext.h>
#include <platform/markuptext.h>

#include <cmath>

namespace vemra {

namespace {

// NaN marks a test that could not be computed, such as a correlation where one column holds a
// single repeated angle.
QString circtwonumber(double x, QChar sep) {
  return std::isnan(x) ? QStringLiteral("NA") : generalfloattext(x, 5, 2, sep);
}

QString circtwonames(const QString& name1, const QString& name2) {
  return QStringLiteral("<i><b>") + markupname(name1) + QStringLiteral("</b></i><ind x=\"200\"><i><b>") +
         markupname(name2) + QStringLiteral("</b></i><br><br>");
}

// "<b>label</b>" with the value at 100 and, at 200, "<b><i>p</i> (plabel):</b>"
// with p at 310.
QString circtwotestline(const char* label, double x, const char* plabel, double p, QChar sep) {
  // The labels are inserted as markup, which lets callers pass italics such as "<i>W</i> ". Text
  // from the user must not come in this way without markupname.
  return QStringLiteral("<b>") + QString::fromLatin1(label) + QStringLiteral(":</b><ind x=\"100\">") +
         circtwonumber(x, sep) + QStringLiteral("<ind x=\"200\"><b><i>p</i> (") + QString::fromLatin1(plabel) +
         QStringLiteral("):</b><ind x=\"310\">") + circtwonumber(p, sep) + QStringLiteral("<br>");
}

QString circtwomeans(double mean1, double mean2, QChar sep) {
  return QStringLiteral("<b>Mean:</b><ind x=\"100\">") + circtwonumber(mean1, sep) +
         QStringLiteral("<ind x=\"200\"><b>Mean:</b><ind x=\"310\">") + circtwonumber(mean2, sep) +
         QStringLiteral("<br>");
}

}  // namespace

QString circtwotext(const Tcirctwo& r, const QString& name1, const QString& name2, QChar sep) {
  QString t = circtwonames(name1, name2);
  t += QStringLiteral("<b><i>N</i>:</b><ind x=\"100\">") + QString::number(r.n1) +
       QStringLiteral("<ind x=\"200\"><b><i>N</i> :</b><ind x=\"310\">") + QString::number(r.n2) +
       QStringLiteral("<br>");
  t += circtwomeans(r.mean1, r.mean2, sep);
  // These lengths are not divided by the sample size: twelve equal angles show 12, not 1. They can
  // therefore be compared between samples only with N in view.
  t += QStringLiteral("<b>Res. length <i>R</i>:</b><ind x=\"100\">") + circtwonumber(r.r1, sep) +
       QStringLiteral("<ind x=\"200\"><b>Res. length <i>R</i> :</b><ind x=\"310\">") + circtwonumber(r.r2, sep) +
       QStringLiteral("<br><br>");
  t += QStringLiteral("<b>Watson-Williams test for equal means</b><br>") +
       QStringLiteral("<b>Overall <i>kappa</i> :</b><ind x=\"100\">") + circtwonumber(r.kappa, sep) +
       QStringLiteral("<br>") + QStringLiteral("<b>Overall <i>R</i> :</b><ind x=\"100\">") + circtwonumber(r.r, sep) +
       QStringLiteral("<br>") + circtwotestline("<i>U</i> ", r.f, "same mean", r.fp, sep) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Mardia-Watson-Wheeler test for equal distributions</b><br>") +
       circtwotestline("<i>W</i> ", r.w, "same", r.wp, sep);
  return t;
}

QString circcorrtext(const Tcirccorr& r, const QString& name1, const QString& name2, QChar sep) {
  QString t = circtwonames(name1, name2);
  // One N is enough here, because the correlation works on pairs and both columns have the same
  // count.
  t += QStringLiteral("<b><i>N</i>:</b><ind x=\"100\">") + QString::number(r.n) + QStringLiteral("<br>");
  t += circtwomeans(r.mean1, r.mean2, sep) + QStringLiteral("<br>");
  // The value stands at 250 instead of 100 to clear the long label.
  t += QStringLiteral("<b>Circular correlation coefficient <i>R</i> :</b><ind x=\"250\">") + circtwonumber(r.r, sep) +
       QStringLiteral("<br><br>");
  t += QStringLiteral("<b>Jammalamadaka-Sengupta test for circular correlation</b><br>") +
       circtwotestline("<i>T</i> ", r.t, "uncorr", r.p, sep);
  return t;
}

}  // namespace vemra
