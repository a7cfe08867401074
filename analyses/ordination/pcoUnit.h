#pragma once
// The principal coordinates window ("Principal coordinates analysis"): the
// distances between the rows of the selection by one of the 25 items of the
// distance list, raised to an exponent and ordinated by principalcoordinates()
// (pco.h). It shows the eigenvalues with their percentages, a scatter plot
// of two coordinates with the group overlays and the coordinates of the rows.
//
// A new selection, its distances and eigenvectors and the axis lists are
// taken together once a run has succeeded: a failed distance or an
// all-zero analysis leaves the earlier selection and results in place.

#include <QWidget>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "pco.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TpcoForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpcoForm(QWidget* owner = nullptr);
  ~TpcoForm() override;

  // Takes the current selection, shows the window and computes.
  void execute();
  // Computes again on the held selection with the current options ("Recompute").
  void recompute();

  Tresultarea* results;
  // "Summary"
  Tgrid* summaryGrid;
  Tdistancecombo* corrCombo;   // "Similarity index"
  QComboBox* exponentCombo;    // "Transformation exponent"
  QPushButton* recomputeButton;
  // "Scatter plot"
  TpaintBox* scatterBox;
  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  Toverlaychecks overlays;  // "95% ellipses" ... "Group legend"
  QCheckBox* scaleCheck;
  // "Scores"
  Tgrid* scoresGrid;

  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection and the results of the last successful run.
  TmyarrayP arr;
  Tpcoresult result;
  grcontextP grc;

 private:
  // Computes on a new record (nullptr: the held one) on a background task;
  // commits and shows on success.
  void run(TmyarrayP fresh);
  QWidget* summarypanel();
  QWidget* scatterpage();
  void fillsummary();
  void columnsplot();
  void fillscores();
};

}  // namespace vemra
