#include "multiplereg.h"

#include <cmath>
#include <numeric>

#include <numerics/numbertext.h>
#include <platform/markuptext.h>

namespace vemra {

QString multiplerefusal(const Tmyarray& arr) {
  if (arr.numrows < arr.numcolumns + 1) return QStringLiteral("Need more rows than columns");
  return {};
}

namespace {

QString multipletext(const Tmultipleresult& r, const QString& dependent, QChar sep) {
  const auto num = [sep](double x) { return definedfloattext(x, 5, 2, sep); };
  const QString tab = QStringLiteral("<ind x=\"140\">");
  QString t;
  t += QStringLiteral("<b>Dependent variable:</b>") + tab + markupname(dependent) + QStringLiteral("<br>");
  t += QStringLiteral("<b><i>N</i>:</b>") + tab + QString::number(r.n) + QStringLiteral("<br>");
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

}  // namespace

Tmultipleresult multipleregression(const Tmyarray& arr, QChar textseparator, QChar tableseparator) {
  Tmultipleresult r;
  r.n = arr.numrows;
  r.p = arr.numcolumns - 1;
  std::vector<std::int32_t> independents(static_cast<std::size_t>(r.p));
  std::iota(independents.begin(), independents.end(), 2);
  const TarrayDD X = designmatrix(arr.arr, r.n, independents);
  const TarrayDD Y = responsematrix(arr.arr, r.n, {1});
  const Tolsfit fit = olsfit(X, r.n, r.p + 1, Y, 1);
  if (!fit.ok) {
    r.error = QStringLiteral("Matrix not invertible - multiple regression failed");
    return r;
  }
  double mean = 0.0;
  for (std::int32_t i = 1; i <= r.n; ++i) mean += Y[i][1];
  mean /= r.n;
  double sst = 0.0;
  for (std::int32_t i = 1; i <= r.n; ++i) sst += (Y[i][1] - mean) * (Y[i][1] - mean);
  if (sst == 0.0) {
    r.error = QStringLiteral("All dependent values equal - multiple regression failed");
    return r;
  }
  const double sse = residualsscp(fit, X, Y)[1][1];
  r.df1 = r.p;
  r.df2 = r.n - r.p - 1;
  r.r2 = 1.0 - sse / sst;
  r.adjr2 = 1.0 - (1.0 - r.r2) * (r.n - 1) / (r.n - r.p - 1);
  r.F = (r.r2 / r.df1) / ((1.0 - r.r2) / r.df2);
  r.pF = fupper(r.F, r.df1, r.df2);
  r.coefs = coefficientstats(fit, 1, X, Y, sse);
  r.text = multipletext(r, arr.colnames.value(0), textseparator);

  const auto cell = [tableseparator](double x) { return definedfloattext(x, 5, 2, tableseparator); };
  r.table.push_back({QString(), QStringLiteral("Coeff."), QStringLiteral("Std.err."), QStringLiteral("t"),
                     QStringLiteral("p"), QStringLiteral("R^2")});
  for (std::int32_t k = 1; k <= r.p + 1; ++k) {
    const QString name = k == 1 ? QStringLiteral("Constant") : arr.colnames.value(k - 1);
    r.table.push_back(QStringList{name} + coefficientcells(r.coefs[static_cast<std::size_t>(k - 1)], k == 1, cell));
  }
  return r;
}

}  // namespace vemra
