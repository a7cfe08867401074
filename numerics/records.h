#pragma once
// The records in which the main window hands the selection of a sheet to a
// window: Tmyarray (one matrix with row and column attributes and up to six
// group columns) and Tcolumns (separate columns, each with its own length,
// and up to two group columns). Vectors are used from index 1 like every
// array of the library; string lists are 0-based. Callers hold the records in
// std::unique_ptr (TmyarrayP, TcolumnsP) and own them until they release them.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "arrays.h"

namespace vemra {

// The fields of one group column of a record, by reference.
struct Tgroupfields {
  QString& name;         // the group column's "Name" cell
  QStringList& names;    // distinct labels in order of first appearance
  TarrayI& nums;         // label number (list index + 1) of each row; missinggroup for "?"
  std::int32_t& count;   // number of distinct labels
};

struct Tmyarray {
  TarrayDD arr;                 // [1..numrows][1..numcolumns]; missing cells hold missingvalue
  QStringList rownames;         // "Name" cells of the record rows
  QStringList rowsymbols;       // their "Symbol" cells, each a valid symbol name
  QStringList colnames;         // "Name" cells of the data columns
  QStringList datatypes;        // "Type" cells of the data columns
  QStringList group1names, group2names, group3names, group4names, group5names, group6names;
  TarrayI group1nums, group2nums, group3nums, group4nums, group5nums, group6nums;
  TarrayI datacolnums;          // [1..numcolumns] grid column of each data column
  TarrayCol rowcolors;          // [1..numrows]
  std::int32_t firstrow = 0;    // grid row of the first record row
  std::int32_t firstcol = 0;    // leftmost grid column of the selected cells
  std::int32_t numrows = 0;
  std::int32_t numcolumns = 0;
  std::int32_t numgroups = 0;   // group columns taken, 0 to 6
  std::int32_t numgroups1 = 0, numgroups2 = 0, numgroups3 = 0, numgroups4 = 0, numgroups5 = 0,
               numgroups6 = 0;
  QString group1name, group2name, group3name, group4name, group5name, group6name;
  // [1..numrows] grid row of each record row: results written back to the
  // sheet go to gridrows[i], never to firstrow + i - 1 (switched-off rows
  // inside the selection are not record rows).
  TarrayI gridrows;

  // The fields of group column g, 1 to 6.
  Tgroupfields group(int g);
};
using TmyarrayP = std::unique_ptr<Tmyarray>;

struct Tcolumn {
  QString name;                 // the column's "Name" cell
  QString name2;                // second label (columns split by groups only)
  QString datatype;             // the column's "Type" cell
  std::int32_t colnum = 0;      // grid column (split columns: the first group's label number)
  std::int32_t firstrow = 0;    // grid row of the first non-empty selected cell
  std::int32_t nall = 0;        // number of values
  std::int32_t n = 0;           // values that are not missing (0 in a "String" column)
  std::int32_t groupnum1 = 0, groupnum2 = 0;  // split columns: the label numbers of the pair
  TarrayD vec;                  // [1..nall] values, missing as missingvalue (all in a "String" column)
  QStringList strings;          // "String" columns: the raw cell texts
  TarrayI gridrows;             // [1..nall] grid row of each value
};
using TcolumnP = std::unique_ptr<Tcolumn>;

struct Tcolumns {
  std::vector<TcolumnP> columnlist;  // left to right
  QStringList rownames;              // "Name" cells of the switched-on rows of the extent
  QStringList rowsymbols;            // their "Symbol" cells, each a valid symbol name
  QStringList group1names, group2names;
  TarrayI group1nums, group2nums;    // [1..] label numbers; missinggroup for "?"
  TarrayCol rowcolors;               // [1..numrows]
  std::int32_t firstrow = 0;         // top row of the selection extent (may be switched off)
  std::int32_t firstcol = 0;         // left column of the selection extent
  std::int32_t numrows = 0;
  std::int32_t numcolumns = 0;
  std::int32_t numgroups = 0;        // group columns taken, 0 to 2
  std::int32_t numgroups1 = 0, numgroups2 = 0;
  // [1..numrows] grid row of each row of the extent, that is of rownames,
  // rowsymbols and rowcolors (empty in a record split by groups: its
  // columns' rows are those of the record it was split from).
  TarrayI gridrows;
  // Grid row of each element of group1nums and group2nums (as many elements
  // as were filled, plus element 0), increasing: a value is paired with the
  // label of its own grid row.
  TarrayI group1rows, group2rows;
};
using TcolumnsP = std::unique_ptr<Tcolumns>;

// The position (from 1) of a grid row in a list of grid rows that increase
// from index 1 (gridrows, group1rows, group2rows); 0 when it is not listed.
std::int32_t rowposition(const TarrayI& rows, std::int32_t gridrow);

// "No values for variable " and the name of the first data column without a
// known cell, or an empty text: such a column cannot be filled by its mean.
QString novaluesrefusal(const Tmyarray& data);
// "No row holds values of both " + the name of data column a + " and " + the
// name of the first other data column with which it shares no row, or an
// empty text. The relation of two such columns, their missing cells filled
// by column means, would rest on the means alone: a number from no data.
QString nocommonrowrefusal(const Tmyarray& data, std::int32_t a);

// A copy of a column's values 1..nall.
TarrayD columnvalues(const Tcolumn& column);

// The width of lineuprows that lines up all the columns of a record together.
inline constexpr std::int32_t allcolumns = 0;
// Lines up every run of `width` consecutive columns (pairs: 2) row by row:
// each column of a run then holds one value per sheet row on which any
// column of the run holds one (gridrows the union of theirs, nall their
// number), missing where its own cell is blank, and a "String" column a text
// per row (empty where blank). Columns that a window reads as the values of
// one row, such as the x and y of a point, so pair by value number, and a
// blank first or last cell leaves its row incomplete as a blank inner cell
// does. A last incomplete run is left as it is.
void lineuprows(Tcolumns& columns, std::int32_t width);

}  // namespace vemra
