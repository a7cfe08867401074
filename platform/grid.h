#pragma once
// The spreadsheet component behind both sheets and every result table: cell
// texts, cell colours, check boxes, header pictures, fixed rows and columns,
// row heights and column widths (0 hides), one selection rectangle with its
// selection mode (cell, row or column ranges, or whole rows or columns picked
// one by one), and batched updates. Coordinates are
// (column, row), 0-based. Storage is compact (one 16-byte text slot per cell,
// colours and check boxes only in columns that have them) and sits behind
// methods; TgridView shows it.

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include <numerics/arrays.h>

#include "celltext.h"

namespace vemra {

enum class Tselectionmode {
  none,             // nothing is selected
  cellrange,        // the rectangle of cells
  rowrange,         // whole rows: the rectangle spans every column
  columnrange,      // whole columns: the rectangle spans every row
  disjunctrows,     // any set of whole rows (the picked rows)
  disjunctcolumns,  // any set of whole columns (the picked columns)
};

struct Tgridrect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A merged rectangle; bold sets its text in bold (a heading row of a table).
struct Tgridspan : Tgridrect {
  bool bold = false;
};

class Tgrid : public QObject {
  Q_OBJECT

 public:
  explicit Tgrid(QObject* parent = nullptr);

  // Size and fixed header rows and columns.
  int rowcount() const { return rows_; }
  int colcount() const { return static_cast<int>(columns_.size()); }
  void setrowcount(int rows);
  void setcolcount(int cols);
  int fixedrows() const { return fixedrows_; }
  int fixedcols() const { return fixedcols_; }
  void setfixedrows(int n);
  void setfixedcols(int n);

  // Cell texts; reading outside the grid gives an empty text.
  QString cells(int c, int r) const;
  void setcell(int c, int r, const QString& text);
  // The same text as UTF-8 bytes, read in place (valid until the cell
  // changes) or stored as given: for readers of whole sheets.
  std::string_view cellutf8(int c, int r) const;
  void setcellutf8(int c, int r, std::string_view text);
  bool cellempty(int c, int r) const;
  void clearcells(int left, int top, int right, int bottom);

  // Cell colours, $AARRGGBB; 0 when the cell has no colour of its own.
  TalphaColor cellcolor(int c, int r) const;
  void setcellcolor(int c, int r, TalphaColor color);

  // Check boxes. A check box cell's text is checktext() or unchecktext().
  bool hascheckbox(int c, int r) const;
  void addcheckbox(int c, int r, bool checked);
  void removecheckbox(int c, int r);
  bool checkboxstate(int c, int r) const;
  void setcheckboxstate(int c, int r, bool checked);
  const QString& checktext() const { return checktext_; }
  const QString& unchecktext() const { return unchecktext_; }
  void setchecktexts(const QString& checked, const QString& unchecked);

  // Pictures shown in the header cell of a column (null image: none).
  QImage headerpicture(int c) const;
  void setheaderpicture(int c, const QImage& picture);

  // Row heights and column widths in pixels; 0 hides the row or column.
  int rowheight(int r) const;
  int colwidth(int c) const;
  void setrowheight(int r, int height);
  void setcolwidth(int c, int width);
  int defaultrowheight() const { return defaultrowheight_; }
  int defaultcolwidth() const { return defaultcolwidth_; }
  void setdefaultsizes(int rowheight, int colwidth);
  // Whether a row or column has a height or width of its own.
  bool customrowheight(int r) const { return r >= 0 && r < rows_ && rowheights_[r] >= 0; }
  bool customcolwidth(int c) const { return c >= 0 && c < colcount() && columns_[c].width >= 0; }

  // Selection: one rectangle, a mode and, in the disjunct modes, the picked
  // rows or columns. Changing the mode forgets the picks. The focused cell is
  // where typing goes.
  Tgridrect selection() const { return selection_; }
  void setselection(const Tgridrect& rect);
  Tselectionmode selectionmode() const { return selectionmode_; }
  void setselectionmode(Tselectionmode mode);
  bool columnpicked(int c) const { return pickedcols_.count(c) > 0; }
  bool rowpicked(int r) const { return pickedrows_.count(r) > 0; }
  void pickcolumn(int c, bool picked);
  void pickrow(int r, bool picked);
  // A cell is selected when its row lies in the rectangle's rows (in the
  // disjunct-rows mode: is picked) and its column in the rectangle's columns
  // (in the disjunct-columns mode: is picked); in the mode none no cell is.
  bool isselected(int c, int r) const;
  // Whether any cell of a row or of a column is selected.
  bool rowselected(int r) const;
  bool colselected(int c) const;
  // What a click on a column or row header selects by itself, by the mode: in
  // a range mode the whole column (or row), or with extend the columns from
  // the one clicked before; in the matching disjunct mode it picks or unpicks
  // the column, or with extend picks those from the one clicked before, and
  // the rectangle spans the picked ones. Other modes ignore the click.
  void columnheaderclick(int c, bool extend);
  void rowheaderclick(int r, bool extend);
  int focusedcol() const { return focuscol_; }
  int focusedrow() const { return focusrow_; }
  void setfocusedcell(int c, int r);

