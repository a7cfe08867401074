// The output routines of the script language: text, graph and table of the
// script output window.

#include <kit/windowkit.h>
#include <graph/builders.h>
#include <graph/ellipses.h>
#include <graph/histogram.h>
#include <graph/lines.h>
#include <graph/overlays.h>
#include <graph/polygons.h>
#include <graph/statbuilders.h>
#include <graph/symbols.h>
#include <graph/textobjects.h>
#include <numerics/numbertext.h>
#include <platform/grid.h>

#include "scriptUnit.h"
#include "scriptarrays.h"
#include "scriptengine.h"
#include "scriptoutputUnit.h"
#include "scriptroutines.h"

namespace vemra {

using script::Tkind;
using script::Tresult;
using script::Tscriptargs;
using script::Tvalue;

namespace {

grcontext& outgraph() { return scriptoutputForm->graph(); }

TalphaColor colorarg(const Tscriptargs& a, int i) {
  return TscriptForm::inttocolor(static_cast<int>(std::clamp<std::int64_t>(a.integer(i), -1, 8)));
}

// An element of an array argument as a line of text: numbers in the general
// format with the locale's decimal separator, other values as they are.
QString elementtext(const Tvalue& v) {
  return v.kind() == Tkind::real || v.kind() == Tkind::integer ? floattostr(script::toreal(v)) : script::totext(v);
}

// The lines of rows first..last of an array: an element of a vector, or a
// matrix row with each element followed by a TAB.
QStringList textlines(const script::Tarray& a, std::int64_t first, std::int64_t last) {
  QStringList lines;
  for (std::int64_t i = first; i <= last; ++i) {
    if (a.dims == 1) {
      lines << elementtext(a.get(a.offset(i)));
      continue;
    }
    QString line;
    script::inblocks(a.hi[1], [&](std::int64_t from, std::int64_t to) {
      for (std::int64_t j = from + 1; j <= to; ++j) line += elementtext(a.get(a.offset(i, j))) + QLatin1Char('\t');
    });
    lines << line;
  }
  return lines;
}

// A value as lines on the Text tab: a number or text as one line, an array
// one line per row from 1, written some 16,000 elements at a time: a long
// array can be stopped between blocks, and each block is large enough that
// the cost of an append to the text does not add up.
Tvalue textoutProc(const Tscriptargs& a) {
  const Tvalue& v = a.variant(0);
  if (v.kind() != Tkind::array) {
    scriptoutputForm->appendlines({script::totext(v)});
    return Tvalue::text(QString());
  }
  const script::Tarray& array = v.asarray();
  const std::int64_t rowlength = array.dims == 2 ? std::max<std::int64_t>(array.hi[1], 1) : 1;
  const std::int64_t block = std::max<std::int64_t>(16384 / rowlength, 1);
  for (std::int64_t first = 1; first <= array.hi[0]; first += block) {
    script::checkrun();
    scriptoutputForm->appendlines(textlines(array, first, std::min(array.hi[0], first + block - 1)));
  }
  return Tvalue::text(QString());
}

// x and y vectors of equal use: y must reach as far as x.
void pairedvectors(const Tscriptargs& a, TarrayD& x, TarrayD& y) {
  x = scriptvector(a.variant(0));
  y = scriptvector(a.variant(1));
  if (datacount(y) < datacount(x)) script::fail(QStringLiteral("The y vector is shorter than the x vector"));
}

// Calls add(x, y) for the point of two numbers, or for each pair of vectors.
template <class F>
void eachpoint(const Tscriptargs& a, F add) {
  if (a.variant(0).kind() != Tkind::array) {
    add(a.real(0), a.real(1));
    return;
  }
  TarrayD x, y;
  pairedvectors(a, x, y);
  script::inblocks(datacount(x), [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from + 1; i <= to; ++i) add(x[i], y[i]);
  });
}

int countarg(const Tscriptargs& a, int i, const char* what) {
  const std::int64_t k = a.integer(i);
  if (k < 1) script::fail(QStringLiteral("The number of %1 must be at least 1").arg(QLatin1String(what)));
  return static_cast<int>(std::min<std::int64_t>(k, histbinscap));
}

int tableindex(const Tscriptargs& a, int i) {
  const std::int64_t k = a.integer(i);
  if (k < 0) script::fail(QStringLiteral("Index out of bounds"));
  return static_cast<int>(std::min<std::int64_t>(k, maxresultcells));
}

// A table of rows x cols cells must stay within what a result table may hold.
void checktablesize(std::int64_t rows, std::int64_t cols) {
  if (rows * cols > maxresultcells) script::fail(QString::fromLatin1(resulttoolargetext));
}

TarrayCol filledcolors(std::ptrdiff_t n, TalphaColor color) {
  TarrayCol c(n + 1);
  for (std::ptrdiff_t i = 0; i <= n; ++i) c[i] = color;
  return c;
}

Tvalue drawpolylineProc(const Tscriptargs& a) {
  TarrayD x, y;
  pairedvectors(a, x, y);
  const TalphaColor color = colorarg(a, 2);
  script::inblocks(datacount(x) - 1, [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from + 1; i <= to; ++i)
      addline(outgraph(), x[i], y[i], x[i + 1], y[i + 1], 1, color, TStrokeDash::Solid, -1);
  });
  return {};
}

