/*
 * A tool button with a drawn face that opens a note in a pop-up. Clicking it refreshes the note
 * from notesource if there is one, fits the pop-up to the screen and starts watching the top-level
 * window. The event filter then hides the note when that window moves, hides or closes.
 */
#include "persona.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <platform/markuptext.h>

namespace vemra {

namespace {

// The persona's picture: a face in a circle, drawn at 48 x 48 and shown at
// 32 x 32.
QIcon personaface() {
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The shapes use the 32 x 32 grid of the shown size; 48 / 32 = 1.5 scales them to the pixmap.
  p.scale(1.5, 1.5);
  p.setBrush(QColor(0xFF, 0xE0, 0xA0));
  p.setPen(QPen(Qt::darkGray, 1.5));
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.setBrush(Qt::darkGray);
  p.drawEllipse(QPointF(11, 13), 2, 2);
  p.drawEllipse(QPointF(21, 13), 2, 2);
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, negative ones clockwise. The arc runs from -30
  // to -150 degrees through the bottom, which makes a smile.
  p.drawArc(QRectF(9, 12, 14, 11), -30 * 16, -120 * 16);
  return QIcon(pixmap);
}

}  // namespace

Tpersona::Tpersona(QWidget* parent) : QToolButton(parent) {
  setIcon(personaface());
  setIconSize(QSize(32, 32));
  setAutoRaise(true);

  // The popup flag makes the frame a window of its own that closes on a click outside it, while
  // the button remains its parent and frees it.
  oltraPopup = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
  oltraPopup->resize(400, 100);
  oltraHTMLText = new TmarkupText(oltraPopup);
  oltraHTMLText->setLineWrapMode(QTextEdit::WidgetWidth);
  oltraHTMLText->setFrameShape(QFrame::NoFrame);
  oltraHTMLText->setStyleSheet(QStringLiteral(
      "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #FFFFF0, stop: 1 #FFF8C0);"));
  auto* layout = new QVBoxLayout(oltraPopup);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(oltraHTMLText);

  connect(this, &QToolButton::clicked, this, &Tpersona::showpopup);
}

void Tpersona::setnote(const QString& markup) { oltraHTMLText->setmarkup(markup); }

// The note drops down under the picture, shifted so that it lies wholly on
// the screen, and goes when its window moves, hides or closes.
void Tpersona::showpopup() {
  if (notesource) setnote(notesource());
  QRect place(mapToGlobal(QPoint(0, height())), oltraPopup->size());
  if (const QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    // The right edge is fitted first and the left last, so the left edge wins if the screen is
    // narrower than the note. On a screen ending at 1919, a note starting at 1800 would end at
    // 2199 and is moved back to start at 1520.
    place.moveRight(std::min(place.right(), area.right()));
    place.moveLeft(std::max(place.left(), area.left()));
    // With no room below, the note goes above the picture, ending one pixel over its top, instead
    // of covering it.
    if (place.bottom() > area.bottom()) place.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    place.moveTop(std::max(place.top(), area.top()));
  }
  oltraPopup->move(place.topLeft());
  // Installed at the click, when the button sits in its final window. Installing the same filter
  // again does not double it in Qt.
  window()->installEventFilter(this);
  oltraPopup->show();
}

bool Tpersona::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (watched == window() && (t == QEvent::Move || t == QEvent::Hide || t == QEvent::Close)) oltraPopup->hide();
  // The event is passed on after hiding the note, so the window still moves or closes as usual.
  return QToolButton::eventFilter(watched, event);
}

}  // namespace vemra
