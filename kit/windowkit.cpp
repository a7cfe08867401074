#include "windowkit.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include <platform/copytext.h>
#include <platform/dialogs.h>
#include <platform/gridview.h>
#include <platform/help.h>
#include <platform/markuptext.h>

#include "document.h"

namespace vemra {

Tresultarea::Tresultarea(QWidget* parent) : QTabWidget(parent) {
  setTabBarAutoHide(true);
  // Every tab caption shows whole: the window widens for them rather than
  // hiding tabs behind scroll arrows.
  tabBar()->setUsesScrollButtons(false);
  tabBar()->setElideMode(Qt::ElideNone);
}

TgridView* tableview(int fixed, int rowheight, int colwidth) {
  auto* grid = new Tgrid;
  grid->setfixedrows(fixed);
  grid->setfixedcols(fixed);
  grid->setdefaultsizes(rowheight, colwidth);
  auto* view = new TgridView(grid);
  grid->setParent(view);
  view->gridmodel()->readonly = true;
  view->setSelectionMode(QAbstractItemView::NoSelection);
  return view;
}

namespace {

// A result grid: headers in row 0 and column 0, rows 20 high, columns 100 wide.
TgridView* resultgridview() { return tableview(1, 20, 100); }

}  // namespace

Tgrid* Tresultarea::addgrid(const QString& caption) {
  TgridView* view = resultgridview();
  addTab(view, caption);
  sources_.insert(view, {view->grid(), nullptr, {}});
  return view->grid();
}

Tgrid* Tresultarea::addgrid(const QString& caption, QWidget* panel, bool panelabove) {
  TgridView* view = resultgridview();
  auto* page = new QWidget;
  QBoxLayout* row = panelabove ? static_cast<QBoxLayout*>(new QVBoxLayout(page)) : new QHBoxLayout(page);
  if (panelabove) row->addWidget(panel, 0, Qt::AlignLeft);
  row->addWidget(view, 1);
  if (!panelabove) row->addWidget(panel);
  addTab(page, caption);
  sources_.insert(page, {view->grid(), nullptr, {}});
  return view->grid();
}

TmarkupText* Tresultarea::addtext(const QString& caption) {
  auto* text = new TmarkupText;
  addTab(text, caption);
  sources_.insert(text, {nullptr, text, {}});
  return text;
}

TmarkupText* Tresultarea::addtext(const QString& caption, QWidget* panel, bool panelbelow) {
  auto* text = new TmarkupText;
  auto* page = new QWidget;
  QBoxLayout* layout = panelbelow ? static_cast<QBoxLayout*>(new QVBoxLayout(page)) : new QHBoxLayout(page);
  layout->addWidget(text, 1);
  layout->addWidget(panel);
  addTab(page, caption);
  sources_.insert(page, {nullptr, text, {}});
  return text;
}

void Tresultarea::addpage(QWidget* page, const QString& caption, std::function<QImage()> picture) {
  addTab(page, caption);
  sources_.insert(page, {nullptr, nullptr, std::move(picture)});
}

QString Tresultarea::copytext() const {
  const Tsource source = sources_.value(currentWidget());
  if (source.grid) return gridtotext(*source.grid);
  if (source.text) return htmltotext(source.text->markup());
  return {};
}

void Tresultarea::copy() const {
  const Tsource source = sources_.value(currentWidget());
  if (source.grid || source.text)
    QGuiApplication::clipboard()->setText(copytext());
  else if (source.picture)
    QGuiApplication::clipboard()->setImage(source.picture());
}

Tstandardbuttons::Tstandardbuttons(QWidget* window, Tresultarea* results, const QString& helppage)
    : QWidget(window),
      closeButton(new QPushButton(QStringLiteral("Close"), this)),
      copyButton(new QPushButton(QStringLiteral("Copy"), this)),
      printButton(new QPushButton(QStringLiteral("Print"), this)),
      helpButton(new QPushButton(QStringLiteral("Help"), this)),
      graphButton(new QPushButton(QStringLiteral("Graph settings"), this)),
      printlayout(window) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {closeButton, copyButton, printButton, helpButton, graphButton}) row->addWidget(b);
  graphButton->hide();
  if (results) oncopy = [results] { results->copy(); };
  connect(closeButton, &QPushButton::clicked, window, &QWidget::close);
  connect(copyButton, &QPushButton::clicked, this, [this] {
    if (oncopy) oncopy();
  });
  connect(printButton, &QPushButton::clicked, this, [this] { document().printform(printlayout); });
  connect(helpButton, &QPushButton::clicked, this, [window, helppage] { showhelp(window, helppage); });
  // F1 runs "Help" unless the window hides it (a window without a page).
  bindhelpkey(window, [this] {
    if (!helpButton->isHidden()) helpButton->click();
  });
  connect(graphButton, &QPushButton::clicked, this, [this] {
    if (graphsettings_) graphsettings_();
  });
}

