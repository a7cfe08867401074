#pragma once
// The smoothers window ("Simple smoothers"): one selected column smoothed by
// one of eight smoothers (smooth.h), plotted over or without the original
// values ("Plot" tab) and listed ("Numbers" tab). The smoothing runs on the
// window's background task; a change of the smoother's options while it runs
// smooths again after it.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TsmoothForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsmoothForm(QWidget* owner = nullptr);
  ~TsmoothForm() override;

  // Takes the selected column (a refused selection keeps the earlier one),
  // sets "Points:" up to ndata div 2 (500 above 1000 values), "Alpha:" to
  // 0.5 and "Lambda:" to a tenth of the range and computes; the hand-back
  // shows the window.
  void execute();
  // Enables the chosen smoother's controls and starts smoothing the series.
  void compute();
  void columnsplot();
  void fillgrid();

  std::shared_ptr<const Tcolumns> columns;
  std::int32_t ndata = 0;
  TarrayD vec, vecout;
  double lambda = 1.0;  // the last valid "Lambda:" value

  Tresultarea* results;
  QWidget* smootherPanel;  // the smoother and its options, disabled while busy
  QComboBox* filtertypeCombo;
  QSpinBox* avnSpin;
  QSpinBox* searchSpin;
  QDoubleSpinBox* alphaSpin;
  QLineEdit* lambdaEdit;
  QLabel* avnLabel;
  QLabel* searchLabel;
  QLabel* alphaLabel;
  QLabel* lambdaLabel;
  QCheckBox* lineCheck;
  QCheckBox* pointsCheck;
  QCheckBox* origCheck;
  QCheckBox* flipCheck;
  TpaintBox* seriesBox;
  Tgrid* numbersGrid;
  Tstandardbuttons* buttons;
  grcontextP grc;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void lambdaEditChange();
  // Smooths the selection's column on the task; the hand-back takes the
  // selection as the window's.
  void start(std::shared_ptr<const Tcolumns> selection);
  bool updating_ = false;  // execute sets the controls: no recomputation per control
};

}  // namespace vemra
