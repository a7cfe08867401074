#pragma once
// The "Continuous wavelet transform" window: the scalogram of one evenly
// spaced series (wavelet.h) with its cone of influence and 5 % significance
// contour, the transform as numbers, and the transform at one scale. The
// transform and its table are made on the window's background task.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/arrays.h>

#include "wavelet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;
class Tgrid;

class TwaveletForm : public QWidget {
  Q_OBJECT

 public:
  explicit TwaveletForm(QWidget* owner = nullptr);
  ~TwaveletForm() override;

  // Takes the one selected column (refusals keep the earlier selection and
  // results), fills its gaps, removes its trend and computes with lag 0 and
  // sample interval 1; the hand-back shows the window.
  void execute();
  // Starts the transform of the series shown with its lag and interval; the
  // hand-back shows the levels, both plots and the grid.
  void compute();
  void columnsplot();
  void columnsplot2();
  // "Recompute": reads "Lag:" and "Sample interval:", then computes.
  void computeButtonClick();

  std::int32_t npoints = 0;
  TarrayD vec;          // the gap-filled, detrended series [1..npoints]
  double lagval = 0;
  double interval = 1;
  Tscalogram result;    // the results shown

  Tresultarea* results;
  Tstandardbuttons* buttons;
  TpaintBox* scalogramBox;
  TpaintBox* filterBox;
  QComboBox* basisCombo;
  QCheckBox* powerCheck;
  QCheckBox* linearCheck;
  QCheckBox* coiCheck;
  QCheckBox* sigCheck;
  QWidget* editsPanel;  // "Lag:" and "Sample interval:", disabled while busy
  QLabel* lagLabel;
  QLineEdit* lagEdit;
  QLineEdit* intervalEdit;
  QPushButton* computeButton;
  QPushButton* graphsetButton;
  Tgrid* scalogramGrid;
  QSlider* scaleTrack;
  QLabel* scaleLabel;
  QLabel* logscaleLabel;
  QCheckBox* filtcoiCheck;
  QPushButton* graphsetButton2;
  grcontextP grc, grc2;  // the "Plot" and "Filter" graphs, made at their first drawing
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // The transform of the series [1..n] with the lag and the interval on the
  // task; the hand-back takes them with the series as the window's.
  void start(TarrayD series, std::int32_t n, double lag, double dt);
  QWidget* plotpanel();
  QWidget* filterpanel();
  // The scale chosen on the track bar, 1..J.
  std::int32_t chosenscale() const;
};

}  // namespace vemra
