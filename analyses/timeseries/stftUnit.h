#pragma once
// The "Short-time Fourier transform" window: the spectra of one evenly
// spaced series in a window centred on every sample (stft.h), as an image of
// log power over time and frequency and as a table. The computation and its
// table are made on the background task, which reports its progress every
// 200 samples.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/arrays.h>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TstftForm : public QWidget {
  Q_OBJECT

 public:
  explicit TstftForm(QWidget* owner = nullptr);

  // Takes the one selected column (refusals keep the earlier selection and
  // results), fills its gaps, removes its trend, shows the window and
  // computes; during a computation, it brings the window to the front.
  void execute();
  // "Recompute": the spectra with the chosen window, window size and sample
  // interval; pressed during a computation, after it.
  void compute();
  void columnsplot();

  std::int32_t npoints = 0;
  TarrayD vec;               // the gap-filled, detrended series [1..npoints]
  std::int32_t winsize = 32;  // the window size of the results shown
  double interval = 1;       // the sample interval of the results shown
  TarrayDD powmatrix;        // [1..npoints][0..2 winsize - 1] of the results shown

  Tplotframe frame;
  QComboBox* winCombo;
  QComboBox* winsizeCombo;
  QLineEdit* intervalEdit;
  QPushButton* computeButton;
  Tgrid* powerGrid;
  Tbusystate* busy;

 private:
  Tbackgroundtask* task;
};

}  // namespace vemra
