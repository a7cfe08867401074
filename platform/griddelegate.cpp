#include "griddelegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <utility>

#include "gridview.h"

namespace vemra {

namespace {
// Black text on light backgrounds, white on dark ones.
QColor textcolorfor(const QColor& background) {
  const double luminance =
      0.299 * background.redF() + 0.587 * background.greenF() + 0.114 * background.blueF();
  return luminance < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

// The room a header section leaves at each side of its text, and between
// its picture and the section's left edge or its text.
constexpr int sectionmargin = 3;
constexpr int picturegap = 2;

// A link cell: its text underlined in the link colour.
void linkstyle(QStyleOptionViewItem& option) {
  option.font.setUnderline(true);
  option.palette.setColor(QPalette::Text, option.palette.color(QPalette::Link));
}
}  // namespace

void drawcellsquare(QPainter& painter, const QRect& cellrect, TalphaColor color, bool crossed) {
  const QRectF square(cellrect.left() + 2, cellrect.top() + 2, cellrect.width() - 5, cellrect.height() - 5);
  if (square.width() <= 0 || square.height() <= 0) return;
  painter.fillRect(square, QColor::fromRgba(color));
  if (!crossed) return;
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(square.topLeft(), square.bottomRight());
  painter.drawLine(square.topRight(), square.bottomLeft());
  painter.restore();
}

TgridDelegate::TgridDelegate(TgridView* view) : QStyledItemDelegate(view), view_(view) {}

// Fixed cells in the fixed colour, selected cells in the selection colour and
// the focused one in the focus colour; any other cell in its own colour, if it
// has one. The style paints no selection highlight of its own.
void TgridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const int c = view_->gridcol(index), r = view_->gridrow(index);
  const Tgridlook& look = view_->look();
  const bool fixed = view_->isfixed(c, r);
  const bool selected = option->state & QStyle::State_Selected;
  TalphaColor fill = view_->grid()->cellcolor(c, r);
  if (selected) fill = index == view_->currentIndex() ? look.focused : look.selected;
  else if (fill == 0 && fixed) fill = look.fixed;
  option->state &= ~QStyle::State_Selected;
  if (fixed) option->font.setPixelSize(look.fixedfontpixels);
  if (view_->grid()->boldcell(c, r)) option->font.setBold(true);
  // A text too long for the cell keeps its leading characters (the style's
  // own eliding may cut a number after its first digit).
  const int margin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1);
  option->text = QFontMetrics(option->font).elidedText(option->text, Qt::ElideRight, option->rect.width() - margin);
  if (fill != 0) {
    const QColor background = QColor::fromRgba(fill);
    option->backgroundBrush = background;
    option->palette.setColor(QPalette::Text, textcolorfor(background));
  }
  if (view_->islink(c, r)) linkstyle(*option);
}

void TgridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!view_->cellafterdraw) return;
  painter->save();
  view_->cellafterdraw(*painter, view_->gridcol(index), view_->gridrow(index), option.rect);
  painter->restore();
}

// A drop-down list opens at once and commits the item chosen; other cells
// get a text field. The view knows the open editor until it is gone.
QWidget* TgridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const Tcelleditor kind = view_->editorof(view_->gridcol(index), view_->gridrow(index));
  QWidget* editor = nullptr;
  if (kind.kind == Tcelleditor::picklist) {
    auto* combo = new QComboBox(parent);
    combo->addItems(kind.items);
    auto* self = const_cast<TgridDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo](int item) {
      combo->setCurrentIndex(item);
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    QTimer::singleShot(0, combo, &QComboBox::showPopup);
    editor = combo;
  } else {
    editor = QStyledItemDelegate::createEditor(parent, option, index);
  }
  view_->openeditor_ = editor;
  return editor;
}

void TgridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor))
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
  else
    QStyledItemDelegate::setEditorData(editor, index);
}

void TgridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
  } else {
    QStyledItemDelegate::setModelData(editor, model, index);
  }
}

