#pragma once
// The CABFAC window ("CABFAC factor analysis"): a Q-mode factor analysis of
// an abundance table with varimax rotation (cabfac.h) and, when the first
// selected column holds an environmental variable, the quadratic transfer
// function with its fitted values, a reconstruction plot with optional
// cross-validation (cabfaccrossval.h) and the transfer-function file
// (cabfacfile.h) that the reconstruction window reads.
//
// A new selection is taken only once it is accepted and its eigen step has
// succeeded: a refused or failed execute leaves the earlier selection and
// results in place. The eigen step, the rotation and the regression run on
// the window's background task. A failed regression keeps the factor results and leaves
// the fitted values, the reconstruction plot and "Save transfer function"
// empty or disabled until a regression succeeds.
//
// Methods by file: cabfacUnit.cpp (frame, execute, compute, grids, saving)
// and cabfacPlottabs.cpp (the three plot tabs and their drawing).

#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "cabfac.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
struct Tcabfacfit;
struct Tcabfacreconstruction;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TcabfacForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcabfacForm(QWidget* owner = nullptr);
  ~TcabfacForm() override;

  // Takes the current selection, asks whether its first column is the
  // environmental variable, computes and shows the window.
  void execute();
  // The factor analysis from the stored eigen step with the factors of
  // "Varimax factors:", the regression and every result shown.
  void compute();
  // Writes the transfer-function file ("Save transfer function").
  void saveButtonClick();

  Tresultarea* results;
  // "Summary"
  Tgrid* summaryGrid;
  QSpinBox* factorsSpin;  // "Varimax factors:"
  QPushButton* saveButton;
  // "Scatter plot"
  TpaintBox* scatterBox;
  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  Toverlaychecks overlays;
  // "Factors", "Scores"
  Tgrid* factorsGrid;
  Tgrid* scoresGrid;
  // "Score plot"
  TpaintBox* scoresBox;
  QComboBox* compoCombo;
  // "Reconstruction plot"
  TpaintBox* reconstructionBox;
  QComboBox* crossvalCombo;
  Toverlaychecks reconoverlays;  // "95% ellipses" ... "Row labels", "Group labels"
  QLabel* r2Label;
  QLabel* rmsepLabel;
  // "Reconstruction"
  Tgrid* reconGrid;

  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection and model of the last accepted execute.
  std::shared_ptr<const Tmyarray> arr;
  bool hasenv = false;
  TarrayD env;     // [1..M] the environmental variable
  TarrayDD taxa;   // [1..M][1..N] the raw abundances, for the cross-validation
  Tcabfaceigen eig;
  Tcabfacmodel model;  // its factorsn factors are those shown
  bool computed = false;
  grcontextP grc1, grc2, grc3;

 private:
  QWidget* summarypanel();
  QWidget* scatterpage();
  QWidget* scorepage();
  QWidget* reconstructionpage();
  // The regression's box, then the model taken and every result shown.
  void showmodel(Tcabfacfit& fit);
  void fillsummary();
  void fillfactors();
  void fillscores();
  void fillenv();
  void columnsplot1();
  void columnsplot2();
  // The reconstruction plot with the cross-validation of "Cross validation:",
  // computed on a background task.
  void columnsplot3();
  // Empties the reconstruction plot and its labels (no regression).
  void clearreconstruction();
  // The reconstruction of a run that has ended: its plot, r^2 and RMSEP, or
  // its refusal.
  void showreconstruction(const Tcabfacreconstruction& rec);
  grcontext* currentgraph() const;
  QStringList taxonnames() const;
};

}  // namespace vemra
