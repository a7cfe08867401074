#include "view3dwindow.h"

#include <QDial>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <platform/viewport3d.h>

#include "view3dcontrols.h"

namespace vemra {

Tview3dwindow::Tview3dwindow(QWidget* owner, const QString& caption, int elevationlow, int elevationhigh,
                             int elevation, int azimuth)
    : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  resize(760, 540);

  printArea = new QWidget(this);
  viewport = new Tviewport3d(printArea);
  viewport->setMinimumSize(200, 200);
  auto* panel = new QWidget(printArea);
  auto* column = new QVBoxLayout(panel);
  const auto camera = [this] { setcamera(); };
  AziDial = addazimuthdial(column, azimuth, aziLabel, this, camera);
  controls = new QVBoxLayout;
  controls->setContentsMargins(0, 0, 0, 0);
  column->addLayout(controls);
  eleTrack = addvaluetrack(controls, "Elevation:", elevationlow, elevationhigh, elevation, eLabel, this, camera);
  savejpgButton = new QPushButton(QStringLiteral("Save JPG image"));
  column->addWidget(savejpgButton);
  column->addStretch();
  auto* row = new QHBoxLayout(printArea);
  row->addWidget(viewport, 1);
  row->addWidget(panel);

  buttons = new Tstandardbuttons(this, nullptr, QString());
  buttons->helpButton->hide();
  buttons->printlayout = printArea;
  buttons->oncopy = [this] { viewport->copyimage(); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printArea, 1);
  auto* buttonline = new QHBoxLayout;
  buttonline->addWidget(buttons);
  buttonline->addStretch();
  layout->addLayout(buttonline);

  connect(savejpgButton, &QPushButton::clicked, viewport, &Tviewport3d::savejpgimage);
}

void Tview3dwindow::turnazimuth(int degrees) {
  int value = (AziDial->value() + degrees) % 360;  // -359..359
  if (value < -180) value += 360;
  if (value > 180) value -= 360;
  AziDial->setValue(value);
}

}  // namespace vemra
