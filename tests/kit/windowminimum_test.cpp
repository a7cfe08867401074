#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <analyses/univariate/fandtUnit.h>
#include <analyses/univariate/proportionUnit.h>
#include <kit/commands.h>
#include <kit/windowminimum.h>
#include <graph/paintbox.h>
#include <platform/gridview.h>
#include <platform/findform.h>
#include <platform/markuptext.h>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

// A screen of 1280 x 800 with room for a title bar and a panel.
constexpr QSize smallscreen{1280, 720};

// What the user works with: buttons, boxes, lists to drop down, labels.
bool iscontrol(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QLabel*>(w) || qobject_cast<const QSlider*>(w);
}

// A part of another control (the edit line of a spin box, a tab bar's
// arrows) or of the content of a scroll area, which scrolls into view.
bool inner(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p))
      return true;
  return false;
}

QString describe(const QWidget* w) {
  QString text;
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  return QStringLiteral("%1 \"%2\" at %3 x %4")
      .arg(QLatin1String(w->metaObject()->className()), text.left(40))
      .arg(w->width())
      .arg(w->height());
}

// The controls of every tab of the window that are cut by their parent's
// edge or, when a layout sizes them, smaller than they need to show whole (a
// control placed by hand, or given a fixed size, keeps its own size at any
// size of the window).
QStringList cutcontrols(QWidget& window) {
  QStringList cut;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !iscontrol(w) || inner(w)) continue;
    test::bringtofront(w);
    if (!w->isVisible()) continue;
    const QSize need = w->minimumSizeHint();
    const bool laidout = w->parentWidget()->layout() && w->parentWidget()->layout()->indexOf(w) >= 0 &&
                         w->minimumSize() != w->maximumSize();
    if (!w->parentWidget()->rect().contains(w->geometry()))
      cut << describe(w) + QStringLiteral(" runs past its parent's edge");
    else if (laidout && need.isValid() && (w->width() < need.width() || w->height() < need.height()))
      cut << describe(w) + QStringLiteral(" needs %1 x %2").arg(need.width()).arg(need.height());
  }
  return cut;
}

// The result areas (grids, texts, plots, scrolled drawings) of every tab of
// the window with less room than resultminimum, and the plots whose plot
// area (the part of the paint box inside the graph's margins) is smaller than
// plotareaminimum, as far as their largest size and the size the window
// opened them with (`opened`) allow. A plot drawn inside
// a scroll area (a dendrogram) counts with the size it is drawn at.
QStringList crampedresults(QWidget& window, const std::map<const QWidget*, QSize>& opened) {
  QStringList cramped;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const bool result = qobject_cast<TgridView*>(w) || qobject_cast<TmarkupText*>(w) ||
                        qobject_cast<TpaintBox*>(w) || qobject_cast<QScrollArea*>(w);
    const auto* area = qobject_cast<const QScrollArea*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
    const bool scrolledplot = area && area->widget() == w && qobject_cast<TpaintBox*>(w);
    if (w->window() != &window || !result || (inner(w) && !scrolledplot)) continue;
    test::bringtofront(w);
    if (!w->isVisible()) continue;
    QSize room = resultminimum, have = w->size(), largest = w->maximumSize();
    const auto* box = qobject_cast<const TpaintBox*>(w);
    if (box && box->graph) {
      const QSize margins(2 * box->graph->xmargin, 2 * box->graph->ymargin);
      room = plotareaminimum;
      have -= margins;
      largest -= margins;
      // No more than the window opened it with, at the size it was designed
      // for (the size hint of a plot page's paint box).
      if (opened.count(w)) largest = largest.boundedTo(opened.at(w) - margins);
      if (w->sizeHint().isValid()) largest = largest.boundedTo(w->sizeHint() - margins);
    }
    room = room.boundedTo(largest);
    if (have.width() < room.width() || have.height() < room.height())
      cramped << describe(w) + QStringLiteral(" has %1 x %2 of room").arg(have.width()).arg(have.height());
  }
  return cramped;
}

// The tabbed lines of the window's result texts, on every tab, that do not
// show whole (the texts whose lines are wider than textlineswidest scroll
// sideways).
QStringList cutlines(QWidget& window) {
  QStringList cut;
  for (TmarkupText* text : window.findChildren<TmarkupText*>()) {
    if (text->window() != &window) continue;
    test::bringtofront(text);
    if (!text->isVisible() || text->minimumSizeHint().width() >= textlineswidest) continue;
    for (const QString& fault : text->layoutfaults()) cut << QStringLiteral("a result text: ") + fault;
  }
  return cut;
}

// Notes whether a layout request, a resize or a change of least size reached
// the window or one of its widgets.
class Tlayoutwatch : public QObject {
 public:
  explicit Tlayoutwatch(const QWidget& window) : window_(window) { QCoreApplication::instance()->installEventFilter(this); }
  ~Tlayoutwatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool changed = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::LayoutRequest || type == QEvent::Resize) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_)
      changed = true;
    return false;
  }

 private:
  const QWidget& window_;
};

