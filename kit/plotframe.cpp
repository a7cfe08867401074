/*
 * Gives a window its plot page, option column, result tabs and button bar, and looks after the
 * graph context shown in the paint box. A drawing either goes through startgraph, the caller's
 * additions and endgraph, or is prepared by preparepicture and put up by showpicture. The context
 * grc is made on first need, set up once by setup_ and then reused, unless the traits ask for a
 * new graph with each selection. plotBox->graph is a plain pointer to that context and is cleared
 * before the context is freed.
 */
#include "plotframe.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/dialogs.h>

#include "displayonly.h"
#include "plotpage.h"
#include "windowkit.h"

namespace vemra {

namespace {

// Keeps a paint box square: whenever it is resized its height follows its width.
class Tsquarepaintbox : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = static_cast<QWidget*>(watched);
    // Setting the height causes another resize event, but height and width are then equal and it
    // stops there: 600 x 400 becomes 600 x 600 in one step.
    if (event->type() == QEvent::Resize && box->height() != box->width()) box->setFixedHeight(box->width());
    return false;
  }
};

}  // namespace

Tframetraits tabbedframetraits(const QString& caption, QSize bitmap, const QString& helppage) {
  Tframetraits t(caption, bitmap);
  t.newgraph = false;
  t.helppage = helppage;
  t.plotcaption = QStringLiteral("Plot");
  return t;
}

Tplotframe::Tplotframe(QWidget* window, const Tframetraits& frametraits, std::function<void()> redraw,
                       std::function<void(grcontext&)> setup)
    : traits(frametraits), window_(window), redraw_(std::move(redraw)), setup_(std::move(setup)) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(traits.caption);

  printArea = new QWidget(window);
  results = new Tresultarea(printArea);
  results->setDocumentMode(true);
  plotBox = plotpaintbox(window, traits.bitmap);
  plotBox->panzoom = traits.panzoom;
  // The paint box owns its filter, so both go together.
  if (traits.square) plotBox->installEventFilter(new Tsquarepaintbox(plotBox));
  // The bitmap is read when the function is called, so the tab hands out the current picture and
  // not the one from construction.
  results->addpage(plotpage(plotBox, optionsColumn), traits.plotcaption, [this] { return plotBox->bitmap; });

  buttonBar = new QWidget(printArea);
  buttons = new Tstandardbuttons(window, results, traits.helppage);
  buttons->printlayout = printArea;
  buttons->helpButton->setVisible(!traits.helppage.isEmpty());
  buttons->setgraphsettings(graphsettings(grc));
  auto* bar = new QHBoxLayout(buttonBar);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(buttons);
  bar->addStretch();

  auto* content = new QVBoxLayout(printArea);
  content->setContentsMargins(0, 0, 0, 0);
  content->addWidget(results, 1);
  content->addWidget(buttonBar);
  auto* whole = new QVBoxLayout(window);
  whole->addWidget(printArea);
}

// The paint box must still exist here: its pointer is cleared first so that it cannot paint from a
// freed graph.
Tplotframe::~Tplotframe() {
  plotBox->graph = nullptr;
  freegraph(grc);
}

QCheckBox* Tplotframe::addoption(const QString& caption, bool checked, QVBoxLayout* column) {
  QCheckBox* box = addcheck(column ? column : optionsColumn, caption, checked);
  // Connected once the box has been made, and with window_ as context, so the connection ends with
  // the window. The lambda uses this frame, which must live as long as the box can be toggled.
  QObject::connect(box, &QCheckBox::toggled, window_, [this] { redraw_(); });
  setdisplayonly({box});
  return box;
}

QVBoxLayout* Tplotframe::addgroup(const QString& caption) { return vemra::addgroup(optionsColumn, caption); }

// Returns an empty graph to add to; endgraph must follow to draw it. A reused context is cleared
// and does not go through setup_ again.
grcontext& Tplotframe::startgraph() {
  if (grc) {
    cleargraph(*grc);
    plotBox->graph = grc.get();  // shown again after a blank
  } else {
    makegraph();
  }
  return *grc;
}

void Tplotframe::makegraph() {
  grc = newboxgraph(*plotBox, window_, redraw_);
  setup_(*grc);
}

void Tplotframe::endgraph() {
  plot(*grc);
  plotBox->update();
}

