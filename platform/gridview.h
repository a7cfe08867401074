#pragma once
// Shows a Tgrid in a QTableView. Grid row 0 and column 0 become the view's
// column and row headers when the grid has fixed rows or columns; the other
// fixed cells are shown but can be neither selected nor edited. Hidden rows
// and columns are those of height or width 0. The view and the grid keep one
// selection and one focused cell.
//
// Beyond showing cells the view is the grid's user interface: header clicks
// select whole rows and columns by the grid's selection mode, cells are edited
// with a text field, a drop-down list or the colour picker (Return ends an
// edit and moves to the cell below, Tab and Shift+Tab to the cell at the
// right and left, as in a spreadsheet), rows and columns
// can be dragged to new places, files can be dropped on it, and it cuts,
// copies and pastes the selection as clipboard text. Its owner fills in the
// hooks and listens to the signals to add its own rules.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>

#include "grid.h"

namespace vemra {

class TgridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TgridModel(Tgrid* grid, QObject* parent = nullptr);

  Tgrid* grid() const { return grid_; }
  int rowoffset() const { return grid_->fixedrows() > 0 ? 1 : 0; }
  int coloffset() const { return grid_->fixedcols() > 0 ? 1 : 0; }

  // The text shown for a cell; by default its stored text.
  std::function<QString(int c, int r)> displaytext;
  QString shown(int c, int r) const;
  bool readonly = false;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The user has finished editing a cell: typed text, a list item or a colour
  // was committed, or a check box was clicked.
  void celledited(int c, int r);

 private:
  // Tells the views that every cell and header text may have changed.
  void refreshcontent();
  Tgrid* grid_;
  bool refreshpending_ = false;
};

// The editor a cell is edited with.
struct Tcelleditor {
  enum Tkind { text, picklist, color };
  Tkind kind = text;
  QStringList items;  // a picklist's items, in order
};

// The colours of the grid and the font size of its fixed cells.
struct Tgridlook {
  TalphaColor fixed = 0xFFEEF2F9;
  TalphaColor normal = 0xFFF6F8FC;
  TalphaColor selected = 0xFFBBDEFA;
  TalphaColor focused = 0xFF74BDF4;
  TalphaColor fixedselected = 0xFFB0C4DE;  // light steel blue
  TalphaColor band = 0xFFFFFFFE;
  int fixedfontpixels = 14;
};

class TgridView : public QTableView {
  Q_OBJECT

 public:
  explicit TgridView(Tgrid* grid, QWidget* parent = nullptr);

  Tgrid* grid() const { return model_->grid(); }
  TgridModel* gridmodel() const { return model_; }
  const Tgridlook& look() const { return look_; }
  // Grid coordinates of a view index, and back.
  int gridcol(const QModelIndex& index) const { return index.column() + model_->coloffset(); }
  int gridrow(const QModelIndex& index) const { return index.row() + model_->rowoffset(); }
  QModelIndex viewindex(int c, int r) const;
  bool isfixed(int c, int r) const { return c < grid()->fixedcols() || r < grid()->fixedrows(); }

  // Hooks. cellafterdraw paints over a cell (header cells included) after it
  // was drawn; celleditor chooses a cell's editor (default: text); a row or
  // column may be dragged from and to the places candragrow / candragcol allow
  // (default: any that is not fixed).
  std::function<void(QPainter& painter, int c, int r, const QRect& cellrect)> cellafterdraw;
  std::function<Tcelleditor(int c, int r)> celleditor;
  std::function<bool(int r)> candragrow;
  std::function<bool(int c)> candragcol;
  // Cells shown as links (the text underlined in the link colour, a pointing
  // hand over the cell); a click on one signals linkclicked. No function:
  // no links.
  void setlinkcells(std::function<bool(int c, int r)> islink);
  bool islink(int c, int r) const { return linkcells_ && linkcells_(c, r); }
  // Whether a paste that reaches past the last row or column adds rows and
  // columns (otherwise what lies outside is left out).
  bool pastegrows = false;

  // Alternate rows in the band colour.
  void setbands(bool on);
  // Rows and columns can be dragged by their headers.
  void setdragging(bool on);
  bool dragging() const;
  // Widens every shown column whose header text the header would cut to the
  // width that shows it whole.
  void widentoheaders();
  // Commits and closes an open cell editor.
  void endediting();
  // The first visible (scrolled-to) grid column and row, and scrolling so
  // that a cell becomes the first visible one.
  int firstvisiblecol() const;
  int firstvisiblerow() const;
  void scrolltofirst(int c, int r);

  // Clipboard: the selected cells as text; cut also empties them; paste
  // writes the text from the selection's top-left cell, cell by cell between
  // beforepastecell and afterpastecell, then signals pasted.
  void copytoclipboard();
  void cuttoclipboard();
  void pastefromclipboard();
  void pastetext(const QString& text);

  using QTableView::edit;

 signals:
  // A press on a cell (header cells included) and, for a fixed cell, first a
  // click on a fixed cell; a double click on a fixed cell.
  void fixedcellclicked(int c, int r);
  void cellclicked(int c, int r);
  void fixedcelldoubleclicked(int c, int r);
  // A left click on a link cell.
  void linkclicked(int c, int r);
  // Local files were dropped on the view.
  void filesdropped(const QStringList& files);
  void beforepastecell(int c, int r);
  void afterpastecell(int c, int r, const QString& text);
  void pasted();
  // The view changed cells by itself (cut, paste, a dragged row or column).
  void cellschanged();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TgridDelegate;
  friend class TgridHeader;
  Tcelleditor editorof(int c, int r) const;
  void syncsizes();
  void syncselectiontogrid();
  void syncselectionfromgrid();
  void headerclicked(Qt::Orientation orientation, int section, Qt::KeyboardModifiers modifiers);
  void headerdoubleclicked(Qt::Orientation orientation, int section);
  void sectionmoved(Qt::Orientation orientation, int logical, int from, int to);
  void itempressed(const QModelIndex& index);
  void itemclicked(const QModelIndex& index);
  void itemdoubleclicked(const QModelIndex& index);
  void paintcorner();

  TgridModel* model_;
  Tgridlook look_;
  std::function<bool(int c, int r)> linkcells_;
  // The cell editor while one is open (cleared as it goes, even while the
  // view itself is being destroyed).
  QPointer<QWidget> openeditor_;
  QWidget* corner_ = nullptr;      // the corner button, the fixed cell (0, 0)
  bool syncing_ = false;
};

}  // namespace vemra
