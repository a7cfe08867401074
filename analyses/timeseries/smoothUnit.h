#pragma once
// The smoothers window ("Simple smoothers"): one selected column smoothed by
// one of eight smoothers (smooth.h), plotted over or without the original
// values ("Plot" tab) and listed ("Numbers" tab).

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vemra {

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
  // 0.5 and "Lambda:" to a tenth of the range, computes and shows.
  void execute();
  // Enables the chosen smoother's controls and recomputes the series.
  void compute();
  void columnsplot();
  void fillgrid();

  TcolumnsP columns;
  std::int32_t ndata = 0;
  TarrayD vec, vecout;
  double lambda = 1.0;  // the last valid "Lambda:" value

  Tresultarea* results;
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

 private:
  void lambdaEditChange();
  bool updating_ = false;  // execute sets the controls: no recomputation per control
};

}  // namespace vemra
