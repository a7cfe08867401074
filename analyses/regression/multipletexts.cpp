/*
 * Turns a finished regression result into display strings without computing any statistics beyond
 * the root of R^2. multiplestatstext builds the markup in one string, and multipletable builds
 * rows whose number cells come from coefficientcells. Both format through definedfloattext with
 * the caller's separator.
 */
#include "multipletexts.h"

#include <cmath>

#include <numerics/numbertext.h>
#include <platform/markuptext.h>

namespace vemra {

QString multiplestatstext(const Tmultipleresult& r, const QString& dependent, QChar separator) {
  const auto num = [separator](double x) { return definedfloattext(x, 5, 2, separator); };
  const QString tab = QStringLiteral("<ind x=\"140\">");
  QString t;
  t += QStringLiteral("<b>Dependent variable:</b>") + tab + markupname(dependent) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>N</i>:</b>") + tab + QString::number(r.n) + QStringLiteral("<br>");
  // The test keeps a negative R^2 away from the square root. A NaN is not below 0, so it goes
  // through num like the other values.
  t += QStringLiteral("<b>Multiple <i>R</i>:</b>") + tab + (r.r2 < 0.0 ? QStringLiteral("NA") : num(std::sqrt(r.r2))) +
       QStringLiteral("<br>");
  t += QStringLiteral("<b>Multiple <i>R</i><sup>2</sup>:</b>") + tab + num(r.r2) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Multiple <i>R</i><sup>2</sup> adj.:</b>") + tab + num(r.adjr2) + QStringLiteral("<br><br>");
  t += QStringLiteral("<b>ANOVA</b><br>");
  t += QStringLiteral("<b><i>F</i></b>:") + tab + num(r.F) + QStringLiteral("<br>");
  t += QStringLiteral("<b>df1, df2</b>:") + tab + QString::number(r.df1) + QStringLiteral(", ") +
       QString::number(r.df2) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>p</i></b>:") + tab + num(r.pF) + QStringLiteral("<br>");
  return t;
}

// Needs a result without a refusal: a refused one has p set but coefs empty, and the loop would
// read past its end.
std::vector<QStringList> multipletable(const Tmultipleresult& r, const QStringList& colnames, QChar separator) {
  const auto cell = [separator](double x) { return definedfloattext(x, 5, 2, separator); };
  std::vector<QStringList> table;
  table.push_back({QString(), QStringLiteral("Coeff."), QStringLiteral("Std.err."), QStringLiteral("t"),
                   QStringLiteral("p"), QStringLiteral("R^2")});
  for (std::int32_t k = 1; k <= r.p + 1; ++k) {
    // colnames[0] is the dependent, so k = 2 takes colnames[1], the first independent.
    const QString name = k == 1 ? QStringLiteral("Constant") : colnames.value(k - 1);
    table.push_back(QStringList{name} + coefficientcells(r.coefs[static_cast<std::size_t>(k - 1)], k == 1, cell));
  }
  return table;
}

QStringList coefficientcells(const Tcoefstat& c, bool constant, const std::function<QString(double)>& number) {
  // The constant gets an empty last cell rather than none, so with its name the row has six cells
  // like the header.
  return {number(c.coef), number(c.se), number(c.t), number(c.p), constant ? QString() : number(c.r2)};
}

}  // namespace vemra
