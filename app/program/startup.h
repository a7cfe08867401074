#pragma once
// The program's start-up sequence and end: the main window, the import
// settings dialog, the graphics basket, the stratigraphic chart, the data file
// of the first argument, the script window and the script output window, in
// this order, each created once and living until the program ends.

#include <QStringList>

namespace vemra {

// Creates the start-up windows; arguments exclude the program's own name.
void startprogram(const QStringList& arguments);
// Destroys every start-up window (the main window last).
void endprogram();
// The whole program: start-up, the event loop until the main window closes, end.
int runprogram(int& argc, char** argv);

}  // namespace vemra
