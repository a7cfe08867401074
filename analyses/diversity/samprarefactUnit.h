#pragma once
// The "Sample rarefaction" window: Mao's tau with its band and the
// extrapolation to four times the samples (samprarefaction.h), plot and
// "Numbers" table, computed on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "samprarefaction.h"

class QCheckBox;
class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TsamprarefactForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsamprarefactForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its results)
  // and computes on the run; the hand-back shows the results and the window.
  void execute();
  void columnsplot();
  void fillgrid();

  std::shared_ptr<const Tmyarray> arr;
  Tsamprarefaction result;
  bool computed = false;

  Tplotframe frame;
  QCheckBox* confCheck;
  QCheckBox* extraCheck;
  QComboBox* gridCombo;
  Tgrid* rarefactionGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