// Return and Enter in a text field commit the typed text and end the edit
// at once, as Tab does (the standard delegate commits from the event loop,
// where a refresh of the view that is still pending would first put the
// cell's old text back into the field).
bool TgridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QLineEdit*>(object);
  if (editor && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

TgridHeader::TgridHeader(Qt::Orientation orientation, TgridView* view)
    : QHeaderView(orientation, view), view_(view) {
  // The view's own whole-row and whole-column selection stays off: the
  // grid's selection mode decides what a header click selects.
  setSectionsClickable(false);
  setHighlightSections(false);
  auto changed = [this] {
    if (pressed_ >= 0) changed_ = true;
  };
  connect(this, &QHeaderView::sectionResized, this, changed);
  connect(this, &QHeaderView::sectionMoved, this, changed);
}

QFont TgridHeader::textfont() const {
  QFont font = this->font();
  font.setPixelSize(view_->look().fixedfontpixels);
  return font;
}

int TgridHeader::wholewidth(int logical) const {
  const QString text = model()->headerData(logical, orientation(), Qt::DisplayRole).toString();
  const QImage picture = model()->headerData(logical, orientation(), Qt::DecorationRole).value<QImage>();
  const int left = picture.isNull() ? sectionmargin : picturegap + picture.width() + picturegap;
  // Fractional advances: the eliding measures the text to the fraction.
  const int textwidth = static_cast<int>(std::ceil(QFontMetricsF(textfont()).horizontalAdvance(text)));
  return left + textwidth + sectionmargin;
}

int TgridHeader::gridcol(int logical) const {
  return orientation() == Qt::Horizontal ? logical + view_->gridmodel()->coloffset() : 0;
}

int TgridHeader::gridrow(int logical) const {
  return orientation() == Qt::Vertical ? logical + view_->gridmodel()->rowoffset() : 0;
}

void TgridHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const {
  if (!rect.isValid()) return;
  const Tgrid* g = view_->grid();
  const int c = gridcol(logical), r = gridrow(logical);
  // Whole columns selected light up their column headers only, whole rows
  // their row headers only; a range of cells lights up both.
  const Tselectionmode mode = g->selectionmode();
  const bool rows = mode == Tselectionmode::rowrange || mode == Tselectionmode::disjunctrows;
  const bool cols = mode == Tselectionmode::columnrange || mode == Tselectionmode::disjunctcolumns;
  const bool selected = orientation() == Qt::Horizontal ? !rows && g->colselected(c) : !cols && g->rowselected(r);
  const Tgridlook& look = view_->look();
  painter->save();
  painter->fillRect(rect, QColor::fromRgba(selected ? look.fixedselected : look.fixed));
  painter->setPen(palette().color(QPalette::Mid));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  QRect textrect = rect.adjusted(sectionmargin, 0, -sectionmargin, 0);
  const QImage picture = model()->headerData(logical, orientation(), Qt::DecorationRole).value<QImage>();
  if (!picture.isNull()) {
    const QPoint at(rect.left() + picturegap, rect.top() + (rect.height() - picture.height()) / 2);
    painter->drawImage(at, picture);
    textrect.setLeft(at.x() + picture.width() + picturegap);
  }
  painter->setFont(textfont());
  painter->setPen(Qt::black);
  const QString text = model()->headerData(logical, orientation(), Qt::DisplayRole).toString();
  const Qt::Alignment align = Qt::AlignVCenter | (orientation() == Qt::Horizontal ? Qt::AlignHCenter : Qt::AlignLeft);
  painter->drawText(textrect, static_cast<int>(align),
                    painter->fontMetrics().elidedText(text, Qt::ElideRight, textrect.width()));
  painter->restore();
  if (!view_->cellafterdraw) return;
  painter->save();
  view_->cellafterdraw(*painter, c, r, rect);
  painter->restore();
}

void TgridHeader::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
  changed_ = false;
  QHeaderView::mousePressEvent(event);
}

void TgridHeader::mouseReleaseEvent(QMouseEvent* event) {
  QHeaderView::mouseReleaseEvent(event);
  const int pressed = std::exchange(pressed_, -1);
  if (event->button() == Qt::LeftButton && pressed >= 0 && !changed_ &&
      logicalIndexAt(event->position().toPoint()) == pressed)
    emit clicked(pressed, event->modifiers());
}

}  // namespace vemra
