/*
 * Runs the window around the outline analysis: it fetches a selection, computes the coefficients
 * on a background task and shows them as a table and as one outline redrawn with a chosen number
 * of modes. Control goes from execute (a new selection) or compute (the held one) through run to
 * the task, whose finishing step takes over the results and calls drawshape. The held outlines,
 * the shape list, the coefficients and the computed flag have to describe the same selection, so
 * they change together in that step. A new starting point or smoothing computes again; a new shape
 * or mode count only redraws.
 */
#include "hangleUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPolygonF>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "hangleshape.h"
#include "outlineplot.h"

namespace vemra {

namespace {

// The smoothing counts of "Smooth at least N times:".
constexpr int hanglesmoothing[] = {0, 1, 5, 10, 20, 30};

// The coefficient table of the outlines, made on the run: "N/A" for an
// outline without coefficients.
Tpreparedgrid hangletable(const Thangleoutlines& outlines, const Thangleresult& found, QChar separator) {
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& g = *table;
  const int rows = static_cast<int>(outlines.values.size());
  g.beginupdate();
  g.setrowcount(rows + 1);
  // Column 0 holds the names and harmonics 2..24 take two columns each, 47 in all. Harmonic h
  // heads columns 2h - 3 and 2h - 2, the same places that coefficient column c = h - 1 fills below
  // as 2c - 1 and 2c.
  g.setcolcount(2 * hanglencoeff - 3);
  for (int h = 2; h <= hanglencoeff - 1; ++h) {
    g.setcell(2 * h - 3, 0, QStringLiteral("cos ") + QString::number(h));
    g.setcell(2 * h - 2, 0, QStringLiteral("sin ") + QString::number(h));
  }
  for (int r = 1; r <= rows; ++r) {
    g.setcell(0, r, outlines.names.value(r - 1));
    const bool fitted = found.fitted[r];
    const auto shown = [fitted, separator](double v) {
      return fitted ? generalfloattext(v, 6, 2, separator) : QStringLiteral("N/A");
    };
    for (int c = 1; c <= hangleharmonics; ++c) {
      g.setcell(2 * c - 1, r, shown(found.re[r][c]));
      g.setcell(2 * c, r, shown(found.im[r][c]));
    }
  }
  g.endupdate();
  return table;
}

// What a run hands back: the coefficients and their table.
struct Thanglerun {
  Thangleresult found;
  Tpreparedgrid table;
};

}  // namespace

ThangleForm::ThangleForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Hangle Fourier shape analysis"));
  resize(640, 470);

  auto* options = new QWidget;
  auto* optionrow = new QHBoxLayout(options);
  optionrow->setContentsMargins(0, 0, 0, 0);
  startCombo = new QComboBox;
  // The items have to stay in the order of Thanglestart, since run casts the index straight to it.
  startCombo->addItems({QStringLiteral("None"), QStringLiteral("2nd harmonic"), QStringLiteral("3rd harmonic"),
                        QStringLiteral("4th harmonic"), QStringLiteral("Match all (Hmatch)"),
                        QStringLiteral("Match all (Htree)")});
  startCombo->setCurrentIndex(static_cast<int>(Thanglestart::hmatch));
  smoothCombo = new QComboBox;
  for (int n : hanglesmoothing) smoothCombo->addItem(QString::number(n));
  // Item 2 of hanglesmoothing is 5 passes, the default of Thangleoptions too.
  smoothCombo->setCurrentIndex(2);
  optionrow->addWidget(new QLabel(QStringLiteral("Starting point normal.:")));
  optionrow->addWidget(startCombo);
  optionrow->addSpacing(16);
  optionrow->addWidget(new QLabel(QStringLiteral("Smooth at least N times:")));
  optionrow->addWidget(smoothCombo);
  optionrow->addStretch();

  results = new Tresultarea(this);
  coeffGrid = results->addgrid(QStringLiteral("Coefficients"), options, true);
  coeffGrid->setdefaultsizes(coeffGrid->defaultrowheight(), 70);

  shapeBox = plotpaintbox(this, QSize(381, 343));
  QVBoxLayout* controls = nullptr;
  QWidget* page = plotpage(shapeBox, controls);
  shapeCombo = addcombo(controls, QStringLiteral("Shape:"));
  controls->addWidget(new QLabel(QStringLiteral("Modes:")));
  modeSpin = new QSpinBox;
  // The upper end equals hangleharmonics, the number of coefficient columns that a shape can draw
  // on.
  modeSpin->setRange(1, 23);
  modeSpin->setValue(5);
  controls->addWidget(modeSpin);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  graphsetButton->setEnabled(false);
  controls->addWidget(graphsetButton);
  controls->addStretch();
  results->addpage(page, QStringLiteral("Shapes"));  // "Copy" copies nothing here

