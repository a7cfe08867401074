/*
 * Turns the fits into markup for the statistics tab and into rows of cells for the grid. Both
 * functions only read the result; the one arithmetic here is the fitted value and its residual,
 * formed from the stored line for each row.
 */
#include "linmultivartexts.h"

#include <numerics/numbertext.h>

namespace vemra {

QString multivarstatstext(const Tmultivarresult& r, QChar separator) {
  const auto num = [separator](double x) { return definedfloattext(x, 4, 2, separator); };
  const QString tab = QStringLiteral("<ind x=\"100\">");
  QString s = QStringLiteral("<b>Overall statistics</b><br><b><i>R</i><sup>2</sup>:</b>") + tab + num(r.r2) +
              QStringLiteral("<br>");
  s += QStringLiteral("<b>MSE:</b>") + tab + num(r.mse) + QStringLiteral("<br><br>");
  s += QStringLiteral("<b>MANOVA</b><br>");
  // The text ends at the first value that is lacking, so R^2 and MSE remain visible above the
  // failure, and lambda too when only F and p are lacking.
  if (r.manova.state == Twilks::failed) return s + QStringLiteral("<b>FAILED</b>");
  s += QStringLiteral("<b>Wilks\u00B4 lambda:</b>") + tab + num(r.manova.lambda) + QStringLiteral("<br>");
  if (r.manova.state == Twilks::lambdaonly) return s + QStringLiteral("<b>FAILED</b>");
  s += QStringLiteral("<b><i>F</i>:</b>") + tab + num(r.manova.F) + QStringLiteral("<br>");
  // df1 is held as a double but is a count of dependents, so it is written as a whole number.
  s += QStringLiteral("<b>df1:</b>") + tab + QString::number(static_cast<std::int32_t>(r.df1)) +
       QStringLiteral("<br>");
  s += QStringLiteral("<b>df2:</b>") + tab + num(r.df2) + QStringLiteral("<br>");
  s += QStringLiteral("<b><i>p</i>(regr):</b>") + tab + num(r.manova.p) + QStringLiteral("<br>");
  return s;
}

std::vector<QStringList> multivartable(const Tmultivarresult& r, const QStringList& colnames, int table,
                                       QChar separator) {
  const auto num = [separator](double x) { return definedfloattext(x, 5, 2, separator); };
  std::vector<QStringList> rows;
  if (table == 0) {
    rows.push_back({QStringLiteral("Variable"), QStringLiteral("Slope"), QStringLiteral("Error"),
                    QStringLiteral("Intercept"), QStringLiteral("Error"), QStringLiteral("r"), QStringLiteral("p")});
    // Names count from 0 with x first, so name j belongs to dependent j, whose values lie in data
    // column j + 1.
    for (std::int32_t j = 1; j < r.N; ++j)
      rows.push_back({colnames.value(j), num(r.slopes[j]), num(r.errslopes[j]), num(r.intercepts[j]),
                      num(r.errintercepts[j]), num(r.rs[j]), num(r.ps[j])});
    return rows;
  }
  rows.push_back(colnames.mid(0, r.N));
  for (std::int32_t i = 1; i <= r.M; ++i) {
    const double x = r.arr[i][1];
    // A row without x keeps its place, so grid row i stays data row i below the titles.
    QStringList row{ismissing(x) ? QStringLiteral("?") : num(x)};
    for (std::int32_t j = 1; j < r.N; ++j) {
      if (ismissing(x)) {
        row << QString();
        continue;
      }
      const double fit = r.intercepts[j] + r.slopes[j] * x;
      // With intercept 1, slope 2 and x = 3 the fit is 7, and y = 7.5 leaves 0.5. Where the
      // dependent was missing, y is the imputed column mean, so a residual appears there as well.
      // Any table number other than 0 and 2 gives residuals.
      row << num(table == 2 ? fit : r.arr[i][j + 1] - fit);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace vemra
