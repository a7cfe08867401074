#pragma once
// The program's routines of the script language, registered with the script
// window's engine in the order of their table, group by group: the output
// routines here (textout .. tableout); the routines for arrays, the sheet,
// statistics, numerical work and menu commands follow them in that order.

namespace vemra {

namespace script {
class Tscriptengine;
}

// textout, cleartext, sleep, cleargraphic, redraw, savegraphic, setaxes,
// drawline, drawpolyline, drawtext, drawpoints, drawconvexhull, drawsymbols,
// drawmatrix, drawhistogram, drawbars, drawboxplot, drawrose, drawellipse,
// drawrectangle, tablesize, tableout: they write into the script output
// window; `sleep` pauses through the script window, which can stop it.
void registeroutputroutines(script::Tscriptengine& engine);

}  // namespace vemra
