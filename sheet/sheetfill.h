#pragma once
// Filling a sheet from a data file: repainting suspended however the reading
// ends, and the grid grown as rows and columns are needed. Rows a file adds
// get the new-row attributes ("Black", "Dot", their number as name); columns
// it adds get the type "-", no header picture and a name of the reader's
// choice. Growth goes in steps (so a file read cell by cell costs no more than
// one read at its final size) and is trimmed to the cells used at the end.
// A sheet read from a file holds at most maxfilecells cells: a file that
// would make more is refused (Tfileerror) before the grid grows past it.

#include <QString>

#include <functional>

#include <platform/grid.h>

namespace vemra {

// The most cells (rows x columns, attribute rows and columns included) a
// sheet read from a file may have.
inline constexpr qint64 maxfilecells = 50000000;
// The message that refuses a sheet of rows x cols read from a file; empty
// when the sheet stays within limit cells (a reader may set a limit below
// maxfilecells for a file whose size bounds the sheet it can describe).
QString sheetsizerefusal(qint64 rows, qint64 cols, qint64 limit = maxfilecells);
// Throws Tfileerror with that message when the sheet would be too large.
void checksheetsize(qint64 rows, qint64 cols, qint64 limit = maxfilecells);

// Keeps a grid's repainting suspended while it lives.
class Tupdatescope {
 public:
  explicit Tupdatescope(Tgrid* g) : g_(g) { g_->beginupdate(); }
  ~Tupdatescope() { g_->endupdate(); }
  Tupdatescope(const Tupdatescope&) = delete;
  Tupdatescope& operator=(const Tupdatescope&) = delete;

 private:
  Tgrid* g_;
};

class Tsheetfill {
 public:
  // colname gives the name of an added column c (none: an empty name).
  explicit Tsheetfill(Tgrid* g, std::function<QString(int)> colname = {});
  // Trims the grid to the rows and columns used, never below its size at the
  // start or at the last setsize.
  ~Tsheetfill();
  Tsheetfill(const Tsheetfill&) = delete;
  Tsheetfill& operator=(const Tsheetfill&) = delete;

  Tgrid* grid() const { return g_; }
  // Makes row r or column c exist.
  void needrow(int r);
  void needcol(int c);
  // Writes a cell, growing the grid to hold it.
  void set(int c, int r, const QString& text);
  // Trims the grid now as at the end (a reader that looks rows up by the
  // grid's size sees only the rows used).
  void trim();
  // Sets the grid to exactly this size; rows and columns beyond the old size
  // are added ones.
  void setsize(int rows, int cols);

 private:
  static int stepped(int count, int other);
  void growrows(int rows);
  void growcols(int cols);

  Tgrid* g_;
  std::function<QString(int)> colname_;
  Tupdatescope update_;
  int baserows_, basecols_;  // the size no trim goes below
  int usedrows_, usedcols_;
};

// The layout of an added data row r or data column c (named name).
void setnewrow(Tgrid* g, int r);
void setnewcolumn(Tgrid* g, int c, const QString& name);
// Makes column c a "Group" column with its header picture, named name.
void setgroupcolumn(Tgrid* g, int c, const QString& name);

}  // namespace vemra
