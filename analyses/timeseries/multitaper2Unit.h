#pragma once
// The "Multitaper spectral analysis" window: the multitaper spectrum of one
// evenly sampled column (multitaper2.h) with its red-noise confidence
// levels, the reshaped and the harmonic spectra; plot and "Numbers" table.
// Every option change recomputes on the window's background task (after the
// run going on, if any); the plot boxes only redraw.

#include <QWidget>

#include <vector>

#include <kit/plotframe.h>
#include <numerics/arrays.h>

#include "multitaper2.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class Tmultitaper2Form : public QWidget {
  Q_OBJECT

 public:
  explicit Tmultitaper2Form(QWidget* owner = nullptr);

  // Takes the selected column (a refusal keeps the earlier series and
  // results) and computes; the hand-back plots and shows the window.
  void execute();
  // Reads the options and starts the spectrum of the series shown, whose
  // hand-back fills the table and plots.
  void compute();
  void columnsplot();
  void filltable();

  std::vector<double> vec;  // the present values in row order
  Tmtspectrum spectrum;
  TarrayD frequency, c90, c95, c99;  // per frequency, 1-based

  Tplotframe frame;
  QRadioButton* taper3Radio;
  QRadioButton* taper5Radio;
  QRadioButton* hiresRadio;
  QRadioButton* adaptRadio;
  QLineEdit* intervalEdit;
  QComboBox* threshCombo;
  QCheckBox* rawCheck;
  QCheckBox* resCheck;
  QCheckBox* harmCheck;
  QCheckBox* c90Check;
  QCheckBox* c95Check;
  QCheckBox* c99Check;
  Tgrid* spectrumGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // The spectrum of the series on the task; the hand-back takes the series
  // as the window's.
  void start(std::vector<double> values);
  void showspectrum();
  double sampleinterval();
};

}  // namespace vemra
