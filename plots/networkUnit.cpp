#include "networkUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/distancechoice.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/distancelist.h>
#include <numerics/interrupt.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "networklayout.h"
#include "networksimilarity.h"
#include "networkstats.h"

namespace vemra {

namespace {

Tframetraits networktraits() {
  Tframetraits t(QStringLiteral("Network plot"), QSize(450, 450));
  t.newgraph = false;
  t.square = true;
  t.helppage = QStringLiteral("network.html");
  return t;
}

void setupnetwork(grcontext& g) {
  g.axes = false;
  g.filledpoly = true;
  g.frame = false;
}

bool bipartite(Tnetworkalgorithm a) {
  return a == Tnetworkalgorithm::bipartitelinear || a == Tnetworkalgorithm::bipartitefruchterman;
}

// What the computation on the background task hands back: the new state,
// the words of the boxes in the order shown, and the statistics of a
// one-mode network.
struct Tnetworkrun {
  Tnetworkstate next;
  Tnetworkdrawing drawing;
  QStringList buildwarnings;
  QString buildrefusal;
  QStringList layoutwarnings;
  QString layoutrefusal;
  std::optional<Tnetworkstats> statistics;
};

// The one-mode network of the rows: similarities, cardinalities, the
// layout and the statistics; a refused build or layout ends it.
void computeonemode(const Tmyarray& data, Tdistanceitem item, const Tmixedchoice& mixed, Tnetworkrun& run) {
  Tnetworkstate& fresh = run.next;
  Tnetworksimilarity similarity = networksimilarity(item, data, mixed);
  run.buildwarnings = std::move(similarity.warnings);
  run.buildrefusal = similarity.refusal;
  if (!run.buildrefusal.isEmpty()) return;
  fresh.carr = std::move(similarity.carr);
  networkcardinality(fresh.carr, fresh.M, fresh.cutoff, fresh.cardinality, fresh.maxcard);
  switch (fresh.algorithm) {
    case Tnetworkalgorithm::fruchterman:
      fruchtermanlayout(fresh.carr, fresh.M, fresh.cutoff, fresh.Vposx, fresh.Vposy);
      break;
    case Tnetworkalgorithm::principal: {
      const Tpcolayout layout = pcolayout(fresh.carr, fresh.M, fresh.Vposx, fresh.Vposy);
      run.layoutwarnings = layout.warnings;
      run.layoutrefusal = layout.refusal;
      if (!run.layoutrefusal.isEmpty()) return;
      break;
    }
    default:
      circularlayout(fresh.M, fresh.Vposx, fresh.Vposy);
  }
  run.statistics = networkstatistics(fresh.carr, fresh.M, fresh.cutoff, fresh.cardinality);
}

// The network of the selection for the state's algorithm and cut-off.
Tnetworkrun computenetwork(const Tmyarray& data, Tdistanceitem item, const Tmixedchoice& mixed,
                           Tnetworkstate next) {
  Tnetworkrun run;
  run.next = std::move(next);
  Tnetworkstate& fresh = run.next;
  fresh.M = data.numrows;
  fresh.N = data.numcolumns;
  if (!bipartite(fresh.algorithm)) {
    computeonemode(data, item, mixed, run);
    return run;
  }
  bipartitecardinality(data.arr, fresh.M, fresh.N, fresh.cardinality, fresh.cardinalitycol, fresh.maxcard,
                       fresh.maxcardcol);
  if (fresh.algorithm == Tnetworkalgorithm::bipartitefruchterman)
    bipartitefruchtermanlayout(data.arr, fresh.M, fresh.N, fresh.Vposx, fresh.Vposy);
  return run;
}

// Draws the network s of the selection data into the drawing's graph and
// renders it into the drawing's bitmap: on the background task, where Stop
// ends it at the render pass's next check.
void drawnetwork(Tnetworkdrawing& d, const Tnetworkstate& s, const Tmyarray& data, const Tnetworkoptions& options) {
  grcontext& g = *d.graph;
  const Tnetworkalgorithm a = s.algorithm;
  if (a == Tnetworkalgorithm::bipartitelinear)
    plotbipartitelinear(g, s, data, options);
  else if (a == Tnetworkalgorithm::bipartitefruchterman)
    plotbipartitefruchterman(g, s, data, options);
  else
    plotonemode(g, a, s, data, options);
  d.bitmap.fill(Qt::white);
  g.bitmap = &d.bitmap;
  updatescale(g);
  plot(g);
  g.bitmap = nullptr;
}

// Shows the run's boxes in their order; false when it was refused.
bool showrunmessages(const Tnetworkrun& run) {
  showbuildfailures(run.buildwarnings, run.buildrefusal);
  if (!run.buildrefusal.isEmpty()) return false;
  for (const QString& warning : run.layoutwarnings) dialogs().showerror(warning);
  if (run.layoutrefusal.isEmpty()) return true;
  dialogs().showerror(run.layoutrefusal);
  return false;
}

}  // namespace

TnetworkForm::TnetworkForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this, networktraits(), [this] { busy->whenidle([this] { redraw(); }); }, setupnetwork) {
  QVBoxLayout* panel = frame.optionsColumn;
  corrCombo = addcombo(panel, QStringLiteral("Similarity index"));
  corrCombo->addItems(distancelist());
  algoCombo = addcombo(panel, QStringLiteral("Algorithm"));
  algoCombo->addItems({QStringLiteral("Circular"), QStringLiteral("Fruchterman-Reingold"),
                       QStringLiteral("Principal Coordinates"), QStringLiteral("Bipartite linear"),
                       QStringLiteral("Bipartite Fruchterman-Reingold")});
  auto* cutoffrow = new QHBoxLayout;
  cutoffrow->addWidget(new QLabel(QStringLiteral("Edge cutoff (%):")));
  cutoffNumberBox = new QSpinBox;
  cutoffNumberBox->setRange(0, 100);
  cutoffNumberBox->setValue(50);
  cutoffrow->addWidget(cutoffNumberBox);
  panel->addLayout(cutoffrow);
  redrawButton = new QPushButton(QStringLiteral("Redraw"));
  panel->addWidget(redrawButton);
  labelsCheck = addcheck(panel, QStringLiteral("Labels"), true);
  scalenodesCheck = addcheck(panel, QStringLiteral("Scale nodes by no. edges"), true);
  edgelengthCheck = addcheck(panel, QStringLiteral("Scale edges by similarity"), true);
  panel->addWidget(new QLabel(QStringLiteral("Node size (%)")));
  nodesizeTrack = new QSlider(Qt::Horizontal);
  nodesizeTrack->setRange(1, 200);
  nodesizeTrack->setValue(100);
  panel->addWidget(nodesizeTrack);
  nodesizeLabel = new QLabel(QStringLiteral("100"));
  panel->addWidget(nodesizeLabel);
  panel->addStretch();
  statsText = frame.results->addtext(QStringLiteral("Statistics"));
  setdisplayonly({labelsCheck, scalenodesCheck, edgelengthCheck, nodesizeTrack});
  busy = addframebusystate(this, frame,
                           {frame.buttons->graphButton, corrCombo, algoCombo, cutoffNumberBox, redrawButton});
  task = new Tbackgroundtask(busy);

  // What the controls start during a run waits for its end.
  auto rerun = [this] { busy->whenidle([this] { recomputeanddraw(); }); };
  auto redrawn = [this] { busy->whenidle([this] { redraw(); }); };
  connect(algoCombo, &QComboBox::currentIndexChanged, this, [this, rerun] {
    setbuttons();
    rerun();
  });
  connect(corrCombo, &QComboBox::currentIndexChanged, this, rerun);
  connect(cutoffNumberBox, &QSpinBox::valueChanged, this, rerun);
  connect(redrawButton, &QPushButton::clicked, this, rerun);
  for (QCheckBox* box : {labelsCheck, scalenodesCheck, edgelengthCheck}) connect(box, &QCheckBox::toggled, this, redrawn);
  connect(nodesizeTrack, &QSlider::valueChanged, this, [this, redrawn](int value) {
    nodesizeLabel->setText(QString::number(value));
    redrawn();
  });
  setbuttons();
}

