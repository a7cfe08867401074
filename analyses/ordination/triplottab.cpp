/*
 * Provides the scatter plot page of a triplot window: the controls, the graph and the redraw
 * logic. A changed control does not draw by itself; it asks the window's scatplot callback, once
 * idle, and that callback is expected to supply the points through draw. The busy state, the
 * callback and the computed flag gate this path, so signals that arrive before there is a result
 * have no effect.
 */
#include "triplottab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/displayonly.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>

namespace vemra {

Ttriplottab::Ttriplottab(QWidget* window, Tresultarea* results, int width, int height,
                         const QString& arrowcaption, bool arrowson)
    : QObject(window) {
  scatterBox = plotpaintbox(window, QSize(width, height));
  // plotpage sets this pointer, so it has to be called before any control is added to the panel.
  QVBoxLayout* panel;
  QWidget* page = plotpage(scatterBox, panel);
  pc1Combo = addcombo(panel, QStringLiteral("X axis:"));
  pc2Combo = addcombo(panel, QStringLiteral("Y axis:"));
  rowCheck = addcheck(panel, QStringLiteral("Row (site) dots"), true);
  overlays = addoverlaychecks(panel, {Toverlaybox::rowlabels, Toverlaybox::grouplabels, Toverlaybox::grouplegend,
                                      Toverlaybox::ellipses, Toverlaybox::hulls});
  overlays.rowlabels->setChecked(true);
  dotCheck = addcheck(panel, QStringLiteral("Column (sp.) dots"), true);
  labelCheck = addcheck(panel, QStringLiteral("Column labels"), true);
  triplotCheck = addcheck(panel, arrowcaption, arrowson);
  scalingCheck = addcheck(panel, QStringLiteral("Scaling Type 2"));
  setdisplayonly({pc1Combo, pc2Combo, rowCheck, dotCheck, labelCheck, triplotCheck, scalingCheck});
  // Stays empty here and reserves a place between the checks and the settings button for further
  // controls.
  options = new QVBoxLayout;
  panel->addLayout(options);
  auto* graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  panel->addWidget(graphsetButton);
  panel->addStretch();
  // The bitmap is looked up when the function is called, so the results area gets the latest
  // drawing and not the one from construction.
  results->addpage(page, QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });

  // Connected after the initial states are set, so building the page triggers no redraw request.
  for (QComboBox* box : {pc1Combo, pc2Combo})
    connect(box, &QComboBox::currentIndexChanged, this, &Ttriplottab::changed);
  for (QCheckBox* box : QList<QCheckBox*>{rowCheck} + overlays.all() +
                            QList<QCheckBox*>{dotCheck, labelCheck, triplotCheck, scalingCheck})
    connect(box, &QCheckBox::toggled, this, &Ttriplottab::changed);
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    // The graph exists only after the first draw; before that the button does nothing.
    if (grc) showgraphsettings(*grc);
  });
}

Ttriplottab::~Ttriplottab() { freegraph(grc); }

void Ttriplottab::setaxes(std::int32_t numaxes) {
  const bool wascomputed = computed;
  computed = false;  // no redraws while the lists are refilled
  for (QComboBox* box : {pc1Combo, pc2Combo}) {
    box->clear();
    for (std::int32_t a = 1; a <= numaxes; ++a) box->addItem(QStringLiteral("Axis ") + QString::number(a));
  }
  pc1Combo->setCurrentIndex(0);
  // With a single axis both lists show Axis 1. With none the lists are empty, their index is -1,
  // and changed() refuses to plot.
  pc2Combo->setCurrentIndex(numaxes > 1 ? 1 : 0);
  // Restores the earlier value instead of setting true, so filling the lists before the first
  // result does not enable plotting.
  computed = wascomputed;
}

Ttriplotoptions Ttriplottab::current() const {
  Ttriplotoptions o;
  // List entry 0 is axis 1. The scaling box is not part of these options, as it does not steer the
  // drawing itself.
  o.a1 = pc1Combo->currentIndex() + 1;
  o.a2 = pc2Combo->currentIndex() + 1;
  o.rowdots = rowCheck->isChecked();
  o.rowlabels = overlays.rowlabels->isChecked();
  o.grouplabels = overlays.grouplabels->isChecked();
  o.grouplegend = overlays.grouplegend->isChecked();
  o.ellipses = overlays.ellipses->isChecked();
  o.hulls = overlays.hulls->isChecked();
  o.coldots = dotCheck->isChecked();
  o.collabels = labelCheck->isChecked();
  o.arrows = triplotCheck->isChecked();
  return o;
}

void Ttriplottab::draw(const Ttriplotpoints& points, const Tmyarray& data) {
  // The graph is created and set up once and then reused, which lets settings made by the user
  // last from one drawing to the next.
  if (!grc) {
    grc = newboxgraph(*scatterBox, qobject_cast<QWidget*>(parent()), [this] { changed(); });
    setuptriplotgraph(*grc);
  }
  constrainedtriplot(*grc, points, data, current());
  scatterBox->update();
}

void Ttriplottab::changed() {
  if (!busy || !scatplot) return;
  // The flag and the axes are tested inside the function, when it runs, because they may have
  // changed since the control was touched.
  busy->whenidle([this] {
    if (computed && pc1Combo->currentIndex() >= 0 && pc2Combo->currentIndex() >= 0) scatplot();
  });
}

// Each toggle copies fill into the idle function, so the connection keeps its own for the next
// toggle. Unlike changed(), this uses busy without a test, so busy has to be set before the box
// can be toggled.
void Ttriplottab::refillon(QCheckBox* box, std::function<void()> fill) {
  connect(box, &QCheckBox::toggled, this, [this, fill = std::move(fill)] {
    busy->whenidle([this, fill] {
      if (computed) fill();
    });
  });
}

}  // namespace vemra
