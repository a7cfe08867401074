#pragma once
// Keeps a window that is about to open inside the screen's available area:
// no larger than the area allows (and its layout's minimum permits), moved
// so that its frame lies wholly on the screen.

class QWidget;

namespace vemra {

void keeponscreen(QWidget& window);

}  // namespace vemra
