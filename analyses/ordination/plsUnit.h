#pragma once
// The "Two-block Partial Least Squares" window: asks how many of the selected
// columns form the first block, relates the two blocks by two-block partial
// least squares and shows the singular values with their permutation p
// ("Summary"), the samples' scores ("Scatter plot", "Scores") and the
// loadings ("Loadings plot", "Loadings"). "Recompute" runs again with the
// "Matrix" and "Permutation N:" chosen. The analysis runs on a background
// task; a refused, failed or stopped run keeps what the window showed.

#include <QWidget>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "pls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TplsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TplsForm(QWidget* owner = nullptr);
  ~TplsForm() override;

  void execute();
  // The analysis of the held selection with the options as they stand
  // ("Recompute").
  void compute();

  Tresultarea* results;
  Tgrid* summaryGrid;
  QComboBox* matrixCombo;     // "Matrix"
  QSpinBox* permNumber;       // "Permutation N:"
  QPushButton* recomputeButton;
  QLabel* sqcovarLabel;       // beside "Squared covar %:"
  TpaintBox* scatterBox;
  QComboBox* xaxisCombo;
  QComboBox* yaxisCombo;
  QComboBox* xblockCombo;
  QComboBox* yblockCombo;
  Toverlaychecks overlays;  // "95% ellipses" ... "Row labels", "Group legend"
  QCheckBox* biplotCheck;
  Tgrid* scoresGrid;          // "Scores"
  TpaintBox* loadingsBox;
  QRadioButton* block1Radio;
  QRadioButton* block2Radio;
  QComboBox* axisCombo;       // "Axis:"
  Tgrid* loadingsGrid;        // "Loadings"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  grcontextP grc, grc2;

  TmyarrayP arrorg;
  std::int32_t p1 = 0;
  Tplsresult result;
  bool computed = false;

 private:
  // The analysis on a background task of a new selection of `first`
  // block-1 columns (nullptr: the held one, first its block size); a
  // refused, failed or stopped run leaves the selection and results as they
  // were.
  void run(TmyarrayP fresh, std::int32_t first);
  void fillsummary();
  void fillscores();
  void filloadings();
  void columnsplot();
  void columnsplot2();
  void setaxes(std::int32_t n);
};

}  // namespace vemra