Tvalue drawconvexhullProc(const Tscriptargs& a) {
  TarrayD x, y;
  pairedvectors(a, x, y);
  TarrayI groups(x.length());
  for (std::ptrdiff_t i = 1; i < x.length(); ++i) groups[i] = 1;
  plothulls(outgraph(), x, y, groups, 1, filledcolors(datacount(x), colorarg(a, 2)), false);
  return {};
}

Tvalue drawsymbolsProc(const Tscriptargs& a) {
  const std::int64_t number = a.integer(3);
  if (number < 0 || number > 15) return {};
  const QString symbol = symbolname(static_cast<int>(number));
  const TalphaColor color = colorarg(a, 2);
  eachpoint(a, [&](double x, double y) { addsymbol(outgraph(), x, y, 1, symbol, QString(), color); });
  return {};
}

Tvalue drawhistogramProc(const Tscriptargs& a) {
  const TarrayD v = scriptvector(a.variant(0));
  const int k = countarg(a, 1, "bins");
  double start = missingvalue, end = missingvalue;
  plothistogram(outgraph(), v, 0, 1, colorarg(a, 2), k, start, end, false, a.boolean(3), false, false, false);
  return {};
}

Tvalue drawbarsProc(const Tscriptargs& a) {
  const TarrayD v = scriptvector(a.variant(0));
  plotbars(outgraph(), v, 1, 1, 1, filledcolors(datacount(v), colorarg(a, 1)), false);
  return {};
}

// The box plot of the present values: a missing cell is no value of the
// sample, as in the histogram and the bars.
Tvalue drawboxplotProc(const Tscriptargs& a) {
  TarrayD v = scriptpresentvalues(a.variant(0));
  TarrayBool outliers;
  plotbox(outgraph(), v, static_cast<double>(a.integer(1)), 1, quartileinterpolation, false, a.boolean(2), false,
          0xFFD2B48C, outliers);
  return {};
}

Tvalue drawroseProc(const Tscriptargs& a) {
  const TarrayD v = scriptvector(a.variant(0));
  const int k = countarg(a, 1, "sectors");
  int largest = 0;
  plotrose(outgraph(), v, k, a.boolean(2), false, true, true, a.boolean(3), false, largest);
  return {};
}

}  // namespace