void Tstandardbuttons::setgraphsettings(std::function<void()> open) {
  graphsettings_ = std::move(open);
  graphButton->setVisible(static_cast<bool>(graphsettings_));
}

namespace {

// The computations running, and what waits for all of them to end.
QList<Tcomputation*>& computations() {
  static QList<Tcomputation*> running;
  return running;
}

std::vector<std::function<void()>>& afterallruns() {
  static std::vector<std::function<void()>> waiting;
  return waiting;
}

// Runs what waits for the end of all runs, from the event loop, once no
// computation runs.
void releasewhenidle() {
  if (!computations().isEmpty() || afterallruns().empty()) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    if (!computations().isEmpty()) return;
    std::vector<std::function<void()>> waiting;
    waiting.swap(afterallruns());
    for (auto& then : waiting) then();
  });
}

}  // namespace

bool computationrunning() { return !computations().isEmpty(); }

bool computationtoaskabout() {
  return std::any_of(computations().cbegin(), computations().cend(),
                     [](const Tcomputation* computation) { return !computation->quitsitself; });
}

void stopcomputations(std::function<void()> then) {
  afterallruns().push_back(std::move(then));
  // A copy: stopping may end a run, which leaves the list.
  for (Tcomputation* computation : QList<Tcomputation*>(computations()))
    if (computations().contains(computation)) computation->stop_();
  releasewhenidle();
}

Tcomputation::Tcomputation(std::function<void()> stop) : stop_(std::move(stop)) { computations().append(this); }

Tcomputation::~Tcomputation() {
  computations().removeOne(this);
  releasewhenidle();
}

namespace {
// The followers of the busy states now, oldest first.
QList<Tbusyfollower*>& followers() {
  static QList<Tbusyfollower*> live;
  return live;
}

void tellidle() {
  for (Tbusyfollower* follower : followers()) follower->busyended();
}
}  // namespace

Tbusyfollower::Tbusyfollower() { followers().append(this); }

Tbusyfollower::~Tbusyfollower() { followers().removeOne(this); }

Tbusystate::Tbusystate(QWidget* window, QList<QWidget*> disabled)
    : QObject(window),
      progressbar(new QProgressBar(window)),
      stopButton(new QPushButton(QStringLiteral("Stop"), window)),
      window_(window),
      disabled_(std::move(disabled)) {
  progressbar->setRange(0, 100);
  progressbar->setFormat(QStringLiteral("%v"));
  progressbar->hide();
  stopButton->hide();
  connect(stopButton, &QPushButton::clicked, this, &Tbusystate::stop);
  for (Tbusyfollower* follower : followers()) follower->busymade(window);
}

Tbusystate::~Tbusystate() {
  // The window's controls that were made before the state are gone by now, so
  // a run ended from here leaves them alone.
  destroying_ = true;
  while (!children().isEmpty()) delete children().constFirst();
  computation_.reset();
  // Requests still waiting for the end of a run go with the window, and so
  // do the closes asked for; whatever waits for its runs waits no more.
  processing_ = false;
  closeasked_.clear();
  closesqueued_ = 0;
  tellidle();
}

