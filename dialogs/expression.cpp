/*
 * Computes an expression for the present values of the selected columns and hands the result texts
 * to a callback. evaluatecolumns first has setcolumnvariables set a column's statistics in the
 * parser, then sets the variables of one value and calls Parse. Names of other columns come back
 * through p.columnvalue to columnreference, which reads the grid in the row being evaluated.
 */
#include "expression.h"

#include <cmath>
#include <vector>

#include <sheet/sheetlayout.h>
#include <sheet/valuerange.h>
#include <numerics/descriptive.h>
#include <numerics/numbertext.h>
#include <numerics/records.h>
#include <numerics/sorting.h>
#include <platform/grid.h>

namespace vemra {

void setcolumnvariables(Tmathparser& p, const TarrayD& values) {
  const auto M = static_cast<std::int32_t>(values.length() - 1);
  TarrayD known(M + 1);
  std::int32_t n = 0;
  for (std::int32_t j = 1; j <= M; ++j)
    if (values[j] != missingvalue) known[++n] = values[j];
  // Cut to the n values found, because the median and percentile functions are given the array
  // alone.
  known.setlength(n + 1);
  p.pmean = vecmean(values);
  p.pstdev = vecstdev(values);
  p.pn = n;
  p.psum = p.pn * p.pmean;
  p.pintegral = 0;
  p.pmin = p.pmax = p.pmedian = p.piqr = 0;
  // With no value present the statistics above stay 0, and known[1] is not read.
  if (n == 0) return;
  p.pmin = p.pmax = known[1];
  for (std::int32_t j = 2; j <= n; ++j) {
    p.pmin = std::min(p.pmin, known[j]);
    p.pmax = std::max(p.pmax, known[j]);
  }
  p.pmedian = vecmedian(known);
  heapsort(n, known);
  p.piqr = vecpercentile(known, 0.75) - vecpercentile(known, 0.25);
}

bool columnreference(const Tgrid& g, const QString& name, int row, double& value) {
  value = 0;
  for (int c = firstdatacol; c < g.colcount(); ++c) {
    // Only the cell's text is turned to upper case here, so name must already be in upper case.
    if (g.cells(c, namerow).toUpper() != name) continue;
    QString text = g.cells(c, row);
    const QChar separator = localedecimalseparator();
    // Either decimal mark is accepted: "1.5" and "1,5" both take the locale's separator before
    // they are read.
    if (separator == QLatin1Char(','))
      text.replace(QLatin1Char('.'), QLatin1Char(','));
    else
      text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty() || text == QLatin1String("?")) {
      value = missingvalue;
      return true;
    }
    return texttofinite(text, separator, value);
  }
  return true;
}

namespace {
// Value j of a neighbouring column, or 0 where it has fewer values.
double expressionneighbour(const Tcolumn& col, std::int32_t j) { return j <= col.nall ? col.vec[j] : 0; }

// A result beyond the values the sheet takes counts as a math error, as an
// overflow does: written as a number, every analysis would refuse it.
bool expressionfailed(const Tmathparser& p) {
  // Written as a negated <= so that NaN, for which the comparison is false, counts as a failure
  // too.
  return p.MathError || (p.ParseValue != missingvalue && !(std::fabs(p.ParseValue) <= largestvalue));
}

QString expressionresulttext(const Tmathparser& p) {
  if (expressionfailed(p)) return QStringLiteral("Error");
  return p.ParseValue == missingvalue ? QStringLiteral("?") : floattostr(p.ParseValue);
}
}  // namespace

Texpressionrun evaluatecolumns(Tmathparser& p, const Tcolumns& cols, const Tgrid& g, const Texpressionwrite& write) {
  const auto N = static_cast<std::int32_t>(cols.columnlist.size());
  int row = 0;  // the grid row of the value evaluated
  // row is captured by reference, so the lookup follows the assignment made before each Parse.
  p.columnvalue = [&g, &row](const QString& name, double& value) { return columnreference(g, name, row, value); };
  Texpressionrun run;
  for (std::int32_t i = 1; i <= N && run.syntaxerror == 0; ++i) {
    const Tcolumn& col = *cols.columnlist[static_cast<std::size_t>(i - 1)];
    const std::int32_t M = col.nall;
    const TarrayD& v = col.vec;
    setcolumnvariables(p, v);
    for (std::int32_t j = 1; j <= M; ++j) {
      const double x = v[j];
      if (x == missingvalue) continue;
      // Includes the current value: 2, 3, 5 give running sums of 2, 5, 10.
      p.pintegral += x;
      p.pvarx = x;
      // Neighbours come from the columns as they were read, so results already written do not feed
      // into them, unlike column references.
      p.pvarxu = j > 1 ? v[j - 1] : 0;
      p.pvarxd = j < M ? v[j + 1] : 0;
      // i counts from 1 and columnlist from 0: the left neighbour is element i - 2, the right one
      // element i.
      p.pvarxl = i > 1 ? expressionneighbour(*cols.columnlist[static_cast<std::size_t>(i - 2)], j) : 0;
      p.pvarxr = i < N ? expressionneighbour(*cols.columnlist[static_cast<std::size_t>(i)], j) : 0;
      p.pvari = j;
      p.pvarj = i;
      row = col.gridrows[j];
      p.Parse();
      if (Tmathparser::issyntaxerror(p.TokenError)) {
        run.syntaxerror = p.TokenError;
        break;
      }
      run.matherrors = run.matherrors || expressionfailed(p);
      run.invalidnumber = run.invalidnumber || p.TokenError == 7;
      write(col, j, expressionresulttext(p));
    }
  }
  p.columnvalue = nullptr;  // it refers to this run's locals
  return run;
}

}  // namespace vemra
