#pragma once
// The fixed layout of a sheet: which rows and columns hold attributes, and the
// names of column types and row symbols.

#include <QImage>
#include <QStringList>

namespace vemra {

class Tgrid;

inline constexpr int colorcol = 1;      // row attribute "Color"
inline constexpr int symbolcol = 2;     // row attribute "Symbol"
inline constexpr int namecol = 3;       // row attribute "Name"
inline constexpr int typerow = 1;       // column attribute "Type"
inline constexpr int namerow = 2;       // column attribute "Name"
inline constexpr int firstdatarow = 3;
inline constexpr int firstdatacol = 4;
inline constexpr int newsheetrows = 102;
inline constexpr int newsheetcols = 30;

// "-", "Group", "Ordinal", "Nominal", "Binary", "String", "Switch".
const QStringList& columntypes();
// The 25 row symbol names, "Dot" first and "Label text" last.
const QStringList& symbolnames();
// The same 25 names in the order of the "Symbol" drop-down lists: the drawn
// symbols, then "Label text", then "Image 1" to "Image 8".
const QStringList& symbolpicklist();

// The six 16 x 16 pictures of the column types ("Group" ... "Switch"); a null
// image for "-" and any other text.
QImage typepicture(const QString& type);

// Gives data row r the attributes of a new row: the colour "Black" (as its
// cell colour too), the symbol "Dot" and the name given.
void setdefaultrow(Tgrid* g, int r, const QString& name);
// Gives data row r's "Color" cell the colour its text names (black when it
// names none), as the sheet's colour editor does.
void setrowcolor(Tgrid* g, int r);

// The last data row and data column holding a non-empty cell; 0 and 0 when
// the data area is empty.
void databounds(const Tgrid* g, int& maxrow, int& maxcol);
// Header pictures and "Switch" check boxes follow the "Type" row of every
// data column: a "Switch" column has a check box in every data row (a new
// one checked when the cell reads "1" or the grid's checked text), other
// columns have none.
void followcolumntypes(Tgrid* g);

}  // namespace vemra
