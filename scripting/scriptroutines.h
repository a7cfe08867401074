#pragma once
// The program's routines of the script language, registered with the script
// window's engine in the order of their table, group by group: the output
// routines, the routines for arrays and the sheet, statistics and numerical
// work, and the menu commands.

#include <span>

#include "scriptengine.h"

namespace vemra {

// One row of a routine table: name, argument count, result kind, routine.
struct Troutinerow {
  const char* name;
  int argcount;
  script::Tresult result;
  script::Tvalue (*call)(const script::Tscriptargs&);
};

// Registers the rows of a table in their order.
inline void registerroutinetable(script::Tscriptengine& engine, std::span<const Troutinerow> table) {
  for (const Troutinerow& r : table) engine.registerroutine(QString::fromLatin1(r.name), r.argcount, r.result, r.call);
}

// textout, cleartext, sleep, cleargraphic, redraw, savegraphic, setaxes,
// drawline, drawpolyline, drawtext, drawpoints, drawconvexhull, drawsymbols,
// drawmatrix, drawhistogram, drawbars, drawboxplot, drawrose, drawellipse,
// drawrectangle, tablesize, tableout: they write into the script output
// window; `sleep` pauses through the script window, which can stop it.
void registeroutputroutines(script::Tscriptengine& engine);

// vector, array, nrows, ncols, row, column; spreadsheet_array,
// spreadsheet_groups, spreadsheet_symbols, spreadsheet_rowlabels,
// spreadsheet_columnlabels (the run's selection, fetched once), and
// spreadsheet_column, spreadsheet_set (the run's sheet).
void registersheetroutines(script::Tscriptengine& engine);
// mean, skew, kurtosis, median; the element-wise arr... functions; inv,
// arrmult, svd, eig, cov; tan, arctan2, fresnel, normal, gamma, invnorm,
// cumulnorm, invchi2, linfit, studentp, pearsonr, spearmanrs.
void registernumericroutines(script::Tscriptengine& engine);
// clickmenu: a main-menu command by its script name.
void registermenuroutines(script::Tscriptengine& engine);

}  // namespace vemra
