#pragma once
// Excel workbooks (.xls): the first worksheet read into a sheet, a sheet
// written as a workbook of one worksheet.

#include <QString>

#include <functional>

#include <platform/grid.h>

namespace vemra {

// Asked before the workbook is read: where its first column and row go in
// the sheet (the import layouts of the text-import window); false when the
// user cancelled.
using Tcellplacement = std::function<bool(int& startcol, int& startrow)>;

// Fills the sheet g from the first worksheet; 1 when the placement was
// cancelled, 0 when read (Tfileerror when the file cannot be read).
int readexcel(const QString& path, Tgrid* g, const Tcellplacement& placement);
// Writes g with its attribute rows and columns; false when written, true
// after a failure already reported.
bool writeexcel(const QString& path, const Tgrid* g);

}  // namespace vemra
