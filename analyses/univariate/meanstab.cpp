/*
 * Hosts the means graph with its two controls and redraws it when either changes. Each redraw asks
 * the window's callback for the current means and reads the controls afresh, so no copy of the
 * data is kept here.
 */
#include "meanstab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <kit/plotpage.h>

namespace vemra {

Tmeanstab::Tmeanstab(QWidget* owner, std::function<Tmeansgraphdata()> data, QSize size)
    : owner_(owner), data_(std::move(data)) {
  meansBox = plotpaintbox(this, size);
  QVBoxLayout* controls;
  plotpage(this, meansBox, controls);
  flipCheck = new QCheckBox(QStringLiteral("Flip axes"));
  auto* order = new QGroupBox(QStringLiteral("Factor order"));
  ARadio = new QRadioButton(QStringLiteral("Factor A"), order);
  BRadio = new QRadioButton(QStringLiteral("Factor B"), order);
  ARadio->setChecked(true);
  auto* radios = new QVBoxLayout(order);
  radios->addWidget(ARadio);
  radios->addWidget(BRadio);
  controls->addWidget(flipCheck);
  controls->addWidget(order);
  controls->addStretch();

  connect(flipCheck, &QCheckBox::toggled, this, &Tmeanstab::columnsplot);
  // Selecting either radio button toggles "Factor B".
  connect(BRadio, &QRadioButton::toggled, this, &Tmeanstab::columnsplot);
}

Tmeanstab::~Tmeanstab() { freegraph(grc); }

void Tmeanstab::columnsplot() {
  const Tmeansgraphdata data = data_();
  // The window may have no means yet; returning here also delays creating the graph until there is
  // something to draw.
  if (!data.means) return;
  // The graph is made once and reused, and its callback leads back here, so a redraw it requests
  // also uses current data.
  if (!grc) grc = newboxgraph(*meansBox, owner_, [this] { columnsplot(); });
  meansgraph(*grc, data, BRadio->isChecked(), flipCheck->isChecked());
  meansBox->update();
}

}  // namespace vemra
