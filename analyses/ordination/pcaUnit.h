#pragma once
// The principal components window ("Principal components analysis"): runs
// principalcomponents() (and the bootstrap) on the selection and shows the
// eigenvalue summary, the scatter plot of the scores, the scores, the
// loadings plot and table, the scree plot, the sphericity tests and the 3D
// scatter of the first three components (pca3dtab.h).
//
// A refused selection leaves the window as it was. A run that the
// computation or the bootstrap refuses holds the new selection and the
// options as the user set them and shows no results (those before were of
// other data or options), so that "Recompute" after a change of options
// computes that selection. A stopped run leaves the selection, the results
// and the options of the run before in place.
//
// The window's methods are spread over three files by responsibility:
// pcaUnit.cpp (frame, execute, recompute, standard buttons), pcaTables.cpp
// (the Summary, Scores and Loadings grids and the Sphericity text) and
// pcaPlottabs.cpp (the plot tabs and their drawing).

#include <QWidget>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <kit/preparedgrid.h>
#include <numerics/records.h>

#include "pca.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tpca3dtab;
class Tgrid;
class TmarkupText;
class TpaintBox;
class Tpersona;
class Tresultarea;
class Tstandardbuttons;

// The score and loading tables of a run, filled on the run with the display
// options of its start: a table of thousands of rows and hundreds of
// components is formatted there, not on the interface thread.
struct Tpcatables {
  Tpreparedgrid scores, loadings;
  bool eigenvaluescale = false, correlations = false;
};

class TpcaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpcaForm(QWidget* owner = nullptr);
  ~TpcaForm() override;

  // Takes the current selection, computes and shows the window.
  void execute();
  // Runs the whole analysis again on the held selection with the current
  // options ("Recompute").
  void recompute();

  Tresultarea* results;
  // "Summary"
  Tgrid* summaryGrid;
  QWidget* optionsPanel;    // the options below, each read by the computation, with "Recompute"
  QComboBox* matrixCombo;   // "Variance-covariance", "Correlation"
  QComboBox* groupsCombo;   // "Disregard", "Within-group", "Between-group"
  QComboBox* missingCombo;  // "Mean value imputation", "Iterative imputation"
  QSpinBox* envirNumber;    // "Suppl. vars:"
  QSpinBox* bootNumber;     // "Bootstrap N:"
  QPushButton* recomputeButton;
  // "Scatter plot"
  TpaintBox* scatterBox;
  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  Toverlaychecks overlays;  // "95% ellipses" ... "Group legend"
  QCheckBox* biplotCheck;
  QCheckBox* triplotCheck;
  QCheckBox* eigscaleCheck;
  // "Scores", "Loadings"
  Tgrid* scoresGrid;
  Tgrid* loadingsGrid;
  // "Loadings plot"
  TpaintBox* loadingsBox;
  QRadioButton* coefRadio;  // "Coefficients"
  QRadioButton* corrRadio;  // "Correlations"
  QComboBox* compoCombo;
  // "Scree plot"
  TpaintBox* screeBox;
  QCheckBox* brokenCheck;
  QCheckBox* kaiserCheck;
  QCheckBox* logCheck;
  Tpersona* persona;  // the persona picture and its note
  // "Sphericity"
  TmarkupText* sphericityHTMLText;
  // "3D scatter"
  Tpca3dtab* scatter3d;

  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection, the results and the options of the last successful run.
  TmyarrayP orgarr;
  Tpcaresult result;
  Tpcaoptions shownoptions;

  grcontextP grc1, grc2, grc3;  // scatter, loadings and scree plots, made at their first drawing

  // The graph of the plot tab in front, or nullptr.
  grcontext* currentgraph() const;

 private:
  // Computes with the current options on a new record (nullptr: the held
  // one) on the background task and, on success, makes the record and the
  // results the window's and shows them (see above for a refused or stopped
  // run); the window shows from the start of the run.
  void run(TmyarrayP fresharray);
  // A refused run: holds the record, clears the results, shows the window.
  void refuse(TmyarrayP fresharray);
  // A run that ended: the record, the results and their options become the
  // window's, shown with the window, the score and loading tables as the run
  // prepared them.
  void take(TmyarrayP fresharray, Tpcaresult fresh, const Tpcaoptions& o, Tpcatables& tables);
  // Makes a new record (when given) the window's selection.
  void holdselection(TmyarrayP fresharray);
  // Empties the grids, the plots and the 3D scene; the Sphericity tab says
  // the tests failed.
  void clearresults();
  Tpcaoptions options() const;
  // Sets the option controls to o.
  void showoptions(const Tpcaoptions& o);
  void showresults(Tpcatables& tables);

  // pcaTables.cpp
  QWidget* summarypanel();
  void fillsummary();
  void fillscoretable();
  void filloadtable();
  // What fillscoretable and filloadtable write, into any grid: on the run,
  // where a large table is prepared, and at a change of the display options.
  static void fillscores(Tgrid& g, const Tpcaresult& r, const QStringList& rownames, bool eigenvaluescale);
  static void fillloadings(Tgrid& g, const Tpcaresult& r, const QStringList& colnames, bool correlations);
  void sphericitytests();

  // pcaPlottabs.cpp
  QWidget* scatterpage();
  QWidget* loadingspage();
  QWidget* screepage();
  void columnsplot3d();
  void fillcomponentlists();
  void columnsplot1();
  void columnsplot2(bool filltable);
  void columnsplot3();
};

}  // namespace vemra
