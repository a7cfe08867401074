// The Transform menu's commands that rewrite the selected numbers of the
// current sheet in place: "Log 10", "Subtract mean", "Remove trend",
// "Convert to ranks", "Row percentage", "Row normalize length" and, in
// "Landmarks", "Bookstein fitting (2D)". Each
// result goes back into the very cell its value came from (through the row
// map of the selection record, so switched-off rows inside the selection are
// left alone), written with up to 15 significant digits; missing cells are
// not written. A completed command records the sheet as an undo state.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <numerics/descriptive.h>
#include <numerics/linefit.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>
#include <platform/dialogs.h>
#include <kit/sheetwriter.h>

#include "mainUnit.h"

namespace vemra {

namespace {
// The frame of the column transforms: every selected column of numbers
// (getcolumns leaves "String" columns out) is handed to transform, which
// writes its results. When accept refuses a column (after its message),
// nothing at all is written.
void transformcolumns(TmainForm& form, const std::function<void(Tsheetwriter&, const Tcolumn&)>& transform,
                      const std::function<bool(const Tcolumn&)>& accept = {}) {
  TcolumnsP columns;
  if (!form.getcolumns(columns)) return;
  if (accept)
    for (const TcolumnP& col : columns->columnlist)
      if (!accept(*col)) return;
  Tsheetwriter w(form, form.currentsheet());
  for (const TcolumnP& col : columns->columnlist) transform(w, *col);
  w.commit();
}

// Rewrites each present value of a column as f(value).
void mapcolumn(Tsheetwriter& w, const Tcolumn& col, const std::function<double(double)>& f) {
  for (int k = 1; k <= col.nall; ++k)
    if (col.vec[k] != missingvalue) w.setnumber(col, k, f(col.vec[k]));
}

// The value of a column in a grid row: missing when the row is not one of
// the column's.
double valueinrow(const Tcolumn& col, int gridrow) {
  const std::int32_t* first = col.gridrows.begin() + 1;
  const std::int32_t* found = std::lower_bound(first, first + col.nall, gridrow);
  return found != first + col.nall && *found == gridrow ? col.vec[found - col.gridrows.begin()] : missingvalue;
}

// The grid rows of one or two columns, in order (each column's switched-on
// rows from its first to its last selected value).
std::vector<int> rowsofcolumns(const std::vector<const Tcolumn*>& cols) {
  std::set<int> rows;
  for (const Tcolumn* col : cols)
    for (int k = 1; k <= col->nall; ++k) rows.insert(col->gridrows[k]);
  return {rows.begin(), rows.end()};
}

// The frame of the row transforms: each record row whose measure s (the sum
// of term over its present values) is not 0 within rounding of the terms it
// adds has every present value v rewritten as f(v, s).
void transformrows(TmainForm& form, const std::function<double(double)>& term,
                   const std::function<double(double, double)>& f) {
  TmyarrayP a;
  if (!form.getarray(a, false)) return;
  Tsheetwriter w(form, form.currentsheet());
  for (int i = 1; i <= a->numrows; ++i) {
    // A sum within rounding of the terms it adds is 0: a row summing to 0 in
    // exact arithmetic (0.1, 0.2, -0.3) keeps its values, as (1, 1, -2) does.
    double s = 0, size = 0;
    for (int j = 1; j <= a->numcolumns; ++j)
      if (a->arr[i][j] != missingvalue) {
        s += term(a->arr[i][j]);
        size += std::fabs(term(a->arr[i][j]));
      }
    if (zerowithinrounding(s, size)) continue;
    for (int j = 1; j <= a->numcolumns; ++j)
      if (a->arr[i][j] != missingvalue) w.setnumber(*a, i, j, f(a->arr[i][j], s));
  }
  w.commit();
}
}  // namespace

// Every value is checked before any cell is written: a zero or negative value
// stops the command with the sheet unchanged.
void TmainForm::MenuItemLogtransClick() {
  const auto positive = [](const Tcolumn& col) {
    for (int k = 1; k <= col.nall; ++k)
      if (col.vec[k] != missingvalue && col.vec[k] <= 0) {
        dialogs().showerror(QStringLiteral("Can not log-transform zero or negative values"));
        return false;
      }
    return true;
  };
  static const double invln10 = 1.0 / std::log(10.0);
  transformcolumns(
      *this, [](Tsheetwriter& w, const Tcolumn& col) { mapcolumn(w, col, [](double v) { return std::log(v) * invln10; }); },
      positive);
}

// A value equal to the mean within rounding of the column's largest
// magnitude (Troundingspread) writes 0: its difference is the rounding of
// the mean (0.2 beside 0.1 and 0.3 less 0.20000000000000004).
void TmainForm::MenuItemSubtractmeanClick() {
  transformcolumns(*this, [](Tsheetwriter& w, const Tcolumn& col) {
    const double mean = vecmean(col.vec), magnitude = largestpresent(col.vec, col.nall);
    mapcolumn(w, col, [mean, magnitude](double v) {
      Troundingspread spread;
      spread.add(v, magnitude);
      spread.add(mean, magnitude);
      return spread.none() ? 0.0 : v - mean;
    });
  });
}

// Removes the least-squares line from one column (fitted against the
// position of each value) or from the second of two columns (fitted against
// the first). The values are paired by grid row; a row without both values
// gets "?" in the column that is detrended. "String" columns carry no values
// and are not among the columns read.
void TmainForm::MenuItemRemovetrendClick() {
  TcolumnsP columns;
  if (!getcolumns(columns)) return;
  std::vector<const Tcolumn*> cols;
  for (const TcolumnP& col : columns->columnlist) cols.push_back(col.get());
  if (cols.empty() || cols.size() > 2) {
    dialogs().showerror(QStringLiteral("Must select one or two columns"));
    return;
  }
  const std::vector<int> rows = rowsofcolumns(cols);
  const auto count = static_cast<std::int32_t>(rows.size());
  if (count < 3) {
    dialogs().showerror(QStringLiteral("More than two values must be given"));
    return;
  }
  TarrayD x(count + 1), y(count + 1);
  for (int k = 1; k <= count; ++k) {
    x[k] = cols.size() == 1 ? k : valueinrow(*cols.front(), rows[k - 1]);
    y[k] = valueinrow(*cols.back(), rows[k - 1]);
  }
  // No spread is read from the values: 0.3 beside 0.1 + 0.2 has none, as
  // equal values have, though their standard deviation is not 0.
  if (equalwithinrounding(x, count)) {
    dialogs().showerror(QStringLiteral("Zero variation on X"));
    return;
  }
  if (equalwithinrounding(y, count)) {
    dialogs().showerror(QStringLiteral("Zero variance on Y"));
    return;
  }
  double a = 0, b = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
  bool err = false;
  linefit(x, y, count, TarrayD(), 0, a, b, siga, sigb, chi2, q, false, err);
  Tsheetwriter w(*this, currentsheet());
  const int target = cols.back()->colnum;
  if (!err)
    for (int k = 1; k <= count; ++k)
      w.setnumber(target, rows[k - 1],
                  x[k] != missingvalue && y[k] != missingvalue ? y[k] - (b * x[k] + a) : missingvalue);
  // A line that cannot be fitted writes nothing, yet counts as a change.
  w.markchanged();
  w.commit();
}

// Ranks of the present values, 1 for the smallest; tied values share the
// mean of the ranks they span.
void TmainForm::MenuItemRankClick() {
  transformcolumns(*this, [](Tsheetwriter& w, const Tcolumn& col) {
    TarrayD a(col.nall + 1);
    TarrayI rows(col.nall + 1);
    std::int32_t m = 0;
    for (int k = 1; k <= col.nall; ++k)
      if (col.vec[k] != missingvalue) {
        ++m;
        a[m] = col.vec[k];
        rows[m] = col.gridrows[k];
      }
    heapsort2(m, a, rows);
    double tiesum = 0;
    rankties(m, a, tiesum);
    for (int k = 1; k <= m; ++k) w.setnumber(col.colnum, rows[k], a[k]);
  });
}

// Each row's values as percentages of the row's sum; a row summing to 0
// keeps its values.
void TmainForm::MenuItemRowpercClick() {
  transformrows(*this, [](double v) { return v; }, [](double v, double sum) { return 100 * v / sum; });
}

// Each row's values divided by the row's length (the root of its sum of
// squares); a row of zeros keeps its values.
void TmainForm::MenuItemRownormalizeClick() {
  transformrows(*this, [](double v) { return v * v; }, [](double v, double ss) { return v / std::sqrt(ss); });
}

// Bookstein shape coordinates: each row's landmarks (X, Y pairs of columns)
// expressed in the frame where landmark 1 lies at (0, 0) and landmark 2 at
// (1, 0). Missing values take their column's mean first. A row whose
// landmarks 1 and 2 coincide (within rounding: 0.3 beside 0.1 + 0.2) has no
// such frame: the command then stops before writing anything. With an odd number of columns the last is left alone.
void TmainForm::MenuItemBooksteinClick() {
  TmyarrayP a;
  if (!getarray(a, false)) return;
  if (a->numcolumns < 6) {
    dialogs().showerror(QStringLiteral("At least six columns (three landmarks) must be selected"));
    return;
  }
  imputecolmeans(a->arr);
  // A column without any value stays missing: its cells are not written, and
  // a row without its baseline is not fitted.
  const auto present = [](double v) { return v != missingvalue; };
  const auto hasbaseline = [&](const auto& row) {
    return present(row[1]) && present(row[2]) && present(row[3]) && present(row[4]);
  };
  for (int i = 1; i <= a->numrows; ++i) {
    const auto row = a->arr[i];
    if (hasbaseline(row) && rangewithinrounding(row[1], row[3]) && rangewithinrounding(row[2], row[4])) {
      dialogs().showerror(QStringLiteral("Landmarks 1 and 2 coincide in row ") + a->rownames[i - 1]);
      return;
    }
  }
  Tsheetwriter w(*this, currentsheet());
  for (int i = 1; i <= a->numrows; ++i) {
    const auto row = a->arr[i];
    if (!hasbaseline(row)) continue;
    // The row is taken in the unit of the power of two that brings the
    // baseline into [0.5, 1) (exact): the coordinates are the same in any
    // unit, and D of landmarks near 1E-200 does not underflow to 0.
    const double x1 = row[1], y1 = row[2];
    const double unit = unitscalefor(std::max(std::fabs(row[3] - x1), std::fabs(row[4] - y1)));
    const double dx = (row[3] - x1) * unit, dy = (row[4] - y1) * unit;
    const double D = dx * dx + dy * dy;
    for (int l = 1; l <= a->numcolumns / 2; ++l) {
      const double X = row[2 * l - 1], Y = row[2 * l];
      if (!present(X) || !present(Y)) continue;
      const double u = (X - x1) * unit, v = (Y - y1) * unit;
      w.setnumber(*a, i, 2 * l - 1, (dx * u + dy * v) / D);
      w.setnumber(*a, i, 2 * l, (dx * v - dy * u) / D);
    }
  }
  w.commit();
}

}  // namespace vemra
