#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <graph/graphprefUnit.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <kit/commands.h>
#include <kit/plotframe.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>
#include <platform/grid.h>
#include <platform/print.h>
#include <plots/bubbleplotUnit.h>
#include <plots/graphFormUnit.h>
#include <plots/graphXYUnit.h>
#include <plots/graphXYerrorUnit.h>
#include <plots/matrixplotUnit.h>
#include <plots/ternaryUnit.h>

#include "../plots/plottesting.h"
#include "../support/helprecorder.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

// A frame window of the other kind: no mouse handling, the graph context
// kept for a new selection, a help page.
class TframetestForm : public QWidget {
  Q_OBJECT

 public:
  explicit TframetestForm(QWidget* owner)
      : QWidget(owner, Qt::Window),
        frame(this, traits(), [this] { columnsplot(); }, [](grcontext& g) { g.axes = true; }) {
    frame.addoption(QStringLiteral("Some option"));
    frame.optionsColumn->addStretch();
  }
  static Tframetraits traits() {
    Tframetraits s(QStringLiteral("Frame test"), QSize(385, 405));
    s.panzoom = false;
    s.newgraph = false;
    s.helppage = QStringLiteral("frametest.html");
    return s;
  }
  void execute() {
    frame.newselection();
    columnsplot();
    frame.showwindow();
  }
  void columnsplot() {
    grcontext& g = frame.startgraph();
    addline(g, 0, 0, 1, 2, 1, claBlack, TStrokeDash::Solid, -1);
    autoscale(g, true, true);
    frame.endgraph();
  }
  Tplotframe frame;
};

template <class T>
Tplotframe* runwindow(const char* command) {
  if (!runcommand(QString::fromLatin1(command))) return nullptr;
  T* form = existingform<T>(mainForm);
  return form ? &form->frame : nullptr;
}

// The bubble plot on the first three of the selected columns.
Tplotframe* runbubbleplot() {
  Tgrid* sheet = mainForm->mainGrid;
  const Tgridrect all = sheet->selection();
  sheet->setselection({all.left, all.top, all.left + 2, all.bottom});
  Tplotframe* frame = runwindow<TbubbleplotForm>("BubbleClick");
  sheet->setselection(all);
  return frame;
}

Tplotframe* runframetest() {
  auto* form = findform<TframetestForm>(mainForm);
  form->execute();
  return &form->frame;
}

// What the frame of each window must be.
struct Tframewindow {
  const char* name;
  std::function<Tplotframe*()> run;  // the window's command on the selection
  QSize bitmap;
  bool panzoom;
  bool newgraph;
  const char* help;  // "" without "Help"
};

const Tframewindow framewindows[] = {
    {"Graph", [] { return runwindow<TgraphForm>("GraphClick"); }, {428, 428}, true, true, ""},
    {"XY graph", [] { return runwindow<TgraphXYForm>("XYGraphClick"); }, {428, 428}, true, true, ""},
    {"XY graph with error bars", [] { return runwindow<TgraphXYerrorForm>("XYGraphErrorClick"); }, {428, 428},
     true, true, ""},
    {"Ternary plot", [] { return runwindow<TternaryForm>("TernaryClick"); }, {395, 395}, false, true, ""},
    {"Bubble plot", runbubbleplot, {418, 418}, true, true, ""},
    {"Matrix plot", [] { return runwindow<TmatrixplotForm>("MatrixplotClick"); }, {392, 360}, true, true, ""},
    {"Frame test", runframetest, {385, 405}, false, false, "frametest.html"},
};

struct Tview {
  double xs, xe, ys, ye;
  bool operator==(const Tview&) const = default;
};
Tview viewof(const grcontext& g) { return {g.xscalestart, g.xscaleend, g.yscalestart, g.yscaleend}; }

class PlotFrame : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5"});
    filldata(1, QStringLiteral("y"), {"2", "7", "1", "8", "2"});
    filldata(2, QStringLiteral("ex"), {"0.5", "0.5", "1", "1", "0.5"});
    filldata(3, QStringLiteral("ey"), {"1", "0", "2", "1", "1"});
    selectdata(0, 3, 5);
  }
  test::TdialogScope scope;
};