  buttons = new Tstandardbuttons(this, results, QStringLiteral("hangle.html"));
  setdisplayonly({shapeCombo, modeSpin});
  busy = new Tbusystate(this, {buttons->closeButton, startCombo, smoothCombo});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  auto recompute = [this] { busy->whenidle([this] { compute(); }); };
  auto redraw = [this] { busy->whenidle([this] { drawshape(); }); };
  // Connected after the controls have got their starting values, so building the window sets off
  // no computation or redraw.
  connect(startCombo, &QComboBox::currentIndexChanged, this, recompute);
  connect(smoothCombo, &QComboBox::currentIndexChanged, this, recompute);
  connect(shapeCombo, &QComboBox::currentIndexChanged, this, redraw);
  connect(modeSpin, &QSpinBox::valueChanged, this, redraw);
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    if (grc1) showgraphsettings(*grc1);
  });
}

ThangleForm::~ThangleForm() {
  // The paint box still exists here, as child widgets go in the base destructor; it has to let go
  // of the graph before that is freed.
  shapeBox->graph = nullptr;
  freegraph(grc1);
}

void ThangleForm::execute() {
  auto fresh = std::make_shared<Thangleoutlines>();
  // The check also fills fresh, so an accepted selection arrives already read into outlines.
  // Without one, the window is neither shown nor changed.
  TmyarrayP selection = fetchaccepted([&fresh](const Tmyarray& a) { return hangleoutlines(a, *fresh); });
  if (!selection) return;
  show();
  run(std::move(fresh), true);
}

void ThangleForm::compute() {
  if (outlines.values.empty() || busy->processing()) return;
  // The task gets its own copy, which stays valid even if the window's outlines are replaced or
  // the window goes.
  run(std::make_shared<const Thangleoutlines>(outlines), false);
}

void ThangleForm::adopt(const Thangleoutlines& fresh) {
  outlines = fresh;
  // The coefficients still belong to the former outlines at this point; drawshape refuses to draw
  // until run sets the flag again.
  computed = false;
  shapeBox->graph = nullptr;
  freegraph(grc1);
  graphsetButton->setEnabled(false);
  // Clearing and refilling the list changes its index several times, and each change would
  // otherwise ask for a redraw.
  const QSignalBlocker blocker(shapeCombo);
  shapeCombo->clear();
  shapeCombo->addItems(outlines.names);
  shapeCombo->setCurrentIndex(0);
}

// The outlines are taken with their coefficients: a stopped run leaves the
// window as it was.
void ThangleForm::run(std::shared_ptr<const Thangleoutlines> selection, bool fresh) {
  Thangleoptions options;
  // The controls are read here, before the task starts, because widgets may only be used on the
  // GUI thread. An index of -1 (nothing selected) becomes 0.
  options.nadj = hanglesmoothing[std::clamp(smoothCombo->currentIndex(), 0, 5)];
  options.start = static_cast<Thanglestart>(std::clamp(startCombo->currentIndex(), 0, 5));
  task->startreporting(
      [selection, options, separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        // Has to be a named local: a temporary would end with this statement, before the
        // computation begins.
        const Tinterruptscope stoppable = reporter.checkscope();
        Thanglerun run;
        run.found =
            hanglecoefficients(*selection, options, [&reporter](int percent) { reporter.progress(percent); });
        run.table = hangletable(*selection, run.found, separator);
        return run;
      },
      [this, selection, fresh](Thanglerun& run) {
        // Comes first because it resets computed and the graph; the coefficients and the table of
        // the same outlines follow.
        if (fresh) adopt(*selection);
        coefficients = std::move(run.found);
        showprepared(*coeffGrid, *run.table);
        // Set before the message boxes open, so that the window's state is complete while they are
        // up.
        computed = true;
        for (const QString& note : coefficients.notes) dialogs().showwarning(note);
        showrunboxes(coefficients.warnings, {});
        drawshape();
      });
}

void ThangleForm::drawshape() {
  // Result rows count from 1. An empty list has index -1 and gives row 0, which the next test
  // turns away.
  const int row = shapeCombo->currentIndex() + 1;
  if (!computed || row < 1 || row > static_cast<int>(outlines.values.size())) return;
  // An existing graph is cleared and used again, so the axes and fill options are set only when it
  // is created.
  if (grc1) {
    cleargraph(*grc1);
  } else {
    grc1 = newboxgraph(*shapeBox, this);
    grc1->axes = false;
    grc1->filledpoly = true;
    graphsetButton->setEnabled(true);
  }
  grcontext& g = *grc1;
  updatescale(g);
  g.title = QStringLiteral("Shape ") + QString::number(row);
  // The coefficients of such a row are not finite, so the outline must not be rebuilt from them.
  if (!coefficients.fitted[row]) {
    // The computation has named the outline; the picture says why it is empty.
    shapeBox->hint = QStringLiteral("No shape: the points of this outline coincide after smoothing");
    plot(g);
    shapeBox->update();
    return;
  }
  // Removes the text that an outline without a shape may have left from an earlier draw.
  shapeBox->hint.clear();

  const Thangleshape shape = hangleshape(coefficients.re, coefficients.im, row, modeSpin->value());
  if (!shape.closed) {
    // The graph stays empty and is not drawn: the picture before stays.
    dialogs().showerror(QStringLiteral("FAILED: NEED TO CATER FOR THE CASE ARG=0"));
    return;
  }
  squareoutlineplot(g, outlinepolygon(shape.x, shape.y, 1025));
  shapeBox->update();
}

}  // namespace vemra
