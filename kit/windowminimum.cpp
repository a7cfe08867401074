#include "windowminimum.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include <graph/paintbox.h>
#include <platform/gridview.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

// A window of its own, with a frame: not a menu, tool tip or drop-down list.
bool isframedwindow(const QWidget* w) {
  return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

bool isresultarea(const QWidget* w) {
  return qobject_cast<const TgridView*>(w) || qobject_cast<const TmarkupText*>(w) ||
         qobject_cast<const TpaintBox*>(w) || qobject_cast<const QScrollArea*>(w);
}

// Laid out by its parent's layout, not moved about inside a scroll area.
bool laidout(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return false;
  return w->parentWidget()->layout() != nullptr;
}

// A scroll area that shows a plot drawn at least at the size of its view
// (a dendrogram): room for the plot's least size beside both scroll bars.
QSize scrolledplotroom(const QScrollArea& area) {
  const auto* box = qobject_cast<const TpaintBox*>(area.widget());
  if (!box) return {};
  const int frame = 2 * area.frameWidth();
  const int bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
  return plotboxminimum(*box) + QSize(frame + bar, frame + bar);
}

// Each result area of the window gets at least resultminimum of room, each
// scrolled plot room for its plot area, and each result text room for its
// tabbed lines (up to textlineswidest), as far as its largest size allows;
// the window's layout then asks that much.
void giveresultsroom(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !isresultarea(w) || !laidout(w, window)) continue;
    if (auto* text = qobject_cast<TmarkupText*>(w)) {
      // The width follows the text it shows.
      const QSize least = text->minimumSize()
                              .expandedTo(text->QTextBrowser::minimumSizeHint())
                              .expandedTo(resultminimum)
                              .boundedTo(text->maximumSize());
      text->setMinimumSize(0, least.height());
      text->setwidthbounds(least.width(), std::clamp(textlineswidest, least.width(), text->maximumWidth()));
      continue;
    }
    QSize least = w->minimumSize().expandedTo(w->minimumSizeHint()).expandedTo(resultminimum);
    if (const auto* area = qobject_cast<const QScrollArea*>(w)) least = least.expandedTo(scrolledplotroom(*area));
    w->setMinimumSize(least.boundedTo(w->maximumSize()));
  }
}

// Each plot of the window gets room for its plot area, but no more than the
// window opened it with or it was designed for (its size hint): a window
// opens showing its plot at that size, which the least size does not undo.
// Run once the window has taken its opening size; a plot on a tab behind,
// not laid out yet, counts with its design size only.
void giveplotsroom(QWidget* window) {
  for (TpaintBox* box : window->findChildren<TpaintBox*>()) {
    if (box->window() != window || !laidout(box, window)) continue;
    QSize opened = box->sizeHint();
    if (box->isVisible()) opened = opened.isValid() ? opened.expandedTo(box->size()) : box->size();
    const QSize room = opened.isValid() ? plotboxminimum(*box).boundedTo(opened) : plotboxminimum(*box);
    box->setMinimumSize(box->minimumSize().expandedTo(room).boundedTo(box->maximumSize()));
  }
}

// A shown window below its least size takes it back, from the event loop.
// (A window manager that keeps the window smaller sends no new size, so
// the two do not go back and forth.)
void holdminimum(QWidget* window) {
  const QSize least = window->minimumSize();
  if (!window->isVisible() || (window->width() >= least.width() && window->height() >= least.height())) return;
  QTimer::singleShot(0, window, [window] { window->resize(window->size().expandedTo(window->minimumSize())); });
}

class Tminimumkeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Resize) && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (isframedwindow(w)) {
        if (type == QEvent::Show) {
          giveresultsroom(w);
          // The window takes the least size that room asks for at once, not
          // from the event loop: a result area given more room than it had
          // grows in place, over the controls beside it, until the layout
          // runs again.
          if (QLayout* layout = w->layout()) layout->activate();
          QTimer::singleShot(0, w, [w] { giveplotsroom(w); });
        } else
          holdminimum(w);
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QSize plotboxminimum(const TpaintBox& box) {
  const int xmargin = box.graph ? box.graph->xmargin : newgraphmargin;
  const int ymargin = box.graph ? box.graph->ymargin : newgraphmargin;
  return plotareaminimum + QSize(2 * xmargin, 2 * ymargin);
}

void keepwindowminimums() {
  static Tminimumkeeper* keeper = nullptr;
  if (keeper) return;
  keeper = new Tminimumkeeper(qApp);
  qApp->installEventFilter(keeper);
}

}  // namespace vemra
