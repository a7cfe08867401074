#pragma once
// The painting and editing parts of TgridView: the item delegate (cell
// colours, the focused and selected cells, drop-down list editors, painting
// after a cell) and the header (fixed cells with their pictures, selected
// headers, clicks that select rows and columns), and the square that tables
// of presences draw in a cell in place of its number.

#include <QHeaderView>
#include <QStyledItemDelegate>

#include <numerics/arrays.h>

namespace vemra {

class TgridView;

// Square drawing of a cell (from its cellafterdraw hook): the cell rectangle
// less 2 pixels at the left and top and 3 at the right and bottom, filled in
// the colour without outline; crossed adds the two black diagonals of that
// square.
void drawcellsquare(QPainter& painter, const QRect& cellrect, TalphaColor color, bool crossed = false);

class TgridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TgridDelegate(TgridView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  TgridView* view_;
};

class TgridHeader : public QHeaderView {
  Q_OBJECT

 public:
  TgridHeader(Qt::Orientation orientation, TgridView* view);

  // The width at which a section shows its text and picture whole.
  int wholewidth(int logical) const;

 signals:
  // A press and release on one section that neither resized nor moved one.
  void clicked(int logical, Qt::KeyboardModifiers modifiers);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The font of the section texts.
  QFont textfont() const;
  // The grid cell of a section.
  int gridcol(int logical) const;
  int gridrow(int logical) const;
  TgridView* view_;
  int pressed_ = -1;
  bool changed_ = false;  // a section was resized or moved since the press
};

}  // namespace vemra
