/*
 * Implements a tool button with a drawn face that opens a note in a popup below itself. The
 * constructor builds the popup once; each click refreshes the text from notesource, if one is set,
 * and then places and shows it.
 */
#include "persona.h"

#include <QFrame>
#include <QPainter>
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
  // Lets the face be drawn in 32-unit coordinates: 32 x 1.5 fills the 48 pixels, and the circle
  // from 2 to 30 lands on 3 to 45.
  p.scale(1.5, 1.5);
  p.setBrush(QColor(0xFF, 0xE0, 0xA0));
  p.setPen(QPen(Qt::darkGray, 1.5));
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.setBrush(Qt::darkGray);
  p.drawEllipse(QPointF(11, 13), 2, 2);
  p.drawEllipse(QPointF(21, 13), 2, 2);
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree and negative ones run clockwise, so the arc goes from -30
  // to -150 degrees through the bottom: a smile.
  p.drawArc(QRectF(9, 12, 14, 11), -30 * 16, -120 * 16);
  return QIcon(pixmap);
}

}  // namespace

Tpersona::Tpersona(QWidget* parent) : QToolButton(parent) {
  setIcon(personaface());
  setIconSize(QSize(32, 32));
  setAutoRaise(true);

  // A Qt::Popup window closes by itself on a click outside it; as a child of the button it is also
  // deleted with it.
  oltraPopup = new QFrame(this, Qt::Popup);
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

void Tpersona::showpopup() {
  // Without a notesource the text of the last setnote call stays.
  if (notesource) setnote(notesource());
  // The popup is a window of its own, so the button's lower left corner is converted to screen
  // coordinates.
  oltraPopup->move(mapToGlobal(QPoint(0, height())));
  oltraPopup->show();
}

}  // namespace vemra
