// The script routines that make and index arrays, read the run's selection
// and the run's sheet, and write cells of that sheet.

#include <files/changecommas.h>
#include <kit/document.h>
#include <sheet/sheetfill.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>
#include <graph/grcontext.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include <climits>
#include <cmath>

#include "scriptUnit.h"
#include "scriptarrays.h"
#include "scriptengine.h"
#include "scriptroutines.h"

namespace vemra {

using script::Tarray;
using script::Tkind;
using script::Tresult;
using script::Tscriptargs;
using script::Tvalue;

namespace {

// The most cells a script's write may grow a sheet to: far beyond the sheets
// the program works with, and still within memory.
constexpr std::int64_t maxscriptsheetcells = 50'000'000;

// A size argument of `vector` or `array`: a number beyond any array is
// refused as such rather than as a number that is no integer.
std::int64_t sizearg(const Tscriptargs& a, int i) {
  const Tvalue& v = a.variant(i);
  if (v.kind() == Tkind::real && std::isfinite(v.asreal()) && std::fabs(v.asreal()) > double(Tarray::maxelements))
    script::fail(v.asreal() < 0 ? QStringLiteral("Negative array size") : QStringLiteral("Array too large"));
  return a.integer(i);
}

// A row or column number of an array, at least 1.
std::int64_t arrayindexarg(const Tscriptargs& a, int i) {
  const std::int64_t k = a.integer(i);
  if (k < 1) script::fail(QStringLiteral("Index out of bounds"));
  return k;
}

// Row k (column = false) or column k (column = true) of a matrix as a new
// vector; zeros beyond the matrix.
Tvalue matrixline(const Tscriptargs& a, bool column) {
  const Tarray& m = scriptmatrixarg(a.variant(0));
  const std::int64_t k = arrayindexarg(a, 1);
  // The vector runs along one dimension; k indexes the other.
  const int along = column ? 0 : 1, indexed = 1 - along;
  const std::int64_t n = std::max<std::int64_t>(m.hi[along], 0);
  Tvalue v = newscriptvector(n);
  if (k > m.hi[indexed]) return v;
  Tarray& out = v.mutablearray();
  script::inblocks(n, [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from + 1; i <= to; ++i)
      out.reals[static_cast<std::size_t>(i - 1)] = script::toreal(m.get(column ? m.offset(i, k) : m.offset(k, i)));
  });
  return v;
}

// The run's selection, fetched on first use; null when none can be had (the
// fetch has shown its box, and the next call tries again).
const Tmyarray* runselection() {
  TmyarrayP& arr = scriptForm->selectedarr;
  if (!arr) document().getarray(arr, false);
  return arr.get();
}

Tvalue spreadsheetarrayProc(const Tscriptargs&) {
  const Tmyarray* s = runselection();
  if (!s) return Tvalue::integer(0);
  return scriptvalue(s->arr, s->numrows, s->numcolumns);
}

Tvalue spreadsheetgroupsProc(const Tscriptargs& a) {
  const std::int64_t k = a.integer(0);
  const Tmyarray* s = runselection();
  if (!s || k > s->numgroups) return Tvalue::integer(0);
  Tvalue v = newscriptvector(s->numrows);
  if (k < 1 || k > 4) return v;
  const TarrayI* nums[] = {&s->group1nums, &s->group2nums, &s->group3nums, &s->group4nums};
  Tarray& out = v.mutablearray();
  for (std::int32_t i = 1; i <= s->numrows; ++i) out.reals[static_cast<std::size_t>(i - 1)] = (*nums[k - 1])[i];
  return v;
}

Tvalue spreadsheetsymbolsProc(const Tscriptargs&) {
  const Tmyarray* s = runselection();
  if (!s) return Tvalue::integer(0);
  Tvalue v = newscriptvector(s->numrows, Tkind::integer);
  Tarray& out = v.mutablearray();
  for (std::int32_t i = 0; i < s->numrows; ++i) out.ints[static_cast<std::size_t>(i)] = symbolindex(s->rowsymbols[i]);
  return v;
}

// The first n names of a list as a new vector of texts.
Tvalue textvector(const QStringList& names, std::int32_t n) {
  Tvalue v = newscriptvector(n, Tkind::text);
  Tarray& out = v.mutablearray();
  for (std::int32_t i = 0; i < n; ++i) out.values[static_cast<std::size_t>(i)] = Tvalue::text(names[i]);
  return v;
}

Tvalue spreadsheetrowlabelsProc(const Tscriptargs&) {
  const Tmyarray* s = runselection();
  return s ? textvector(s->rownames, s->numrows) : Tvalue::integer(0);
}

Tvalue spreadsheetcolumnlabelsProc(const Tscriptargs&) {
  const Tmyarray* s = runselection();
  return s ? textvector(s->colnames, s->numcolumns) : Tvalue::integer(0);
}

// A script row or column number as a grid row or column: script row r is
// grid row r + 2 and column c grid column c + 3, so the header rows and
// attribute columns are reached from -1 and -2; nothing lies before them.
int gridrowarg(const Tscriptargs& a, int i) {
  const std::int64_t r = a.integer(i);
  if (r < -1 || r > INT_MAX - 3) script::fail(QStringLiteral("Row outside the sheet"));
  return static_cast<int>(r + 2);
}

int gridcolarg(const Tscriptargs& a, int i) {
  const std::int64_t c = a.integer(i);
  if (c < -2 || c > INT_MAX - 4) script::fail(QStringLiteral("Column outside the sheet"));
  return static_cast<int>(c + 3);
}

// The data column down to its last non-empty cell, each cell normalised by
// changecommas and read in the locale's format; "?", empty and unreadable
// cells are missing. The number 0 for a column without data cells.
Tvalue spreadsheetcolumnProc(const Tscriptargs& a) {
  const Tgrid* g = document().sheetgrid(scriptForm->sheet);
  const int c = gridcolarg(a, 0);
  if (c >= g->colcount()) return Tvalue::integer(0);
  int last = g->rowcount() - 1;
  while (last > namerow && g->cellempty(c, last)) --last;
  if (last <= namerow) return Tvalue::integer(0);
  const QChar separator = localedecimalseparator();
  Tvalue v = newscriptvector(last - namerow);
  Tarray& out = v.mutablearray();
  for (int r = firstdatarow; r <= last; ++r) {
    QString text = g->cells(c, r);
    changecommas(text, separator);
    double x = missingvalue;
    if (text.isEmpty() || text == QLatin1String("?") || !texttofloat(text, separator, x)) x = missingvalue;
    out.reals[static_cast<std::size_t>(r - firstdatarow)] = x;
  }
  return v;
}

// Writes the text unchanged; beyond the sheet's rows or columns the sheet
// grows to fit, with the layout of added rows and columns. A write into the
// type row makes the column's header picture and check boxes follow.
Tvalue spreadsheetsetProc(const Tscriptargs& a) {
  const int r = gridrowarg(a, 0), c = gridcolarg(a, 1);
  const QString text = a.text(2);
  Tsheetwriter& w = scriptForm->sheetwriter();
  Tgrid* g = w.grid();
  if (static_cast<std::int64_t>(std::max(r + 1, g->rowcount())) * std::max(c + 1, g->colcount()) > maxscriptsheetcells)
    script::fail(QStringLiteral("Cell outside the sheet"));
  if (r >= g->rowcount()) {
    const int old = g->rowcount();
    w.setrowcount(r + 1);
    for (int q = std::max(old, firstdatarow); q <= r; ++q) w.setnewrow(q);
  }
  if (c >= g->colcount()) {
    const int old = g->colcount();
    w.insertcols(old, c + 1 - old);
    for (int q = std::max(old, firstdatacol); q <= c; ++q) setnewcolumn(g, q, QString());
  }
  w.settext(c, r, text);
  if (r == typerow) document().followtypes(w.sheet());
  return {};
}

}  // namespace

