#pragma once
// The 3D landmark regression window ("Landmarks linear regression"): every
// coordinate of 3D landmark configurations (x, y, z triples after the
// independent variable in column 1) regressed on the independent variable,
// with the tabs "Plot" (one coordinate against x with its line), "Statistics"
// (overall R², MSE and the multivariate test), "Numbers" (slopes and
// intercepts, residuals or predictions) and "Deformations" (the 3D view of
// the shape predicted at the score box's x beside the mean shape). A refused
// selection or a failed computation leaves the window's selection, results
// and scene as they were.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "landmark3dscene.h"
#include "landmarkregression.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class Tbusystate;
class Tgrid;
class Tlandmark3dview;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class Tlandlinreg3dForm : public QWidget {
  Q_OBJECT

 public:
  explicit Tlandlinreg3dForm(QWidget* owner = nullptr);
  ~Tlandlinreg3dForm() override;

  // Takes the current selection, regresses and shows the window.
  void execute();
  // The scatter plot of the chosen coordinate and its six values.
  void columnsplot();
  // The table chosen in "Numbers".
  void filltable();

  Tresultarea* results;
  TpaintBox* PaintBox1;
  QComboBox* varCombo;  // "Variate"
  QCheckBox* labelsCheck;
  QLabel *slopeLabel, *intLabel, *erraLabel, *errbLabel, *rLabel, *pLabel;
  TmarkupText* stat_HTMLText;
  QComboBox* gridCombo;  // "Slopes and intercepts", "Residuals", "Predictions"
  Tgrid* TMSFNCGrid1;
  Tlandmark3dview* view;
  QLabel* indvarLabel;  // the independent variable's name over the score box
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP orgarr;          // the selection as fetched
  TarrayDD arr;              // its copy with missing cells at their column means
  Tlandmarkregression reg;   // the results
  bool computed = false;
  grcontextP grc;

 private:
  QWidget* plotpage();
  QWidget* tablepanel();
  // The landmarks predicted at the score box's x.
  Tlandmarks3d predictedlandmarks() const;
  int landmarkcount() const { return (reg.N - 1) / 3; }
  QString number(double v, int precision) const;
  void showdeformation();
};

}  // namespace vemra
