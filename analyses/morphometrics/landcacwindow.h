#pragma once
// What the 2D and 3D landmark common allometric component windows
// ("Landmark Common Allometric Component") share: size in the first column,
// then the landmark coordinates; tabs "Summary" (eigenvalues of the residual
// shape components, the CAC's R², the options and "Recompute"), the scatter
// of size, CAC and RSC scores, "Scores", the window's "Deformations" tab,
// "Loadings" and "Scree plot". A refused selection or a failed computation
// leaves the window's selection, results and drawings as they were; closing
// is refused while the decomposition runs, and option changes made meanwhile
// wait until it is over.

#include <QWidget>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "landmarkcac.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vemra {

class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

// How one window differs from the other.
struct Tlandcacsetup {
  int dims = 2;              // coordinates per landmark
  bool groupoption = true;   // "Center group means" on the Summary tab (else always centred)
  QString scattercaption;    // "Scatter" or "Scatter plot"
  bool grouplegend = true;   // "Group legend" on the scatter tab
  bool scattercallback = true;  // the scatter graph rebuilds itself for the graph preferences
  bool indicator = true;     // the busy indicator shows
};

class Tlandcacwindow : public QWidget {
  Q_OBJECT

 public:
  ~Tlandcacwindow() override;

  // Takes the current selection, computes and shows the window.
  void execute();
  // Computes again from the held selection with the current options.
  void recompute();
  void columnsplot1();
  void columnsplot3();

  Tresultarea* results;
  Tgrid* summaryGrid;
  QLabel* R2Label;
  QCheckBox* centerCheck = nullptr;  // "Center group means" (2D only)
  QCheckBox* logCheck;               // "Log transform sizes"
  QPushButton* recomputeButton;
  TpaintBox* PaintBox1;
  QComboBox *pc1Combo, *pc2Combo;
  QCheckBox *ellipseCheck, *convexCheck, *mstCheck, *labelsCheck, *grouplabelsCheck, *scaleCheck;
  QCheckBox* grouplegendCheck = nullptr;  // "Group legend" (2D only)
  Tgrid* TMSFNCGrid1;  // scores
  Tgrid* TMSFNCGrid2;  // loadings
  TpaintBox* PaintBox3;
  QCheckBox* brstickCheck;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP orgarr;
  Tlandmarkcac cac;
  grcontextP grc1, grc3;

 protected:
  // Builds the Summary, scatter and Scores tabs; the window then adds its
  // "Deformations" page and calls finish.
  Tlandcacwindow(QWidget* owner, const Tlandcacsetup& setup);
  // Adds the Loadings and Scree plot tabs, the buttons and the busy state.
  void finish(const QString& helppage);
  // The component list of the "Deformations" tab, filled with the axis lists.
  virtual QComboBox* componentcombo() const = 0;
  // Shows the new results in the "Deformations" tab.
  virtual void showdeformation() = 0;
  // The shape variables of the mean shape moved by s along component item
  // (0 the CAC, never scaled; k RSC k, scaled by sqrt(d_k) when `scaled`).
  TarrayD movedshape(int item, bool scaled, double s) const;
  // The plot in front for "Graph settings" (the window's own pages: nullptr).
  virtual grcontext* graphinfront() const;
  QWidget* scatterpage_ = nullptr;
  QWidget* screepage_ = nullptr;

 private:
  QWidget* summarypanel();
  QWidget* scatterpage();
  QWidget* screepage();
  QString refusal(const Tmyarray& a) const;
  // Computes from a record; commits it and the results when that succeeds.
  bool compute(TmyarrayP& record);
  void fillcombos();
  void fillsummary();
  void fillscoretable();
  void filloadtable();
  QString number(double v, int precision) const;

  Tlandcacsetup setup_;
};

}  // namespace vemra
