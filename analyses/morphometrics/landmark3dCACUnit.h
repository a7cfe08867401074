#pragma once
// The common allometric component window for 3D landmarks ("Landmark Common
// Allometric Component"): size in the first column, then x, y, z triples.
// Tabs "Summary" (eigenvalues of the residual shape components, the CAC's
// R², "Log transform sizes", "Recompute"), "Scatter plot", "Scores",
// "Deformations" (the 3D view of the mean shape moved along the CAC or an
// RSC), "Loadings" and "Scree plot". Shape data are always centred on their
// group means before the CAC is found. A refused selection or a failed
// computation leaves the window's selection, results and scene as they
// were; closing is refused while the decomposition runs.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "landmark3dscene.h"
#include "landmarkcac.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vemra {

class Tbusystate;
class Tgrid;
class Tlandmark3dview;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class Tlandmark3dCACForm : public QWidget {
  Q_OBJECT

 public:
  explicit Tlandmark3dCACForm(QWidget* owner = nullptr);
  ~Tlandmark3dCACForm() override;

  // Takes the current selection, computes and shows the window.
  void execute();
  // Computes again from the held selection with the current options.
  void recompute();
  void columnsplot1();
  void columnsplot3();

  Tresultarea* results;
  Tgrid* summaryGrid;
  QLabel* R2Label;
  QCheckBox* logCheck;  // "Log transform sizes"
  QPushButton* recomputeButton;
  TpaintBox* PaintBox1;
  QComboBox *pc1Combo, *pc2Combo;
  QCheckBox *ellipseCheck, *convexCheck, *mstCheck, *labelsCheck, *grouplabelsCheck, *scaleCheck;
  Tgrid* TMSFNCGrid1;  // scores
  Tlandmark3dview* view;
  Tgrid* TMSFNCGrid2;  // loadings
  TpaintBox* PaintBox3;
  QCheckBox* brstickCheck;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP orgarr;
  Tlandmarkcac cac;
  bool computing = false;
  grcontextP grc1, grc3;

 private:
  QWidget* summarypanel();
  QWidget* scatterpage();
  QWidget* screepage();
  // "Graph settings" at the foot of a plot page's controls, for the page's graph.
  void addgraphsettings(QVBoxLayout* controls, const grcontextP& graph);
  // Computes from a record; commits it and the results when that succeeds.
  bool compute(TmyarrayP& record);
  void fillcombos();
  void fillsummary();
  void fillscoretable();
  void filloadtable();
  Tlandmarks3d targets() const;
  QString number(double v, int precision) const;
};

}  // namespace vemra
