/*
 * Lays a glyph margin into the space that the viewport margins leave free at the left of the text,
 * and draws a red dot there beside each marked line in view. The editor holds the marks as 0-based
 * line numbers and does the painting. The margin widget only forwards its paint events, so its
 * picture follows the editor's scrolling and its set of marks.
 */
#include "codeeditor.h"

#include <QPainter>
#include <QTextBlock>

namespace vemra {

// The margin widget: paints what the editor tells it to.
class Tglyphmargin : public QWidget {
 public:
  explicit Tglyphmargin(TcodeEditor* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {TcodeEditor::glyphmarginwidth, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->paintmargin(event); }

 private:
  TcodeEditor* editor_;
};

TcodeEditor::TcodeEditor(QWidget* parent) : QPlainTextEdit(parent), margin_(new Tglyphmargin(this)) {
  QFont font(QStringLiteral("Consolas"));
  font.setStyleHint(QFont::Monospace);
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setViewportMargins(glyphmarginwidth, 0, 0, 0);
  // The margin does not scroll by itself: a scroll by dy shifts its pixels equally, any other
  // update repaints the same strip of height.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  // Edits that remove lines take their marks along.
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this](int count) {
    // Lines count from 0, so with 5 lines left the marks 5 and up go.
    marks_.erase(marks_.lower_bound(count), marks_.end());
  });
}

void TcodeEditor::setmark(int line, bool marked) {
  if (line < 0 || line >= blockCount()) return;
  if (marked)
    marks_.insert(line);
  else
    marks_.erase(line);
  margin_->update();
}

void TcodeEditor::setlines(const QString& text) {
  // Inserting over a full selection keeps the undo history, which setPlainText would clear.
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  moveCursor(QTextCursor::Start);
}

void TcodeEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect r = contentsRect();
  margin_->setGeometry(r.left(), r.top(), glyphmarginwidth, r.height());
}

void TcodeEditor::paintmargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::Window));
  painter.setRenderHint(QPainter::Antialiasing);
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    // Block geometry is in content coordinates; contentOffset turns it into viewport ones, which
    // the margin shares vertically.
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    if (box.top() > event->rect().bottom()) break;
    if (!block.isVisible() || !marked(block.blockNumber())) continue;
    // A 16-pixel line gives d = 12, drawn 3 from the left and 2 below the line's top.
    const double d = std::min<double>(glyphmarginwidth - 6, box.height() - 2);
    const QRectF dot((glyphmarginwidth - d) / 2, box.top() + (box.height() - d) / 2, d, d);
    painter.setPen(Qt::darkRed);
    painter.setBrush(Qt::red);
    painter.drawEllipse(dot);
  }
}

}  // namespace vemra
