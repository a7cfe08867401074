#pragma once
// The "Point events spectrum" window: the Rayleigh spectrum of one column of
// event times with its 95 % level from simulated renewal series
// (pointperiods.h), computed on a background task; plot and "Numbers" table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "pointperiods.h"

class QCheckBox;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TpointspectrumForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpointspectrumForm(QWidget* owner = nullptr);

  // Takes the selection (refusals keep the earlier selection and results),
  // shows the window and computes; ignored while a computation runs.
  void execute();
  // Starts the computation with the options now set; ignored while one runs.
  void compute();
  // The plot of the current results (none before the first).
  void columnsplot();
  void filltable();

  TcolumnsP columns;
  TarrayD vec;  // [1..N] the event times, ascending
  std::int32_t N = 0;
  Tpointspectrum result;  // the results shown, replaced when a run hands back

  Tplotframe frame;
  QRadioButton* gamma1Radio;
  QRadioButton* gamma2Radio;
  QRadioButton* gamma3Radio;
  QCheckBox* wrapCheck;
  QCheckBox* sigCheck;
  QCheckBox* phaseCheck;
  Tgrid* periodGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