// Dragging, the wheel and resizing; "Graph settings", "Print", "Copy" and
// "Help"; and the graph settings after the command is run again.
TEST_F(PlotFrame, EveryWindowsFrame) {
  QTemporaryDir dir;
  for (const Tframewindow& w : framewindows) {
    SCOPED_TRACE(w.name);
    Tplotframe* frame = w.run();
    ASSERT_TRUE(frame);
    QWidget* window = frame->printArea->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), w.name);
    EXPECT_EQ(frame->plotBox->bitmap.size(), w.bitmap);
    ASSERT_TRUE(frame->grc);
    grcontext& g = *frame->grc;
    TpaintBox& box = *frame->plotBox;
    const Tview fitted = viewof(g);

    // 20 pixels per unit on both axes.
    ASSERT_TRUE(setviewport(g, 0, g.width / 20, 0, g.height / 20));
    const Tview start = viewof(g);
    test::mouse(box, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    EXPECT_EQ(box.panning, w.panzoom);
    test::mouse(box, QEvent::MouseMove, {140, 100}, Qt::LeftButton);
    if (w.panzoom) {
      EXPECT_NEAR(g.xscalestart, start.xs - 2, 1e-12);
      EXPECT_NEAR(g.xscaleend, start.xe - 2, 1e-12);
      EXPECT_EQ(g.yscalestart, start.ys);
      test::mouse(box, QEvent::MouseMove, {100, 140}, Qt::LeftButton);
      EXPECT_EQ(g.xscalestart, start.xs);
      EXPECT_NEAR(g.yscalestart, start.ys + 2, 1e-12);
      EXPECT_NEAR(g.yscaleend, start.ye + 2, 1e-12);
      test::mouse(box, QEvent::MouseMove, {100, 100}, Qt::LeftButton);
    }
    EXPECT_EQ(viewof(g), start);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);
    EXPECT_FALSE(box.panning);
    test::mouse(box, QEvent::MouseMove, {140, 140}, Qt::LeftButton);
    EXPECT_EQ(viewof(g), start);

    for (int step = 0; step < 10; ++step) test::wheelup(box);
    const double width = start.xe - start.xs, zoomed = w.panzoom ? width * std::pow(0.98, 10) : width;
    EXPECT_NEAR(g.xscaleend - g.xscalestart, zoomed, 1e-12);
    EXPECT_NEAR(g.xscalestart + g.xscaleend, start.xs + start.xe, 1e-12);
    // A redraw, as after any option change, fits the viewport anew.
    g.plotcallback();
    EXPECT_EQ(viewof(g), fitted);

    // "Graph settings" opens the graph's preferences beside the window.
    g.grid = true;
    frame->buttons->graphButton->click();
    ASSERT_TRUE(g.prefForm);
    EXPECT_TRUE(g.prefForm->isVisible());
    g.prefForm->close();

    EXPECT_EQ(frame->buttons->printlayout, frame->printArea);
    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(w.name));
    setprinttopdf(pdf);
    frame->buttons->printButton->click();
    EXPECT_TRUE(QFile::exists(pdf));
    setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));

    QGuiApplication::clipboard()->clear();
    frame->buttons->copyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), box.bitmap.size());

    test::takehelppages();
    EXPECT_EQ(frame->buttons->helpButton->isHidden(), QString::fromLatin1(w.help).isEmpty());
    if (!frame->buttons->helpButton->isHidden()) {
      frame->buttons->helpButton->click();
      EXPECT_EQ(test::takehelppages(), QStringList{w.help});
    }

    const QImage bitmap = box.bitmap;
    box.setMinimumSize(0, 0);
    box.resize(0, 200);
    EXPECT_EQ(box.bitmap, bitmap);

    // Running the command again resets the graph's settings where the
    // window starts a new graph every time.
    EXPECT_EQ(w.run(), frame);
    ASSERT_TRUE(frame->grc);
    EXPECT_EQ(frame->grc->grid, !w.newgraph);
    window->close();
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Each render pass makes a new thumbnail: a filter that sees the paint box's
// resizes before the box takes them collects the thumbnail of every pass.
class Tthumbnailwatch : public QObject {
 public:
  Tthumbnailwatch(TpaintBox& box, const grcontext& g) : g_(g) { box.installEventFilter(this); }
  QSet<qint64> passes() const { return keys_ + QSet<qint64>{g_.thumbnail.cacheKey()}; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) keys_.insert(g_.thumbnail.cacheKey());
    return false;
  }

 private:
  const grcontext& g_;
  QSet<qint64> keys_;
};

// A window shown for the first time settles its layout in several resizes of
// the paint box; the picture, drawn by the window before, is drawn at most
// once more, at the size the box ends at.
TEST_F(PlotFrame, FirstShowDrawsThePictureAtMostOnceMore) {
  auto* form = findform<TframetestForm>(mainForm);
  form->columnsplot();
  const Tthumbnailwatch watch(*form->frame.plotBox, *form->frame.grc);
  form->frame.showwindow();
  QCoreApplication::processEvents();
  EXPECT_LE(watch.passes().size(), 2);
  EXPECT_EQ(form->frame.plotBox->bitmap.size(), form->frame.plotBox->size());
  form->close();
}

}  // namespace
}  // namespace vemra

#include "plotframe_test.moc"