  // Structural changes; new rows and columns are empty.
  void insertrows(int at, int count);
  void deleterows(int at, int count);
  void insertcols(int at, int count);
  void deletecols(int at, int count);
  // Deletes at once every row (column) whose mark is set, index = row
  // (column); marks past the grid's end are ignored.
  void deleterows(const std::vector<char>& marked);
  void deletecols(const std::vector<char>& marked);
  void moverow(int from, int to);
  void movecol(int from, int to);

  // The order of two cell texts: negative, zero or positive as the first
  // comes before, with or after the second.
  using Tcellcompare = std::function<int(const QString&, const QString&)>;
  // Sorts the rows top..bottom by their cells in column keycol, ascending or
  // descending by compare; whole rows move (texts, colours, check boxes,
  // heights). Rows whose key cell is blank take no part and follow the sorted
  // rows in their old order. The sort is stable (a merge sort): rows whose
  // keys compare equal keep their order, whatever the direction. The selection
  // stays where it is.
  void sortrows(int keycol, int top, int bottom, bool descending, const Tcellcompare& compare);
  // A key cell read for the sheet's sort: its value, when its text reads as a
  // number.
  struct Tsortkey {
    double value = 0;
    bool number = false;
  };
  // The sheet's order of two key cells: two numbers by value, anything else
  // by the texts as stored, by character codes (-1, 0 or 1).
  static int comparesortkeys(const Tsortkey& a, const QString& texta, const Tsortkey& b, const QString& textb);
  // sortrows with the sheet's order, each key cell read by key once rather
  // than on every comparison.
  using Tcellkey = std::function<Tsortkey(const QString&)>;
  void sortrows(int keycol, int top, int bottom, bool descending, const Tcellkey& key);

  // Merged cells: a rectangle shown as one cell whose text is that of its
  // top-left cell (the others stay empty, so copies take the text once).
  // Any change of the grid's size or a moved, inserted or deleted row or
  // column drops every span.
  void setspan(int c, int r, int colspan, int rowspan, bool bold = false);
  void clearspans();
  const std::vector<Tgridspan>& spans() const { return spans_; }
  // Whether the cell's text is set in bold: the top-left cell of a bold span.
  bool boldcell(int c, int r) const;

  // Exchanges everything the grid holds but its settings (default sizes,
  // check texts, selection mode) with another grid: cells with their colours
  // and check boxes, pictures, sizes, fixed parts, spans and the selection.
  // Swapped into a new grid, the contents are kept aside at no cost while
  // the grid starts afresh, and a second swap puts them back.
  void swapcontents(Tgrid& other);

  // Batched updates: views refresh once at the outermost endupdate.
  void beginupdate();
  void endupdate();
  bool updating() const { return updatecount_ > 0; }

  // Bytes held by cell storage (for the memory benchmark).
  std::size_t storagebytes() const;

 signals:
  void contentchanged();    // texts, colours or check boxes
  void layoutchanged();     // size, fixed parts, heights, widths, pictures
  void selectionchanged();

 private:
  struct Tcolumn {
    std::vector<Tcelltext> text;
    // Colours and check boxes down to the last row given one (often only
    // the heading rows): the rows after it have none.
    std::vector<TalphaColor> color;
    std::vector<char> check;  // 1 = has one
    QImage picture;
    int width = -1;  // -1: default width
  };

  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < colcount() && r < rows_; }
  void checkwrite(int c, int r) const;
  void resizecolumn(Tcolumn& col) const;
  // The sort of rows top..bottom (cut to the grid): prepare(keyed) is given
  // the rows with a key cell, before(a, b) orders two of them.
  void sortrowsby(int keycol, int top, int bottom, const std::function<void(const std::vector<int>&)>& prepare,
                  const std::function<bool(int, int)>& before);
  void clampselection();
  void notifyselection();
  void notifycontent();
  void notifylayout();

  std::vector<Tcolumn> columns_;
  std::vector<int> rowheights_;  // -1: default height
  std::vector<Tgridspan> spans_;
  int rows_ = 0;
  int fixedrows_ = 0, fixedcols_ = 0;
  int defaultrowheight_ = 20, defaultcolwidth_ = 80;
  QString checktext_ = QStringLiteral("True"), unchecktext_ = QStringLiteral("False");
  Tgridrect selection_;
  Tselectionmode selectionmode_ = Tselectionmode::cellrange;
  std::set<int> pickedcols_, pickedrows_;
  int anchorcol_ = 0, anchorrow_ = 0;  // the header clicked before, for extend
  int focuscol_ = 0, focusrow_ = 0;
  int updatecount_ = 0;
  bool pendingcontent_ = false, pendinglayout_ = false, pendingselection_ = false;
};

}  // namespace vemra
