#pragma once
// The window "Box-Cox transformation" (Transform > "Box-Cox"): finds the
// lambda of the Box-Cox transformation that makes the selected values most
// nearly normal, by the log-likelihood or the Shapiro-Wilk criterion
// (boxcox.h), plots the criterion against lambda with a marker at the lambda
// in use, and on "Transform" rewrites every known value of the selected
// columns in the sheet the selection came from, as one undo step, and
// closes. The number box sets the lambda used by "Transform".

#include <QWidget>

#include <numerics/records.h>
#include <graph/grcontext.h>

#include "boxcox.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vemra {

class TpaintBox;
class Tpersona;
class Tstandardbuttons;

class TboxcoxForm : public QWidget {
  Q_OBJECT

 public:
  explicit TboxcoxForm(QWidget* owner = nullptr);
  ~TboxcoxForm() override;

  // Takes the selection, optimises, plots and shows the window. A refused
  // selection leaves a window already showing as it was.
  void execute();
  // Rebuilds and renders the criterion plot (also the graph's rebuild
  // routine).
  void columnsplot();
  // Writes the transformed values and closes.
  void computeButtonClick();
  // A lambda entered by the user: the criterion there, the plot unchanged.
  void lambdaEditChange();

  QWidget* printArea;  // the paint box and the panel at its right: what "Print" prints
  TpaintBox* criterionBox;
  QRadioButton* likelihoodRadio;  // "Likelihood"
  QRadioButton* shapiroRadio;     // "Shapiro-Wilk"
  QDoubleSpinBox* lambdaEdit;
  QLabel* criterionLabel;  // the criterion's name
  QLabel* loglikeLabel;  // the criterion's value
  QPushButton* computeButton;  // "Transform"
  Tpersona* persona;
  QPushButton* graphsetButton;  // "Graph settings"
  Tstandardbuttons* buttons;

  double lambdaval = 0;
  double maxll = 0;
  int sheet = 1;
  TcolumnsP columns;
  Tboxcoxsample sample;
  Tboxcoxcurve curve;
  grcontextP grc;

 private:
  Tboxcoxcriterion criterion() const;
  QString criterionname() const;
  // A criterion chosen: optimise again and replot.
  void criterionChange(bool checked);
  // Optimises on the sample with the chosen criterion and shows the optimum.
  void optimize();
  void showcriterion(double value);
};

}  // namespace vemra
