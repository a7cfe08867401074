#pragma once
// Evaluating an expression over the selected columns of a sheet, cell by
// cell, with the variables of each cell: its column's statistics, its
// neighbours, its indices and references to other columns of the sheet.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

#include "mathparser.h"

namespace vemra {

class Tgrid;
struct Tcolumn;
struct Tcolumns;

// Sets the column variables from a column's values 1..M (missing values
// skipped): mean, stdev (divisor n - 1), median, iqr (vecpercentile at 0.75
// minus at 0.25 of the sorted values), min, max, n and sum = n * mean; the
// running sum "integral" starts at 0.
void setcolumnvariables(Tmathparser& p, const TarrayD& values);

// The value of the column named `name` (compared in upper case with the
// "Name" cells of the data columns; the first match counts) in grid row
// `row`, as the cell now reads: 0 when no column has the name, the missing
// value for an empty or "?" cell, false when the cell is not a number.
bool columnreference(const Tgrid& g, const QString& name, int row, double& value);

// The outcome of an evaluation over a selection.
struct Texpressionrun {
  int syntaxerror = 0;         // its code (1, 3 to 6): nothing was written
  bool matherrors = false;     // some cell reads "Error"
  bool invalidnumber = false;  // the expression holds a number that cannot be read (code 7)
};

// Writes a result's text: value k of a column.
using Texpressionwrite = std::function<void(const Tcolumn& col, std::int32_t k, const QString& text)>;

// Evaluates p.FInput at every present value of the columns of cols, in
// order, and writes each result: "?" for the missing
// value, "Error" for a math error, else the number's text (floattostr).
// Column references read grid g in the value's own row, as it stands,
// cells already written included. A syntax error stops the run at the first
// value, before anything is written: the syntax depends on the text alone.
Texpressionrun evaluatecolumns(Tmathparser& p, const Tcolumns& cols, const Tgrid& g, const Texpressionwrite& write);

}  // namespace vemra
