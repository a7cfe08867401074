/*
 * Shows a fixed-size window made of marked-up text and a picture drawn in code. The constructor
 * places the parts and prepares the fade without starting it; execute then fills in the text,
 * starts the fade and shows the window. The opacity effect links the two: the animation drives it,
 * and execute reads it to tell whether a fade is still due.
 */
#include "aboutUnit.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>

#include <kit/version.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {
// The program's 64 x 64 picture: a scatter of points over a grid.
QPixmap programpicture() {
  QPixmap pixmap(64, 64);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x2E, 0x5E, 0x8C));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
  p.setBrush(Qt::white);
  const QPointF points[] = {{14, 46}, {22, 38}, {28, 42}, {34, 28}, {42, 30}, {48, 18}, {52, 22}};
  for (const QPointF& pt : points) p.drawEllipse(pt, 3, 3);
  return pixmap;
}
}  // namespace

QString abouttext() {
  // The five-argument arg() fills all the markers in one pass, so a percent sign inside a value is
  // not taken for another marker.
  return QStringLiteral(
             "<b><font size=\"18\">VEMRA %1</font></b><br><br>"
             "<a href=\"%2\">%2</a><br><br>"
             "Made by the VEMRA developers, %3<br><br>"
             "The VEMRA developers, %4<br><br>"
             "<i>Please reference as follows:</i><br>"
             "The VEMRA developers (%5).<br>"
             "VEMRA: data analysis for the earth and life sciences.<br>"
             "Software documentation, version %1.<br><br>"
             "Icons drawn for the program; see <a href=\"%2\">%2</a>")
      .arg(QStringLiteral(VEMRA_VERSION), QStringLiteral(VEMRA_WEBPAGE), QStringLiteral(VEMRA_RELEASE),
           QStringLiteral(VEMRA_YEARS), QStringLiteral(VEMRA_YEAR));
}

TaboutForm::TaboutForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      HTMLText(new TmarkupText(this)),
      picture(new QLabel(this)),
      opacity(new QGraphicsOpacityEffect(this)),
      fadein(new QPropertyAnimation(opacity, "opacity", this)) {
  // Closing destroys the object, so a pointer kept to it is dead afterwards and execute can be
  // called again only while the window lives.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(433, 304);
  HTMLText->setGeometry(16, 8, 401, 249);
  HTMLText->setFrameShape(QFrame::NoFrame);
  picture->setGeometry(320, 8, 97, 97);  // beside the short lines at the top, clear of the text
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(programpicture());
  picture->setGraphicsEffect(opacity);
  opacity->setOpacity(0.0);
  fadein->setDuration(10000);
  fadein->setStartValue(0.0);
  fadein->setEndValue(1.0);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setGeometry(180, 270, 74, 22);
  connect(close, &QPushButton::clicked, this, &TaboutForm::closeButtonClick);
}

void TaboutForm::execute() {
  HTMLText->setmarkup(abouttext());
  // A repeated call neither restarts a fade under way nor replays a finished one: five seconds in,
  // the opacity is about 0.5 but the animation is running; after ten it is 1.0.
  if (fadein->state() != QAbstractAnimation::Running && opacity->opacity() < 1.0) fadein->start();
  show();
  raise();
}

double TaboutForm::pictureopacity() const { return opacity->opacity(); }

void TaboutForm::closeButtonClick() { close(); }

}  // namespace vemra
