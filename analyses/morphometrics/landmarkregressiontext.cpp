/*
 * Builds the regression's result text as HTML, passing the real numbers through the caller's
 * formatter, and lets the missing values of the multivariate test decide how far the MANOVA part
 * goes.
 */
#include "landmarkregressiontext.h"

namespace vemra {

QString landmarkregressiontext(const Tlandmarkregression& r, const std::function<QString(double)>& number) {
  const QString ind = QStringLiteral("<ind x=\"100\">");
  QString s = QStringLiteral("<b>Overall statistics</b><br><b><i>R</i><sup>2</sup>:</b>") + ind + number(r.R2) +
              QStringLiteral("<br><b>MSE:</b>") + ind + number(r.MSE) + QStringLiteral("<br><br><b>MANOVA</b><br>");
  if (!ismissing(r.wilks))
    s += QStringLiteral("<b>Wilks\u00B4 lambda:</b>") + ind + number(r.wilks) + QStringLiteral("<br>");
  // A missing p ends the text here, after the lambda if there is one, so F and its degrees of
  // freedom are not printed without p.
  if (ismissing(r.p)) return s + QStringLiteral("<b>FAILED</b>");
  return s + QStringLiteral("<b><i>F</i>:</b>") + ind + number(r.F) + QStringLiteral("<br><b>df1:</b>") + ind +
         QString::number(r.df1) + QStringLiteral("<br><b>df2:</b>") + ind + number(r.df2) +
         QStringLiteral("<br><b><i>p</i>(regr):</b>") + ind + number(r.p) + QStringLiteral("<br>");
}

}  // namespace vemra
