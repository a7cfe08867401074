/*
 * Shows a circular plot and the statistics of one column of angles. execute checks the selection
 * and passes its column to recompute, which runs circone on the background task; the finished
 * result is stored and written as text before columnsplot draws it. The axial and geographic boxes
 * enter the computation and so start a new run, while the other options only redraw the held
 * result. columns, column, result and error belong together: drawing needs a selection and error
 * at 0.
 */
#include "circoneUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/persona.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "circoneplot.h"
#include "circonetext.h"

namespace vemra {

namespace {

// Width that resizeEvent keeps free for the options column when it sizes the square plot.
constexpr int circoneoptionswidth = 181;

}  // namespace

TcirconeForm::TcirconeForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Circular analysis, one sample"));
  resize(586, 468);

  results = new Tresultarea(this);
  plotBox = plotpaintbox(this, QSize(405, 405));
  plotBox->panzoom = false;
  QVBoxLayout* options = nullptr;
  QWidget* page = plotpage(plotBox, options);
  QVBoxLayout* type = addgroup(options, QStringLiteral("Plot type"));
  roseRadio = addradio(type, QStringLiteral("Rose plot"), true);
  arrowRadio = addradio(type, QStringLiteral("Arrow plot"), false);
  QVBoxLayout* gridtype = addgroup(options, QStringLiteral("Grid type"));
  noneRadio = addradio(gridtype, QStringLiteral("None"), false);
  coarseRadio = addradio(gridtype, QStringLiteral("Coarse"), false);
  fineRadio = addradio(gridtype, QStringLiteral("Fine"), true);
  orientCheck = addcheck(options, QStringLiteral("Axial (orientations)"));
  geoCheck = addcheck(options, QStringLiteral("Geogr. convention"));
  equalareaCheck = addcheck(options, QStringLiteral("Equal area"));
  meanCheck = addcheck(options, QStringLiteral("Mean"));
  countsCheck = addcheck(options, QStringLiteral("Counts"));
  kdeCheck = addcheck(options, QStringLiteral("Kernel density"));
  plotbinsNumber = spinbox(1, 360, 10);
  addcaptionrow(options, QStringLiteral("Plot bins:"), plotbinsNumber, 0);
  options->addStretch();
  results->addpage(page, QStringLiteral("Plot"), [this] { return plotBox->bitmap; });

  auto* personarow = new QWidget;
  auto* personalayout = new QHBoxLayout(personarow);
  personalayout->setContentsMargins(0, 0, 0, 0);
  personalayout->addStretch();
  persona = new Tpersona;
  personalayout->addWidget(persona);
  statisticsText = results->addtext(QStringLiteral("Statistics"), personarow, true);
  statisticsText->setmarkup(QStringLiteral("Computing ..."));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("circ-onesample.html"));
  buttons->setgraphsettings(graphsettings(grc));
  options->addWidget(buttons->graphButton);
  setdisplayonly({roseRadio, arrowRadio, noneRadio, coarseRadio, fineRadio, equalareaCheck, meanCheck, countsCheck,
                  kdeCheck, plotbinsNumber});
  busy = new Tbusystate(this, {orientCheck, geoCheck, buttons->closeButton});
  task = new Tbackgroundtask(busy);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // A stopped computation sets its check box back: the results shown are
  // those of the other setting.
  for (QCheckBox* c : {orientCheck, geoCheck})
    connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
      // Without a held column there is nothing to recompute; the new setting is read when execute
      // starts a run.
      if (!column) return;
      recompute(
          *column, [this] { columnsplot(); },
          [c, on] {
            // Setting the box back would emit toggled again and start another computation, so its
            // signals are blocked for this one call.
            const QSignalBlocker quiet(c);
            c->setChecked(!on);
          });
    });
  // These options do not enter circone, so the held result is redrawn without a new computation.
  for (QCheckBox* c : {equalareaCheck, meanCheck, countsCheck, kdeCheck})
    connect(c, &QCheckBox::toggled, this, &TcirconeForm::replotwhenidle);
  connect(plotbinsNumber, &QSpinBox::valueChanged, this, &TcirconeForm::replotwhenidle);
  for (QRadioButton* r : {roseRadio, arrowRadio, noneRadio, coarseRadio, fineRadio})
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      // Switching between two radio buttons emits toggled for both, the one turned off and the one
      // turned on; reacting to the latter alone gives one redraw.
      if (checked) replotwhenidle();
    });
}

