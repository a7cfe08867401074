/*
 * Assembles a 3D plot window from a viewport, a side column and a button row, leaving an empty
 * layout for derived classes to fill. The viewport is built before the camera controls, which take
 * it as an argument.
 */
#include "view3dwindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <platform/viewport3d.h>

namespace vemra {

Tview3dwindow::Tview3dwindow(QWidget* owner, const QString& caption, Tcamera3dsetup setup)
    : QWidget(owner, Qt::Window), Tcamera3dpanel(std::move(setup)) {
  // Closing deletes the window, so it must be created with new, and pointers to it or its children
  // dangle afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  resize(760, 540);

  printArea = new QWidget(this);
  viewport = new Tviewport3d(printArea);
  viewport->setMinimumSize(200, 200);
  auto* panel = new QWidget(printArea);
  auto* column = new QVBoxLayout(panel);
  addcameracontrols(column, viewport);
  // This nested layout holds a place between the camera controls and the save button, so widgets
  // added later by a derived constructor still land there.
  controls = new QVBoxLayout;
  controls->setContentsMargins(0, 0, 0, 0);
  column->addLayout(controls);
  savejpgButton = new QPushButton(QStringLiteral("Save JPG image"));
  column->addWidget(savejpgButton);
  column->addStretch();
  auto* row = new QHBoxLayout(printArea);
  row->addWidget(viewport, 1);
  row->addWidget(panel);

  buttons = new Tstandardbuttons(this, nullptr, QString());
  buttons->helpButton->hide();
  // The button row lies outside printArea, which keeps it out of the print.
  buttons->printlayout = printArea;
  buttons->oncopy = [this] { viewport->copyimage(); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printArea, 1);
  buttonline = new QHBoxLayout;
  buttonline->addWidget(buttons);
  buttonline->addStretch();
  layout->addLayout(buttonline);

  connect(savejpgButton, &QPushButton::clicked, viewport, &Tviewport3d::savejpgimage);
}

}  // namespace vemra
