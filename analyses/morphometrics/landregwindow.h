#pragma once
// What the 2D and 3D landmark regression windows ("Landmarks linear
// regression") share: every coordinate regressed on the independent variable
// in column 1, with the tabs "Plot" (one coordinate against x with its line),
// "Statistics" (overall R², MSE and the multivariate test) and "Numbers"
// (slopes and intercepts, residuals or predictions). Each window adds its
// "Deformations" tab, the shape predicted at the score box's x beside the
// shape at the middle of the x range. A refused selection or a failed
// computation leaves the window's selection, results and drawings as they
// were; "Zero variance on X" hides the window.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "landmarkregression.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class Tlandregwindow : public QWidget {
  Q_OBJECT

 public:
  ~Tlandregwindow() override;

  // Takes the current selection, regresses and shows the window. Besides
  // the window's checks, a coordinate without a value in a row with a known
  // independent variable is refused (nocommonrowrefusal).
  void execute();
  // The scatter plot of the chosen coordinate and its six values.
  void columnsplot();
  // The table chosen in "Numbers".
  void filltable();

  Tresultarea* results;
  TpaintBox* scatterBox;
  QComboBox* varCombo;  // "Variate"
  QCheckBox* labelsCheck;
  QLabel *slopeLabel, *intLabel, *erraLabel, *errbLabel, *rLabel, *pLabel;
  TmarkupText* stat_HTMLText;
  QComboBox* gridCombo;  // "Slopes and intercepts", "Residuals", "Predictions"
  Tgrid* numbersGrid;
  QLabel* indvarLabel;  // the independent variable's name over the score box
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP orgarr;          // the selection as fetched
  TarrayDD arr;              // its copy with missing cells at their column means
  Tlandmarkregression reg;   // the results
  bool computed = false;
  grcontextP grc;

 protected:
  // localeformat: the result text, the six values and the residual and
  // prediction tables in the general format with the locale's decimal
  // separator (else through myfloat, the document's setting).
  Tlandregwindow(QWidget* owner, bool localeformat);
  // Adds the standard buttons and the busy state under the result area,
  // once the window has added its "Deformations" page.
  void finish(const QString& helppage);
  // The window's checks of a selection: the first failing check's text.
  virtual QString refusal(const Tmyarray& a) const = 0;
  // Shows the new results in the "Deformations" tab.
  virtual void showdeformation() = 0;
  // Sets the score box to the new results' range, step and middle.
  void setscorerange(QDoubleSpinBox* spin) const;

 private:
  QWidget* plotpage();
  QWidget* tablepanel();
  QString number(double v, int precision) const;
  QString localnumber(double v, int precision) const;
  // A regression that ran: its warning, then the selection and the results
  // taken and shown.
  void showregression(TmyarrayP fresh, const TarrayDD& imputed, Tlandmarkregression found);

  bool localeformat_;
  Tbackgroundtask* task;
};

}  // namespace vemra