void Tbusystate::addto(QBoxLayout* row) {
  row->addWidget(progressbar);
  row->addWidget(stopButton);
}

bool Tbusystate::raiseifbusy() {
  if (!processing_) return false;
  window_->raise();
  window_->activateWindow();
  return true;
}

void Tbusystate::showwhilerunning() {
  if (!running_ || closing() || !window_->isWindow() || window_->isVisible()) return;
  shownbyrun_ = true;
  if (show_)
    show_();
  else
    window_->show();
}

void Tbusystate::beforehandback() {
  if (!shownbyrun_) return;
  shownbyrun_ = false;
  window_->hide();
}

void Tbusystate::whenidle(std::function<void()> request) {
  if (processing_)
    pending_.push_back(std::move(request));
  else
    request();
}

void Tbusystate::stop() {
  if (!running_ || !onstop_ || stopping_) return;
  stopping_ = true;
  stopButton->setEnabled(false);
  onstop_();
}

Tbusystate::Trun::Trun(Tbusystate& state, bool indicator, std::function<void()> onstop) : state_(state) {
  state_.begin(indicator, std::move(onstop));
}
Tbusystate::Trun::~Trun() { state_.end(); }

void Tbusystate::begin(bool indicator, std::function<void()> onstop) {
  Q_ASSERT(!running_);
  // A run begun while the continuation of the last one waits finds the
  // window busy already; the continuation then waits for this run's end.
  if (!processing_) hold();
  QTimer::singleShot(0, this, &Tbusystate::showwhilerunning);
  running_ = true;
  stopping_ = false;
  onstop_ = std::move(onstop);
  computation_ = std::make_unique<Tcomputation>([this] { stop(); });
  progressbar->setRange(0, indicator ? 0 : 100);
  progressbar->setValue(0);
  progressbar->show();
  stopButton->setEnabled(true);
  stopButton->setVisible(static_cast<bool>(onstop_));
  // The user has asked to close the window: a run that its continuation
  // begins is stopped too.
  if (!closeasked_.empty()) stop();
}

namespace {
// The busy state whose hand-back or request runs now (Tbusystate::Tacting).
const Tbusystate* actingstate = nullptr;
}  // namespace

Tbusystate::Tacting::Tacting(const Tbusystate& state) : previous_(actingstate) { actingstate = &state; }
Tbusystate::Tacting::~Tacting() { actingstate = previous_; }

void Tbusystate::hold() {
  processing_ = true;
  for (Tbusyfollower* follower : followers()) follower->busybegun(this, actingstate);
  for (QWidget* w : disabled_) w->setEnabled(false);
  // The main window is left to ask whether to quit.
  for (QWidget* w = window_; w && w != mainwindow(); w = w->parentWidget()) {
    w->installEventFilter(this);
    guarded_.append(w);
  }
}

void Tbusystate::end() {
  const bool stopped = stopping_;
  running_ = false;
  stopping_ = false;
  shownbyrun_ = false;
  onstop_ = nullptr;
  // Quitting waits for the computation, not for what follows it.
  computation_.reset();
  if (destroying_) {
    release();
    return;
  }
  progressbar->hide();
  stopButton->hide();
  if (stopped) saystopped();
  // The window stays busy until the requests made during the run have run:
  // a command that arrives meanwhile finds it busy and cannot replace what
  // those requests are about to take.
  if (pending_.empty())
    settle();
  else
    QTimer::singleShot(0, this, &Tbusystate::runpending);
}

// Not the texts of windows it owns: they have runs of their own.
void Tbusystate::saystopped() {
  for (TmarkupText* text : window_->findChildren<TmarkupText*>())
    if (text->window() == window_ && text->markup() == QLatin1String(computingtext))
      text->setmarkup(QString::fromLatin1(stoppedtext));
}

void Tbusystate::release() {
  for (QWidget* w : guarded_) w->removeEventFilter(this);
  guarded_.clear();
  processing_ = false;
  tellidle();
  if (destroying_) return;
  for (QWidget* w : disabled_) w->setEnabled(true);
}

