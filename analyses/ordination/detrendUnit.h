#pragma once
// The detrended correspondence analysis window ("Detrended correspondence
// analysis"): the selection, its missing cells filled by their column means,
// ordinated by detrendedcorrespondence() (detrend.h) on four axes, detrended
// by segments or, with "Detrending" off, orthogonalised. It shows the four
// eigenvalues, a scatter plot of axes 1 and 2 (or 2 and 3) and the integer
// scores (100 times the score, truncated) of rows and columns on axes 1 to 3.
// "Detrending" and "Segments" recompute at once from the held selection.
//
// A new selection is taken with its results once the analysis has
// succeeded: a refusal or a failed data store leaves the earlier selection
// and results in place, and a window that has shown nothing yet stays hidden.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "detrend.h"
#include "rowcolumnscatter.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TdetrendForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdetrendForm(QWidget* owner = nullptr);
  ~TdetrendForm() override;

  // Takes the current selection, computes and shows the window.
  void execute();

  Tresultarea* results;
  // "Scatter plot"
  TpaintBox* scatterBox;
  QCheckBox* detrendCheck;  // "Detrending"
  QLabel* segmentsLabel;    // "Segments"
  QSpinBox* MKSpin;
  QLabel* e1Label;
  QLabel* e2Label;
  QLabel* e3Label;
  QLabel* e4Label;
  QCheckBox* axisCheck;  // "Axes 2+3"
  Trowcolumnchecks checks;
  Tgrid* rowScoresGrid;     // "Row scores"
  Tgrid* columnScoresGrid;  // "Column scores"

  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection (missing cells filled), its transpose (species by
  // samples) and the results of the last successful run.
  TmyarrayP arr;
  TarrayDD dcarr;
  Tdcaresult result;
  bool computed = false;
  grcontextP grc;

 private:
  QWidget* scatterpage();
  // Analyses the new selection (nullptr: the held one) with the current
  // options on a background task; commits and shows on success.
  void compute(TmyarrayP fresh, TarrayDD freshtable);
  // "Segments" enabled with "Detrending".
  void followdetrending();
  void showlabels();
  void fillgrid();
  void columnsplot();
};

}  // namespace vemra