// Turns the event loop until the window's layout has settled: a whole pass
// in which no layout request or resize reached the window or its widgets
// and its least size stayed. Each step takes a pass of its own (a square
// plot's height follows its new width, the window's least size that
// height), and a loaded machine may have left steps of earlier changes
// waiting (the end of a run hides its progress bar).
void settle(QWidget& window) {
  Tlayoutwatch watch(window);
  for (int pass = 0; pass < 100; ++pass) {
    const QSize least = window.minimumSize();
    watch.changed = false;
    QCoreApplication::processEvents();
    if (!watch.changed && window.minimumSize() == least) return;
  }
  ADD_FAILURE() << "the layout of " << window.windowTitle().toStdString() << " does not settle";
}

// The window as the platform sizes it, as a window manager that ignores the
// window's minimum or a tool that resizes windows would, once its layout
// has settled.
void platformresize(QWidget& window, QSize size) {
  settle(window);
  window.windowHandle()->resize(size);
  settle(window);
}

void expectwholeatleast(QWidget& window) {
  SCOPED_TRACE(window.windowTitle().toStdString());
  const QSize opened = window.size();
  std::map<const QWidget*, QSize> openedplots;
  for (const TpaintBox* box : window.findChildren<TpaintBox*>()) openedplots[box] = box->size();
  platformresize(window, {1, 1});
  const QSize least = window.minimumSize();
  EXPECT_EQ(window.size(), least) << "least " << least.width() << " x " << least.height();
  EXPECT_TRUE(least.width() <= smallscreen.width() && least.height() <= smallscreen.height())
      << least.width() << " x " << least.height();
  const QStringList cut = cutcontrols(window) + crampedresults(window, openedplots) + cutlines(window);
  EXPECT_TRUE(cut.isEmpty()) << "at " << window.width() << " x " << window.height() << ":\n"
                             << cut.join(QLatin1Char('\n')).toStdString();
  window.resize(opened);
}

class EveryWindow : public test::ProgramTest, public ::testing::WithParamInterface<test::Texampleselection> {};

// Every window, made smaller than its least size by the platform, takes its
// least size back; it fits a small screen, and every control of every tab
// shows whole in it, and the lines of its result texts.
TEST_P(EveryWindow, KeepsItsControlsWholeAtItsLeastSize) {
  test::TdialogScope scope;
  std::set<const QWidget*> checked;
  test::putexample(GetParam());
  test::runeverycommand([&] {
    EXPECT_TRUE(test::finishwork(60000));
    for (QWidget* window : test::shownwindows())
      if (checked.insert(window).second) expectwholeatleast(*window);
    test::putexample(GetParam());  // the Edit menu's commands change it
  });
  EXPECT_GE(checked.size(), 30u);
}

INSTANTIATE_TEST_SUITE_P(OnTheExampleSheet, EveryWindow,
                         ::testing::ValuesIn(test::exampleselections), test::examplename);

using WindowMinimum = test::ProgramTest;

// The windows of typed values, computed: their result texts grow them to
// show every line whole, and they keep the lines whole at their least size.
TEST_F(WindowMinimum, WindowsOfTypedValuesShowTheirResultLinesWhole) {
  test::TdialogScope scope;
  test::putsheet(test::examplesheet());
  selectdata(0, 0, 20);
  const auto typeinto = [](const std::vector<std::pair<QLineEdit*, const char*>>& typed) {
    for (const auto& [edit, text] : typed) edit->setText(QString::fromLatin1(text));
  };
  const struct {
    const char* handler;
    std::function<void()> type;
  } cases[] = {
      {"MenuItemProportionClick",
       [&] {
         const auto* form = existingform<TproportionForm>(mainForm);
         typeinto({{form->obsEdit, "0.3"}, {form->nEdit, "50"}});
       }},
      {"MenuItemOnesampleClick", [] {}},
      {"MenuItemCountRatiosClick", [] {}},
      {"MenuItemFandtClick",
       [&] {
         const auto* form = existingform<TfandtForm>(mainForm);
         typeinto({{form->mean1Edit, "10.32"}, {form->var1Edit, "4.187"}, {form->N1Edit, "25"},
                   {form->mean2Edit, "12.05"}, {form->var2Edit, "6.52"}, {form->N2Edit, "31"}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    ASSERT_TRUE(runcommand(QString::fromLatin1(c.handler)));
    QCoreApplication::processEvents();
    QWidget* window = test::shownwindows().back();
    c.type();
    for (QPushButton* compute : window->findChildren<QPushButton*>())
      if (compute->text() == QLatin1String("Compute")) compute->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(cutlines(*window), QStringList()) << "at " << window->width() << " x " << window->height();
    expectwholeatleast(*window);
    window->close();
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Made 500 x 420 by the platform, hierarchical clustering grows back to its
// least size (the dendrogram's room makes it wider than 500), with its
// constraints and bootstrap count whole.
TEST_F(WindowMinimum, HierarchicalClusteringKeepsItsOptionsAt500By420) {
  test::TdialogScope scope;
  test::putsheet(test::examplesheet());
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemClassicClusterClick")));
  ASSERT_TRUE(test::finishwork(60000));  // the window shows once its trees are handed back
  const std::vector<QWidget*> shown = test::shownwindows();
  ASSERT_EQ(shown.size(), 1u);
  QWidget* window = shown.front();
  platformresize(*window, {500, 420});
  EXPECT_EQ(window->size(), window->minimumSize());
  for (const QRadioButton* radio : window->findChildren<QRadioButton*>())
    EXPECT_GE(radio->height(), radio->minimumSizeHint().height()) << radio->text().toStdString();
  const QStringList cut = cutcontrols(*window);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace vemra
