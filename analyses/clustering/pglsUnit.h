#pragma once
// The phylogenetic GLS window ("Phylogenetic GLS"): the line y = intercept +
// slope x fitted by generalised least squares along a tree of the tree
// collection with Pagel's lambda 0, 1 or its maximum-likelihood value, and
// the log-likelihood profiles of lambda (pgls.h).

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "pgls.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class TmarkupText;
class TpaintBox;
class Tbusystate;
class Tresultarea;
class Tstandardbuttons;

class TpglsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpglsForm(QWidget* owner = nullptr);
  ~TpglsForm() override;

  // Takes the selection and computes on tree 1 with lambda 1 and new
  // profiles; a refusal or failure keeps what the window held.
  void execute();
  // Refits with the lambda chosen (the profiles of a new tree first).
  void compute();

  QSpinBox* treeSpin;              // "Tree no.:"
  QRadioButton* lambdazeroRadio;   // "0 (=OLS)"
  QRadioButton* lambdaoneRadio;    // "1 (full PGLS)"
  QRadioButton* lambdaoptimRadio;  // "Max likelihood"
  QCheckBox* labelsCheck;          // "Labels"
  QLabel* slopeLabel;
  QLabel* intLabel;
  QCheckBox* xCheck;
  QCheckBox* yCheck;
  QCheckBox* bothCheck;
  QCheckBox* residCheck;
  QPushButton* graphsetButton;
  QPushButton* graphsetButton2;
  TmarkupText* stat_HTMLText;
  TpaintBox* scatterBox;
  TpaintBox* lambdaBox;
  Tresultarea* results;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;
  Tpglsrows rows;
  Tpglsfit fit;
  Tpglsprofiles profiles;
  bool haslambda = false;          // the profiles belong to the tree and selection
  double optimlambda = -1;         // the lambda of "Max likelihood"
  double lambdaused = 1;
  grcontextP grc, grc2;

 private:
  bool computeon(TmyarrayP& selection, bool newprofiles);
  void showresults();
  void columnsplot();
  void lambdaplot();
  void selectfullpgls();
};

}  // namespace vemra