// Prepares from the context that showpicture will use. If there is none yet, or a fresh selection
// is about to replace it, a temporary one with the same setup stands in, because the old context's
// settings will not carry over.
Tpreparedpicture Tplotframe::preparepicture(bool fresh) {
  if (grc && !(fresh && traits.newgraph)) return vemra::preparepicture(*grc);
  const grcontextP first = newgraph(&plotBox->bitmap, nullptr, nullptr);
  setup_(*first);
  return vemra::preparepicture(*first);
}

bool Tplotframe::showpicture(Tpreparedpicture& picture, bool fresh) {
  // This may free grc, so it has to come before the test that makes a new one. Pass the same value
  // of fresh as to preparepicture.
  if (fresh) newselection();
  if (!grc) makegraph();
  plotBox->graph = grc.get();
  if (!vemra::showpicture(*grc, picture)) return false;
  plotBox->update();
  return true;
}

// Does nothing in windows that keep their graph, such as those using tabbedframetraits, so their
// context lasts from one selection to the next.
void Tplotframe::newselection() {
  if (!traits.newgraph) return;
  plotBox->graph = nullptr;
  freegraph(grc);
}

void Tplotframe::plottablast() {
  // The page in the tabs is the paint box's parent, not the box itself, hence the lookup through
  // parentWidget.
  results->tabBar()->moveTab(results->indexOf(plotBox->parentWidget()), results->count() - 1);
  results->setCurrentIndex(0);
}

void Tplotframe::showwindow() {
  const TpaintBox::Trenderhold once(*plotBox);  // drawn at the size reached, not at every step
  window_->show();
  if (!shown_) {
    // The window at about its preferred size, corrected so that the paint
    // box shows the bitmap as it was made (measured with the plot's tab in
    // front, where it is laid out).
    QWidget* page = plotBox->parentWidget();
    // The tab in front is remembered, since measuring has to switch to the plot's page for a
    // moment.
    QWidget* front = results->currentWidget();
    results->setCurrentWidget(page);
    window_->resize(window_->sizeHint());
    // Layouts are normally brought up to date later, from the event loop; activating this one now
    // makes plotBox->size() current for the next line.
    page->layout()->activate();
    // The window changes by what the box is off: for a bitmap of 600 x 500 and a box of 580 x 510
    // it becomes 20 wider and 10 lower.
    window_->resize(window_->size() + traits.bitmap - plotBox->size());
    results->setCurrentWidget(front);
    shown_ = true;
  }
  window_->raise();
}

void Tplotframe::fitpaintboxheight(int height) {
  plotBox->setFixedHeight(std::max(height, 1));
  // Without this, the minimum size read next could still reflect the old height of the paint box.
  window_->layout()->activate();
  // This step only shrinks the window and keeps its width: with a fitted height of 700, a window
  // 900 high becomes 700 and one 650 high is left alone.
  if (const int fitted = std::max(window_->minimumSizeHint().height(), window_->minimumHeight());
      window_->height() > fitted)
    window_->resize(window_->width(), fitted);
}

namespace {

// The fetched record, or nullptr when there is none or after the message
// that `refusal` gives for it.
TcolumnsP acceptedcolumns(TcolumnsP fresh, const std::function<QString(const Tcolumns&)>& refusal) {
  if (!fresh) return nullptr;
  // An empty string from refusal means the record is accepted. refusal is called with a real
  // record only, so it need not deal with null.
  if (const QString message = refusal(*fresh); !message.isEmpty()) {
    dialogs().showerror(message);
    return nullptr;
  }
  return fresh;
}

}  // namespace

TcolumnsP fetchplotcolumns(const std::function<QString(const Tcolumns&)>& refusal) {
  return acceptedcolumns(fetchcolumns(), refusal);
}

TcolumnsP fetchplotrows(const std::function<QString(const Tcolumns&)>& refusal, std::int32_t width) {
  return acceptedcolumns(fetchrowcolumns(width), refusal);
}

Tbusystate* addframebusystate(QWidget* window, Tplotframe& frame, const QList<QWidget*>& disabled) {
  auto* busy = new Tbusystate(window, QList<QWidget*>{frame.buttons->closeButton} + disabled);
  // The cast relies on the constructor having given buttonBar a QHBoxLayout.
  busy->addto(static_cast<QHBoxLayout*>(frame.buttonBar->layout()));
  // The frame is captured by reference and must outlive any showing that the busy state asks for.
  busy->setshow([&frame] { frame.showwindow(); });
  return busy;
}

}  // namespace vemra
