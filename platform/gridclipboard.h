#pragma once
// The grid's clipboard text: cells separated by TAB, rows by line breaks, as
// spreadsheets exchange them. A cell holding a TAB, a line break or a leading
// double quote is written in double quotes with its quotes doubled; reading
// takes such a quoted cell back and every other text as it stands.

#include <QString>
#include <QStringList>

#include <vector>

namespace vemra {

class Tgrid;

// The selected cells of the grid, row by row (the rows and columns that hold
// a selected cell, in order), every row ending with CR LF.
QString selectedcellstext(const Tgrid& grid);

// A clipboard text as rows of cells; line ends CR LF, LF or CR; a last line
// break ends the last row without starting another.
std::vector<QStringList> cliptextcells(const QString& text);

}  // namespace vemra
