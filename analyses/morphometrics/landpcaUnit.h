#pragma once
// The 2D landmark PCA window ("Landmarks PCA", relative warps): runs
// shapepca() on aligned 2D landmarks (x1 y1 x2 y2 ... per row) and shows the
// eigenvalue summary with the options, the scatter of the scores (pan and
// zoom with the mouse), the scores, the deformation of the mean shape along
// a component, the loadings and the scree plot.
//
// A refused selection or a failed run keeps the selection and every result
// of the previous run. A new window whose first run stops at "No values for
// variable ..." is shown all the same, with its results marked invalid: its
// plots and tables stay empty until a run succeeds.
//
// Methods over two files: landpcaUnit.cpp (frame, execute, recompute,
// tables) and landpcaPlottabs.cpp (the scatter and scree tabs).

#include <QWidget>

#include <analyses/ordination/ordinationwindow.h>
#include <graph/grcontext.h>
#include <numerics/records.h>

#include "shapepca.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbusystate;
class Tdeformationtab;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TlandpcaForm : public QWidget {
  Q_OBJECT

 public:
  explicit TlandpcaForm(QWidget* owner = nullptr);
  ~TlandpcaForm() override;

  // Takes the current selection, computes and shows the window. While the
  // bootstrap runs it only brings the window to the front.
  void execute();
  // "Recompute": the held selection with the current options.
  void recompute();

  Tresultarea* results;
  // "Summary"
  Tgrid* summaryGrid;
  QComboBox* groupsCombo;   // "Disregard", "Within-group", "Between-group"
  QComboBox* missingCombo;  // "Mean value imputation", "Iterative imputation", "Pairwise deletion"
  QSpinBox* bootNumber;     // "Bootstrap N:", 0..100000
  QPushButton* recomputeButton;
  // "Scatter plot"
  TpaintBox* PaintBox1;
  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  Toverlaychecks overlays;  // the boxes below up to "Group legend"
  QCheckBox* ellipseCheck;
  QCheckBox* convexCheck;
  QCheckBox* mstCheck;
  QCheckBox* labelsCheck;
  QCheckBox* grouplabelsCheck;
  QCheckBox* grouplegendCheck;
  QCheckBox* biplotCheck;
  QCheckBox* scaleCheck;  // "Eigenvalue scale": the scatter and the score table
  // "Scores", "Loadings"
  Tgrid* TMSFNCGrid1;
  Tgrid* TMSFNCGrid2;
  // "Deformations"
  Tdeformationtab* deformations;
  // "Scree plot"
  TpaintBox* PaintBox3;
  QCheckBox* brstickCheck;

  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP orgarr;          // the selection of the results shown
  Tshapepcaresult result;
  bool valid = false;        // the results come from a successful run
  std::int32_t err = 0;      // 0: the last run succeeded
  grcontextP grc1, grc3;     // scatter and scree, made at their first drawing

  grcontext* currentgraph() const;

 private:
  // Computes on a new record (nullptr: the held one); commits the record and
  // the results on success. False after a failure.
  bool run(TmyarrayP fresharray);
  Tshapepcaoptions options() const;
  void showresults();
  QWidget* summarypanel();
  void fillscoretable();

  // landpcaPlottabs.cpp
  QWidget* scatterpage();
  QWidget* screepage();
  void columnsplot1();
  void columnsplot3();
};

}  // namespace vemra
