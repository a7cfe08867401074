#pragma once
// The eigenshape window ("Eigenshapes"): resamples the selected outlines,
// analyses their turning angles (eigenshapes.h, shapepca.h) and shows the
// eigenvalue summary with the options, the scatter of the scores, the
// scores, the outline rebuilt along one eigenshape and the scree plot.
//
// A refused selection or a failed computation keeps the selection and every
// result of the previous one. A new window is shown after its first
// computation even when that failed, with its results marked invalid: its
// plots and tables stay empty until a computation succeeds.

#include <QWidget>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "shapepca.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TeigenshapesForm : public QWidget {
  Q_OBJECT

 public:
  explicit TeigenshapesForm(QWidget* owner = nullptr);
  ~TeigenshapesForm() override;

  void execute();
  // "Compute": the held selection with the current options.
  void recompute();

  Tresultarea* results;
  // "Summary"
  Tgrid* summaryGrid;
  QWidget* optionsPanel;    // what the computation reads, with "Compute"
  QCheckBox* closedCheck;   // "Closed outline"
  QComboBox* groupsCombo;   // "Disregard", "Within-group", "Between-group"
  QLabel* pointNLabel;      // under "Interpolated points:"
  QPushButton* recomputeButton;
  // "Scatter plot"
  TpaintBox* scatterBox;
  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  Toverlaychecks overlays;  // "95% ellipses" ... "Row labels"
  QCheckBox* scaleCheck;
  // "Scores"
  Tgrid* scoresGrid;
  // "Deformations"
  TpaintBox* deformationBox;
  QComboBox* shapeCombo;      // "Component:", at most 10 items
  QDoubleSpinBox* scoreSpin;  // "Score", -10..10, 0.1
  QCheckBox* eigenvalCheck;
  // "Scree plot"
  TpaintBox* screeBox;
  QCheckBox* brstickCheck;

  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;            // the selection of the results shown
  TmyarrayP angles;         // its turning angles
  Tshapepcaresult result;
  std::int32_t f = 0;       // resampled points
  bool valid = false;       // the results come from a successful computation
  std::int32_t err = 0;
  grcontextP grc1, grc2, grc3;

  grcontext* currentgraph() const;

 private:
  // What a run computes: the turning angles of the outlines (points per
  // outline), and their PCA.
  struct Teigenshaperun {
    TmyarrayP angles;
    std::int32_t points = 0;
    Tshapepcaresult found;
  };
  // Computes on a new selection (nullptr: the held one) on the background
  // task; a new selection shows the window once taken.
  void run(TmyarrayP fresharray);
  // Takes the selection and the results of a successful run, or a new
  // window's selection after a failure (true); else keeps everything (false).
  bool takerun(TmyarrayP fresharray, Teigenshaperun& run);
  QWidget* summarypanel();
  QWidget* scatterpage();
  QWidget* deformationpage();
  QWidget* screepage();
  void showresults();
  void fillscoretable();
  void columnsplot1();
  void columnsplot2();
  void columnsplot3();

  Tbackgroundtask* task;
};

}  // namespace vemra