Tnetworkalgorithm TnetworkForm::algorithm() const { return static_cast<Tnetworkalgorithm>(algoCombo->currentIndex()); }

bool TnetworkForm::processing() const { return busy->processing(); }

void TnetworkForm::setbuttons() {
  const Tnetworkalgorithm a = algorithm();
  redrawButton->setEnabled(a == Tnetworkalgorithm::fruchterman || a == Tnetworkalgorithm::bipartitefruchterman);
  corrCombo->setEnabled(!bipartite(a));
}

Tnetworkoptions TnetworkForm::options() const {
  Tnetworkoptions o;
  o.labels = labelsCheck->isChecked();
  o.scalenodes = scalenodesCheck->isChecked();
  o.scaleedges = edgelengthCheck->isChecked();
  o.nodesize = nodesizeTrack->value();
  return o;
}

void TnetworkForm::execute() {
  TmyarrayP fresh = fetcharray();
  if (!fresh) return;
  if (fresh->numrows < 2 || fresh->numcolumns < 2) {
    dialogs().showerror(QStringLiteral("At least 2 rows and 2 columns required"));
    return;
  }
  auto setcutoff = [this](int value) {
    const QSignalBlocker quiet(cutoffNumberBox);
    cutoffNumberBox->setValue(value);
  };
  const int earlier = cutoffNumberBox->value();
  setcutoff(50);
  // The window settles its size first, so that the picture is drawn once,
  // at that size; it goes again when its first selection gives no picture.
  frame.showwindow();
  dispatch(std::make_shared<TmyarrayP>(std::move(fresh)), [this, setcutoff, earlier] {
    setcutoff(earlier);
    // Closed once the run has ended: the window is busy until then.
    if (!arr) busy->whenidle([this] { close(); });
  });
}

