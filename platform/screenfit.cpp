/*
 * Shrinks a window to the screen's available area and then shifts it inside, counting the frame.
 */
#include "screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vemra {

void keeponscreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame adds the title bar and borders to the client size.
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  const QSize room = area.size() - frame;
  // The minimum size hint is itself cut to the room, so the room wins over it.
  window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room)));
  QRect place = window.frameGeometry();
  // Right and bottom come first, so that a frame still too large keeps its top left corner
  // visible.
  place.moveRight(std::min(place.right(), area.right()));
  place.moveBottom(std::min(place.bottom(), area.bottom()));
  place.moveLeft(std::max(place.left(), area.left()));
  place.moveTop(std::max(place.top(), area.top()));
  window.move(place.topLeft());
}

}  // namespace vemra
