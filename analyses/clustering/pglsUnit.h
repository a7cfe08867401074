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
class Tbackgroundtask;
class Tbusystate;
class Tresultarea;
class Tstandardbuttons;

class TpglsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpglsForm(QWidget* owner = nullptr);
  ~TpglsForm() override;

  // Takes the selection and computes on the tree chosen before (tree 1 at
  // first) with lambda 1 and new profiles. A refused selection or an empty
  // collection keeps what the window held; a tree that does not fit the new
  // selection, or a failed fit, leaves the window without results beside its
  // message, the selection kept for the next tree chosen.
  void execute();
  // Refits with the lambda chosen (the profiles of a new tree first), on the
  // background task; nothing while a run goes on. A failure of a refit
  // keeps the results; of new profiles, clears them.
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

  std::shared_ptr<const Tmyarray> arr;
  Tpglsrows rows;
  Tpglsfit fit;
  Tpglsprofiles profiles;
  bool hasfit = false;             // rows and fit belong to the tree and selection
  bool haslambda = false;          // the profiles belong to the tree and selection
  double optimlambda = -1;         // the lambda of "Max likelihood"
  double lambdaused = 1;
  grcontextP grc, grc2;

 private:
  // Makes the fit with its rows and lambda the window's and shows it.
  void showfit(const Tpglsrows& r, const Tpglsfit& f, double lambda);
  void showresults();
  void clearresults();
  void columnsplot();
  void lambdaplot();
  void selectfullpgls();

  Tbackgroundtask* task;
};

}  // namespace vemra