void registeroutputroutines(script::Tscriptengine& engine) {
  static const Troutinerow table[] = {
      {"textout", 1, Tresult::text, textoutProc},
      {"cleartext", 0, Tresult::none, [](const Tscriptargs&) { scriptoutputForm->cleartext(); return Tvalue(); }},
      {"sleep", 1, Tresult::none,
       [](const Tscriptargs& a) {
         scriptForm->commitwrites();
         if (!scriptForm->pause(a.integer(0))) script::fail(QStringLiteral("Script stopped"));
         return Tvalue();
       }},
      {"cleargraphic", 0, Tresult::none, [](const Tscriptargs&) { scriptoutputForm->cleargraphic(); return Tvalue(); }},
      {"redraw", 0, Tresult::none,
       [](const Tscriptargs&) {
         scriptForm->commitwrites();
         scriptoutputForm->redrawgraphic();
         return Tvalue();
       }},
      {"savegraphic", 1, Tresult::none,
       [](const Tscriptargs& a) {
         const QString failure = scriptoutputForm->savegraphic(a.text(0));
         if (!failure.isEmpty()) script::fail(failure);
         return Tvalue();
       }},
      {"setaxes", 4, Tresult::none,
       [](const Tscriptargs& a) {
         scriptForm->commitwrites();
         scriptoutputForm->setaxes(a.real(0), a.real(1), a.real(2), a.real(3));
         return Tvalue();
       }},
      {"drawline", 5, Tresult::none,
       [](const Tscriptargs& a) {
         addline(outgraph(), a.real(0), a.real(1), a.real(2), a.real(3), 1, colorarg(a, 4), TStrokeDash::Solid, -1);
         return Tvalue();
       }},
      {"drawpolyline", 3, Tresult::none, drawpolylineProc},
      {"drawtext", 4, Tresult::none,
       [](const Tscriptargs& a) {
         addtext(outgraph(), a.real(0), a.real(1), 2, colorarg(a, 3), a.text(2), true);
         return Tvalue();
       }},
      {"drawpoints", 3, Tresult::none,
       [](const Tscriptargs& a) {
         const TalphaColor color = colorarg(a, 2);
         eachpoint(a, [color](double x, double y) { adddot(outgraph(), x, y, 1, color); });
         return Tvalue();
       }},
      {"drawconvexhull", 3, Tresult::none, drawconvexhullProc},
      {"drawsymbols", 4, Tresult::none, drawsymbolsProc},
      {"drawmatrix", 2, Tresult::none,
       [](const Tscriptargs& a) {
         scriptoutputForm->drawmatrix(scriptmatrix(a.variant(0)), a.boolean(1));
         return Tvalue();
       }},
      {"drawhistogram", 4, Tresult::none, drawhistogramProc},
      {"drawbars", 2, Tresult::none, drawbarsProc},
      {"drawboxplot", 3, Tresult::none, drawboxplotProc},
      {"drawrose", 4, Tresult::none, drawroseProc},
      {"drawellipse", 6, Tresult::none,
       [](const Tscriptargs& a) {
         addellipse(outgraph(), a.real(0), a.real(1), a.real(2), a.real(3), a.real(4), 1, colorarg(a, 5),
                    TStrokeDash::Solid, 0, true, false);
         return Tvalue();
       }},
      {"drawrectangle", 5, Tresult::none,
       [](const Tscriptargs& a) {
         addrec(outgraph(), a.real(0), a.real(1), a.real(2), a.real(3), 1, colorarg(a, 4), false, false);
         return Tvalue();
       }},
      {"tablesize", 2, Tresult::none,
       [](const Tscriptargs& a) {
         const int rows = tableindex(a, 0), cols = tableindex(a, 1);
         checktablesize(rows, cols);
         scriptoutputForm->tablesize(rows, cols);
         return Tvalue();
       }},
      {"tableout", 3, Tresult::none,
       [](const Tscriptargs& a) {
         const int row = tableindex(a, 0), col = tableindex(a, 1);
         const Tgrid& t = scriptoutputForm->table();
         checktablesize(std::max(row + 1, t.rowcount()), std::max(col + 1, t.colcount()));
         scriptoutputForm->tableout(row, col, a.text(2));
         return Tvalue();
       }},
  };
  registerroutinetable(engine, table);
}

}  // namespace vemra
