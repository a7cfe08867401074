#pragma once
// The "Walsh-Hadamard transform" window: the sequency spectrum of one
// column taken as a binary series (walsh.h), plot and "Numbers" table.

#include <QWidget>

#include <vector>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "walsh.h"

class QLabel;

namespace vemra {

class Tgrid;

class TwalshForm : public QWidget {
  Q_OBJECT

 public:
  explicit TwalshForm(QWidget* owner = nullptr);

  // Takes the selected column (a refusal keeps the earlier values and
  // results), computes and shows the window.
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
};

}  // namespace vemra