void registersheetroutines(script::Tscriptengine& engine) {
  static const Troutinerow table[] = {
      {"vector", 1, Tresult::variant, [](const Tscriptargs& a) { return newscriptvector(sizearg(a, 0)); }},
      {"array", 2, Tresult::variant,
       [](const Tscriptargs& a) { return newscriptmatrix(sizearg(a, 0), sizearg(a, 1)); }},
      {"nrows", 1, Tresult::integer,
       [](const Tscriptargs& a) { return Tvalue::integer(scriptarrayarg(a.variant(0)).hi[0]); }},
      {"ncols", 1, Tresult::integer,
       [](const Tscriptargs& a) { return Tvalue::integer(scriptmatrixarg(a.variant(0)).hi[1]); }},
      {"row", 2, Tresult::variant, [](const Tscriptargs& a) { return matrixline(a, false); }},
      {"column", 2, Tresult::variant, [](const Tscriptargs& a) { return matrixline(a, true); }},
      {"spreadsheet_array", 0, Tresult::variant, spreadsheetarrayProc},
      {"spreadsheet_groups", 1, Tresult::variant, spreadsheetgroupsProc},
      {"spreadsheet_symbols", 0, Tresult::variant, spreadsheetsymbolsProc},
      {"spreadsheet_rowlabels", 0, Tresult::variant, spreadsheetrowlabelsProc},
      {"spreadsheet_columnlabels", 0, Tresult::variant, spreadsheetcolumnlabelsProc},
      {"spreadsheet_column", 1, Tresult::variant, spreadsheetcolumnProc},
      {"spreadsheet_set", 3, Tresult::none, spreadsheetsetProc},
  };
  registerroutinetable(engine, table);
}

}  // namespace vemra