void TnetworkForm::recomputeanddraw() { dispatch(nullptr, [] {}); }

// Recomputes from `fresh` (a new selection) or from the held one on the
// background task, then draws the new picture and on success commits the
// selection, the layout and the statistics. A refused or stopped run keeps
// the picture and statistics shown before and calls `refused`.
void TnetworkForm::dispatch(std::shared_ptr<TmyarrayP> fresh, std::function<void()> refused) {
  if (processing()) return;
  const Tmyarray* data = fresh ? fresh->get() : arr.get();
  if (!data) return;
  Tnetworkstate next;
  next.cutoff = cutoffNumberBox->value();
  const Tnetworkalgorithm a = algorithm();
  next.algorithm = a;
  const Tdistanceitem item = distanceitemat(corrCombo->currentIndex());
  const Tmixedchoice mixed = bipartite(a) ? Tmixedchoice{} : askmixed(item, data->datatypes, 1, this).at(0);
  const auto resetbuttons = [this] { resetbuttonsafterrun(); };
  task->startstoppable(
      [selection = std::make_shared<const Tmyarray>(*data), item, mixed, next = std::move(next),
       drawing = newdrawing(), shown = options()](const Tbackgroundtask::Treporter& reporter) mutable {
        const Tinterruptscope stoppable = reporter.checkscope();
        Tnetworkrun run = computenetwork(*selection, item, mixed, next);
        if (run.buildrefusal.isEmpty() && run.layoutrefusal.isEmpty()) {
          drawnetwork(drawing, run.next, *selection, shown);
          run.drawing = std::move(drawing);
        }
        return run;
      },
      [this, fresh, refused, resetbuttons](Tnetworkrun& run) {
        resetbuttons();
        if (!showrunmessages(run)) {
          refused();
          return;
        }
        showdrawing(run.drawing, run.next.algorithm);
        if (fresh) arr = std::move(*fresh);
        state = std::move(run.next);
        if (run.statistics) stats = networkstatstext(*run.statistics, [](double x) { return myfloat(x, 5, 2); });
        statsText->setmarkup(stats);
      },
      [refused, resetbuttons] {
        resetbuttons();
        refused();
      });
}

// The end of a run enables all the controls it disabled, the requests made
// meanwhile run before it has: the buttons are set after both, unless a
// request began another run, whose end sets them.
void TnetworkForm::resetbuttonsafterrun() {
  busy->whenidle([this] {
    QTimer::singleShot(0, this, [this] {
      if (!processing()) setbuttons();
    });
  });
}

// The held network drawn anew with the current options on the background
// task; a stopped drawing keeps the picture shown.
void TnetworkForm::redraw() {
  if (!arr || state.M <= 0 || processing()) return;
  task->startstoppable(
      [selection = std::make_shared<const Tmyarray>(*arr), held = state, drawing = newdrawing(),
       shown = options()](const Tbackgroundtask::Treporter& reporter) mutable {
        const Tinterruptscope stoppable = reporter.checkscope();
        drawnetwork(drawing, held, *selection, shown);
        return drawing;
      },
      [this, algorithm = state.algorithm](Tnetworkdrawing& drawing) {
        resetbuttonsafterrun();
        showdrawing(drawing, algorithm);
      },
      [this] { resetbuttonsafterrun(); });
}

Tnetworkdrawing TnetworkForm::newdrawing() {
  if (!frame.grc) frame.startgraph();
  // A copy of the graph's settings without its display list, which a large
  // network makes long to copy.
  std::vector<grobject> held = std::exchange(frame.grc->grobjects, {});
  Tnetworkdrawing d;
  d.graph = copygraph(*frame.grc);
  frame.grc->grobjects = std::move(held);
  d.bitmap = QImage(frame.plotBox->bitmap.size(), QImage::Format_ARGB32_Premultiplied);
  return d;
}

void TnetworkForm::showdrawing(Tnetworkdrawing& d, Tnetworkalgorithm algorithm) {
  grcontext& g = frame.startgraph();
  const grcontext& drawn = *d.graph;
  g.grobjects = std::move(d.graph->grobjects);
  g.fixedlabels = drawn.fixedlabels;
  setviewport(g, drawn.xscalestart, drawn.xscaleend, drawn.yscalestart, drawn.yscaleend);
  frame.plotBox->pan = algorithm != Tnetworkalgorithm::circular;
  // A paint box resized meanwhile (a new window takes its size as it shows)
  // is drawn again at its new size, on a run of its own.
  if (d.bitmap.size() != frame.plotBox->bitmap.size()) {
    busy->whenidle([this] { redraw(); });
    return;
  }
  frame.plotBox->bitmap = std::move(d.bitmap);
  g.thumbnail = drawn.thumbnail;
  frame.plotBox->update();
}

}  // namespace vemra
