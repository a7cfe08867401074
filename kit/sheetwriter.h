#pragma once
// Writing into a sheet: every command and dialog that rewrites cells does it
// through one Tsheetwriter. The writer is pinned to the sheet the selection
// came from (not whichever sheet is current when it writes); for its whole
// life it holds one update of that grid and keeps undo recording off, and
// both end however the writer ends. Values of a selection record go to their
// own grid rows through the record's row maps, so switched-off rows inside a
// selection are never written. commit() records the change: when some text
// changed, the document is marked changed and the written sheet gets one undo
// state; when nothing changed, nothing is recorded. A writer destroyed
// without commit() records nothing. A writer made while another writer of
// the same sheet lives (a command the user gives while a script writes
// cells) first commits what that writer has written: each is an undo step
// of its own.
//
//   Tsheetwriter w(document(), sheet);     // compute every value first
//   w.setformat(7, 2);
//   w.setnumbers(*arr, values);            // value (i, j) to its own cell
//   w.commit();

#include <QString>

#include <vector>

#include <numerics/arrays.h>

class QWidget;

namespace vemra {

class Tdocument;
class Tgrid;
struct Tcolumn;
struct Tmyarray;

// The text of a number written into a cell: the general number format with
// `precision` significant digits and at least `digits` exponent digits, in the
// locale's decimal separator; the missing value is "?". (15, 0) is the
// shortest general form, the one every cell edit takes (floattostr).
QString sheetnumbertext(double x, int precision = 15, int digits = 0);

class Tsheetwriter {
 public:
  // sheet: 1 or 2. bound: the undo state covers only the used area of the
  // sheet (true) or the whole grid (false).
  Tsheetwriter(Tdocument& document, int sheet, bool bound = true);
  ~Tsheetwriter();
  Tsheetwriter(const Tsheetwriter&) = delete;
  Tsheetwriter& operator=(const Tsheetwriter&) = delete;

  int sheet() const { return sheet_; }
  // The grid written. Changes the writer has no method for go to it directly,
  // followed by markchanged().
  Tgrid* grid() const { return grid_; }
  void markchanged() { changed_ = true; }
  bool changed() const { return changed_; }

  // The format of the numbers written by setnumber and setnumbers (at first
  // the shortest general form).
  void setformat(int precision, int digits);

  // A cell by grid column and row, for the attribute columns and rows and for
  // callers that address cells themselves. A text in the "Color" column also
  // sets the cell's colour (black when it names no colour).
  void settext(int c, int r, const QString& text);
  void setnumber(int c, int r, double x);
  // Value (i, j) of a matrix record: grid column datacolnums[j], row gridrows[i].
  void settext(const Tmyarray& a, int i, int j, const QString& text);
  void setnumber(const Tmyarray& a, int i, int j, double x);
  // Every value of a record's matrix: values[i][j] for i = 1..numrows,
  // j = 1..numcolumns.
  void setnumbers(const Tmyarray& a, const TarrayDD& values);
  // Value k of a column record: grid column colnum, row gridrows[k].
  void settext(const Tcolumn& col, int k, const QString& text);
  void setnumber(const Tcolumn& col, int k, double x);

  // Structural changes. The row count grows or shrinks as given; rows added
  // get a checked box in every "Switch" column (they are switched on) and no
  // attributes. setnewrow gives a data row the attributes of a new row: the
  // colour "Black", the symbol "Dot" and its number as name.
  void setrowcount(int rows);
  void setnewrow(int r);
  void insertrows(int at, int count);
  void insertcols(int at, int count);

  // Records the change (see above). Call it once, after the last write.
  void commit();

 private:
  Tdocument& document_;
  int sheet_;
  Tgrid* grid_;
  bool bound_;
  bool recording_;  // the document's undo recording before the first writer
  bool changed_ = false;
  int precision_ = 15, digits_ = 0;
};

// The dialogs that write into the sheets close before the document is
// replaced (New, Open, exit): closewithdocument enrols a dialog (it leaves
// the list when destroyed), and closesheetdialogs closes every enrolled one,
// so that a dialog that writes on closing writes into the document it was
// opened on, before the question about unsaved changes.
void closewithdocument(QWidget* dialog);
void closesheetdialogs();

}  // namespace vemra
