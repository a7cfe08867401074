#pragma once
// The "Species packing (Gaussian)" window: a Gaussian response curve per
// taxon along the gradient of the first selected column (gausspacking.h),
// plotted with the taxa's names and listed in "Numbers". The fits run on the
// window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "gausspacking.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TspeciespackForm : public QWidget {
  Q_OBJECT

 public:
  explicit TspeciespackForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its fits),
  // fits every taxon on the run, and at the hand-back draws and fills the
  // table.
  void execute();
  // Draws the curves of the taxa shown; the graph's plot callback.
  void columnsplot();
  void filltable();

  std::shared_ptr<const Tmyarray> arr;
  Tspeciespack fits;
  bool computed = false;

  Tplotframe frame;
  QComboBox* taxaCombo;
  QCheckBox* flipCheck;
  Tgrid* parameterGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