void Tbusystate::settle() {
  std::vector<QPointer<QWidget>> asked;
  asked.swap(closeasked_);
  // The windows asked to close are closing until the queued closes have run.
  closesqueued_ += static_cast<int>(asked.size());
  release();
  // From the event loop: the code that ran the window's run finishes first.
  for (const QPointer<QWidget>& w : asked)
    QTimer::singleShot(0, this, [this, w] {
      const QPointer<Tbusystate> self = this;
      // A window that frees itself on closing goes with its busy states a
      // moment later: they stay closing until then.
      const bool freesitself = w && w->testAttribute(Qt::WA_DeleteOnClose);
      if (w) closewhenidle(w);
      if (!self || (w && freesitself && !w->isVisible())) return;
      --closesqueued_;
      tellidle();
    });
}

void Tbusystate::runpending() {
  // A run begun since is still going on, or an earlier call ran them: the
  // end of that run calls again.
  if (running_ || !processing_) return;
  std::vector<std::function<void()>> requests;
  requests.swap(pending_);
  release();
  const Tacting acting(*this);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (processing_) {
      // A request began a new run: the rest wait for its end, before the
      // requests made since.
      pending_.insert(pending_.begin(), std::make_move_iterator(requests.begin() + std::ptrdiff_t(i)),
                      std::make_move_iterator(requests.end()));
      return;
    }
    requests[i]();
  }
  if (!processing_) settle();
}

void Tbusystate::closewhenidle(QWidget* window) {
  bool waiting = false;
  for (Tbusystate* state : window->findChildren<Tbusystate*>()) {
    if (!state->processing_) continue;
    waiting = true;
    state->stop();
    if (std::find(state->closeasked_.cbegin(), state->closeasked_.cend(), window) == state->closeasked_.cend())
      state->closeasked_.emplace_back(window);
  }
  if (!waiting) window->close();
}

bool Tbusystate::eventFilter(QObject* watched, QEvent* event) {
  if (!processing_ || event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
  event->ignore();
  const QPointer<QWidget> window = qobject_cast<QWidget*>(watched);
  if (window && dialogs().confirm(QStringLiteral("A computation is still running. Stop it and close the window?")) &&
      window)
    closewhenidle(window);
  return true;
}

QHBoxLayout* buttonrow(Tstandardbuttons* buttons, Tbusystate* busy) {
  auto* row = new QHBoxLayout;
  row->addWidget(buttons);
  if (busy) busy->addto(row);
  row->addStretch();
  return row;
}

QGroupBox* radiogroup(const char* title,
                      std::initializer_list<std::pair<QRadioButton**, const char*>> radios) {
  auto* box = new QGroupBox(QString::fromLatin1(title));
  auto* layout = new QVBoxLayout(box);
  for (const auto& [radio, caption] : radios) {
    *radio = new QRadioButton(QString::fromLatin1(caption), box);
    layout->addWidget(*radio);
  }
  layout->addStretch();
  return box;
}

TmyarrayP fetcharray(bool acceptempty) {
  TmyarrayP fresh;
  document().getarray(fresh, acceptempty);
  return fresh;
}

TmyarrayP fetchaccepted(const std::function<QString(const Tmyarray&)>& refusal, bool acceptempty) {
  TmyarrayP fresh = fetcharray(acceptempty);
  if (!fresh) return nullptr;
  const QString refused = refusal(*fresh);
  if (refused.isEmpty()) return fresh;
  dialogs().showerror(refused);
  return nullptr;
}

TcolumnsP fetchcolumns() {
  TcolumnsP fresh;
  document().getcolumns(fresh);
  return fresh;
}

TcolumnsP fetchrowcolumns(std::int32_t width) {
  TcolumnsP fresh = fetchcolumns();
  if (fresh) lineuprows(*fresh, width);
  return fresh;
}

TcolumnsP fetchsamples() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh || fresh->numcolumns != 1) return fresh;
  TcolumnsP split;
  document().getgroups_ascolumns(fresh, split);
  return split;
}

}  // namespace vemra
