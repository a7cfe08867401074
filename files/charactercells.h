#pragma once
// The data cells of the character matrix files (Nexus and FASTA): their
// readers take one character per state, so a cell of several characters, or
// one that the reader skips or takes as something else, cannot be written
// there and read back the same.

#include <QString>
#include <QStringView>

namespace vemra {

class Tgrid;

// Whether every data cell of rows 3 to maxrow and columns 4 to maxcol is
// empty or one character other than a blank, a TAB, a line break and the
// characters of refused. Otherwise shows a message naming the first other
// cell and the format, and returns false.
bool writablestates(const Tgrid* g, int maxrow, int maxcol, const QString& format, QStringView refused);

}  // namespace vemra