TcirconeForm::~TcirconeForm() {
  // The paint box is a child widget and outlives this destructor body, so it must drop its pointer
  // before the graph is freed.
  plotBox->graph = nullptr;
  freegraph(grc);
}

void TcirconeForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  if (fresh->numcolumns != 1) {
    dialogs().showerror(QStringLiteral("Please select one column"));
    return;
  }
  if (fresh->columnlist[0]->n < 1) {
    dialogs().showerror(QStringLiteral("More than one value must be given"));
    return;
  }
  // A stopped run keeps the earlier selection.
  auto selection = std::make_shared<TcolumnsP>(std::move(fresh));
  show();
  recompute(*(*selection)->columnlist[0], [this, selection] {
    columns = std::move(*selection);
    // column points into columns, so it has to be set anew whenever columns is replaced, and
    // before columnsplot reads its name.
    column = columns->columnlist[0].get();
    if (error == 0) columnsplot();
  });
}

// Reads the check boxes once, at the start, and captures the values and options by value, so the
// task itself never touches the widgets or the held columns. The window's fields change only in
// the completion callback.
void TcirconeForm::recompute(const Tcolumn& values, const std::function<void()>& taken,
                             const std::function<void()>& stopped) {
  Tcirconeoptions o;
  o.axial = orientCheck->isChecked();
  o.geographic = geoCheck->isChecked();
  task->startstoppable(
      [vec = values.vec, nall = values.nall, o](const Tbackgroundtask::Treporter& reporter) mutable {
        // The pump is set inside the task because it refers to the reporter passed to this call.
        // circone calls it between its steps and after every 1000 bootstrap replicates, which are
        // the points where the reporter gets its turn.
        o.pump = [&reporter] { reporter.check(); };
        return circone(vec, nall, o);
      },
      [this, taken](Tcircone& found) {
        result = std::move(found);
        statisticsText->setmarkup(circonetext(result));
        // Must precede taken(), since columnsplot returns without drawing while error is not 0.
        error = 0;
        persona->setnote(circonenote(result));
        taken();
      },
      stopped);
}

void TcirconeForm::replotwhenidle() {
  // After a click on the axial or geographic box the box already shows the new setting while
  // result still holds the old one. Drawing at once would combine the two, because columnsplot
  // reads both.
  busy->whenidle([this] { columnsplot(); });
}

void TcirconeForm::columnsplot() {
  if (!columns || error != 0) return;
  // The graph is created at the first plot and reused afterwards; the axes, frame and polar grid
  // are set only at creation, the title at every plot.
  if (!grc) {
    grc = newboxgraph(*plotBox, this, [this] { columnsplot(); });
    grc->axes = false;
    grc->frame = false;
    grc->polargrid = true;
  } else {
    cleargraph(*grc);
  }
  grcontext& g = *grc;
  g.title = column->name;
  updatescale(g);
  Tcircleplotoptions o;
  o.arrows = arrowRadio->isChecked();
  o.grid = noneRadio->isChecked() ? Tcirclegrid::none : coarseRadio->isChecked() ? Tcirclegrid::coarse : Tcirclegrid::fine;
  o.axial = orientCheck->isChecked();
  o.geographic = geoCheck->isChecked();
  o.equalarea = equalareaCheck->isChecked();
  o.mean = meanCheck->isChecked();
  o.counts = countsCheck->isChecked();
  o.kde = kdeCheck->isChecked();
  o.bins = plotbinsNumber->value();
  circoneplot(g, result, *columns, o);
  updatescale(g);
  plot(g);
  plotBox->update();
}

void TcirconeForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The plot stays square: the largest square that the page leaves beside
  // the options column.
  const QWidget* page = plotBox->parentWidget();
  const QMargins m = page->layout() ? page->layout()->contentsMargins() : QMargins();
  // The smaller of the free width and height, at least 1. A page 500 wide and 420 high without
  // margins leaves 500 - 181 = 319 beside the options, so the side is 319.
  const int side = std::max(1, std::min(page->width() - circoneoptionswidth - m.left() - m.right(),
                                        page->height() - m.top() - m.bottom()));
  plotBox->setMaximumSize(side, side);
}

}  // namespace vemra
