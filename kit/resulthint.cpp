#include "resulthint.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <utility>

#include <graph/paintbox.h>
#include <platform/grid.h>
#include <platform/gridview.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

// The hint over a scrolled result (a grid's view, a result text): a grey
// line in the middle of the view's viewport, shown while the result is empty.
// It lets the mouse through to the view.
class Thintlabel : public QLabel {
 public:
  Thintlabel(QAbstractScrollArea* view, const QString& hint, std::function<bool()> isempty)
      : QLabel(hint, view->viewport()), isempty_(std::move(isempty)) {
    setObjectName(QStringLiteral("hint"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, Qt::darkGray);
    setPalette(grey);
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    refresh();
  }

  // Looks again, once the changes that come together are made.
  void refreshsoon() {
    if (std::exchange(pending_, true)) return;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      refresh();
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QLabel::eventFilter(watched, event);
  }

 private:
  void refresh() { setVisible(isempty_()); }

  std::function<bool()> isempty_;
  bool pending_ = false;
};

// The hint label of a view, made on first use.
Thintlabel* hintlabel(QAbstractScrollArea* view, const QString& hint, std::function<bool()> isempty) {
  if (auto* label = static_cast<Thintlabel*>(view->viewport()->findChild<QLabel*>(QStringLiteral("hint")))) {
    label->setText(hint);
    return label;
  }
  return new Thintlabel(view, hint, std::move(isempty));
}

// No text outside the grid's header rows and columns.
bool gridempty(const Tgrid& grid) {
  for (int c = grid.fixedcols(); c < grid.colcount(); ++c)
    for (int r = grid.fixedrows(); r < grid.rowcount(); ++r)
      if (!grid.cells(c, r).isEmpty()) return false;
  return true;
}

}  // namespace

void sethint(TpaintBox* box, const QString& hint) {
  box->hint = hint;
  box->update();
}

void sethint(TmarkupText* text, const QString& hint) {
  Thintlabel* label = hintlabel(text, hint, [text] { return text->document()->isEmpty(); });
  QObject::connect(text, &QTextEdit::textChanged, label, &Thintlabel::refreshsoon, Qt::UniqueConnection);
}

void sethint(TgridView* view, const QString& hint) {
  Tgrid* grid = view->grid();
  Thintlabel* label = hintlabel(view, hint, [grid] { return gridempty(*grid); });
  QObject::connect(grid, &Tgrid::contentchanged, label, &Thintlabel::refreshsoon, Qt::UniqueConnection);
  QObject::connect(grid, &Tgrid::layoutchanged, label, &Thintlabel::refreshsoon, Qt::UniqueConnection);
}

void sethint(Tgrid* grid, const QString& hint) {
  auto* view = qobject_cast<TgridView*>(grid->parent());
  Q_ASSERT(view);
  sethint(view, hint);
}

QString shownhint(const QWidget* result) {
  if (const auto* box = qobject_cast<const TpaintBox*>(result))
    return !box->graph || box->graph->grobjects.empty() ? box->hint : QString();
  const auto* view = qobject_cast<const QAbstractScrollArea*>(result);
  const QLabel* label = view ? view->viewport()->findChild<QLabel*>(QStringLiteral("hint")) : nullptr;
  return label && !label->isHidden() ? label->text() : QString();
}

}  // namespace vemra
