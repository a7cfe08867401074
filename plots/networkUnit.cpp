#include "networkUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/paintbox.h>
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
  if (busy->raiseifbusy()) return;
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
  if (!dispatch(fresh)) {
    setcutoff(earlier);
    if (!arr) close();
    return;
  }
  setbuttons();
}

bool TnetworkForm::recomputeanddraw() {
  TmyarrayP none;
  return dispatch(none);
}

// Recomputes from `fresh` (a new selection) or from the held one, draws the
// new picture and computes its statistics, and on success commits the
// selection, the layout and the statistics. The run can be stopped: the
// window then shows the picture and statistics it showed before.
bool TnetworkForm::dispatch(TmyarrayP& fresh) {
  if (processing()) return false;
  const Tmyarray* data = fresh ? fresh.get() : arr.get();
  if (!data) return false;
  Tnetworkstate next;
  next.cutoff = cutoffNumberBox->value();
  const Tnetworkalgorithm a = algorithm();
  next.algorithm = a;
  QString nextstats = stats;
  const TpaintBox::Trenderhold held(*frame.plotBox);  // the box draws nothing itself meanwhile
  Tshownpicture shown(frame);
  bool computed = false;  // stays false after a refusal and after a stop
  const Tdistanceitem item = distanceitemat(corrCombo->currentIndex());
  const Tmixedchoice mixed = bipartite(a) ? Tmixedchoice{} : askmixed(item, data->datatypes, 1, this).at(0);
  busy->run(
      [&] {
        const Tinterruptscope stoppable([this] { busy->progress(0); });
        if (bipartite(a)) {
          recompute_bipartite(*data, next);
          if (a == Tnetworkalgorithm::bipartitefruchterman)
            bipartitefruchtermanlayout(data->arr, next.M, next.N, next.Vposx, next.Vposy);
        } else if (recompute(*data, mixed, next)) {
          nextstats = statisticstext(next);
        } else {
          return;
        }
        draw(next, *data);
        computed = true;
      },
      true);
  setbuttons();  // the end of the run enabled them all
  if (!computed) {
    shown.restore();
    return false;
  }
  if (fresh) arr = std::move(fresh);
  state = std::move(next);
  stats = nextstats;
  statsText->setmarkup(stats);
  return true;
}

bool TnetworkForm::recompute(const Tmyarray& data, const Tmixedchoice& mixed, Tnetworkstate& fresh) {
  fresh.M = data.numrows;
  fresh.N = data.numcolumns;
  Tnetworksimilarity similarity = networksimilarity(distanceitemat(corrCombo->currentIndex()), data, mixed);
  showbuildfailures(similarity.warnings, similarity.refusal);
  if (!similarity.refusal.isEmpty()) return false;
  fresh.carr = std::move(similarity.carr);
  networkcardinality(fresh.carr, fresh.M, fresh.cutoff, fresh.cardinality, fresh.maxcard);
  switch (fresh.algorithm) {
    case Tnetworkalgorithm::fruchterman:
      fruchtermanlayout(fresh.carr, fresh.M, fresh.cutoff, fresh.Vposx, fresh.Vposy);
      return true;
    case Tnetworkalgorithm::principal: {
      const Tpcolayout layout = pcolayout(fresh.carr, fresh.M, fresh.Vposx, fresh.Vposy);
      for (const QString& warning : layout.warnings) dialogs().showerror(warning);
      if (layout.refusal.isEmpty()) return true;
      dialogs().showerror(layout.refusal);
      return false;
    }
    default:
      circularlayout(fresh.M, fresh.Vposx, fresh.Vposy);
      return true;
  }
}

void TnetworkForm::recompute_bipartite(const Tmyarray& data, Tnetworkstate& fresh) const {
  fresh.M = data.numrows;
  fresh.N = data.numcolumns;
  bipartitecardinality(data.arr, fresh.M, fresh.N, fresh.cardinality, fresh.cardinalitycol, fresh.maxcard,
                       fresh.maxcardcol);
}

void TnetworkForm::redraw() {
  if (arr && state.M > 0) draw(state, *arr);
}

void TnetworkForm::draw(const Tnetworkstate& s, const Tmyarray& data) {
  grcontext& g = frame.startgraph();
  const Tnetworkalgorithm a = s.algorithm;
  frame.plotBox->pan = a != Tnetworkalgorithm::circular;
  if (a == Tnetworkalgorithm::bipartitelinear)
    plotbipartitelinear(g, s, data, options());
  else if (a == Tnetworkalgorithm::bipartitefruchterman)
    plotbipartitefruchterman(g, s, data, options());
  else
    plotonemode(g, a, s, data, options());
  frame.endgraph();
}

QString TnetworkForm::statisticstext(const Tnetworkstate& s) const {
  return networkstatstext(networkstatistics(s.carr, s.M, s.cutoff, s.cardinality),
                          [](double x) { return myfloat(x, 5, 2); });
}

}  // namespace vemra
