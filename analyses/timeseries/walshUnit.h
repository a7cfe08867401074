#pragma once
// The "Walsh-Hadamard transform" window: the sequency spectrum of one
// column taken as a binary series (walsh.h), plot and "Numbers" table,
// computed on the window's background task.

#include <QWidget>

#include <vector>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "walsh.h"

class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TwalshForm : public QWidget {
  Q_OBJECT

 public:
  explicit TwalshForm(QWidget* owner = nullptr);

  // Takes the selected column and computes; the hand-back shows the
  // window. A refusal keeps the earlier values and results.
  void execute();
  // Shows the spectrum of vec: the peak labels, the plot and the table.
  void compute();
  void columnsplot();
  void filltable();

  std::vector<double> vec;  // the present values in row order
  Twalshspectrum spectrum;

  Tplotframe frame;
  QLabel* fLabel;
  QLabel* powLabel;
  Tgrid* spectrumGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
