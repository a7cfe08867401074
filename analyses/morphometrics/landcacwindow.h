#pragma once
// What the 2D and 3D landmark common allometric component windows
// ("Landmark Common Allometric Component") share: size in the first column,
// then the landmark coordinates; tabs "Summary" (eigenvalues of the residual
// shape components, the CAC's R², the options and "Recompute"), the scatter
// of size, CAC and RSC scores, "Scores", the window's "Deformations" tab,
// "Loadings" and "Scree plot". A refused selection or a failed computation
// leaves the window's selection, results and drawings as they were; closing
// is refused while a computation runs, and option changes made meanwhile
// wait until it is over. A window whose shape variables and sizes are
// computed from the selection (elliptic Fourier outlines) overrides refusal
// and cacwork. Each computation runs on the background task.

#include <QStringList>
#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "landmarkcac.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

// How one window differs from the other.
struct Tlandcacsetup {
  QString caption = QStringLiteral("Landmark Common Allometric Component");
  int dims = 2;              // coordinates per landmark
  int reserved = 3;          // numcomp = N - reserved, or M - 1 when M - 1 < N
  bool r2andlog = true;      // "CAC R2:" and "Log transform sizes" on the Summary tab (else ln(size) always)
  QString computecaption = QStringLiteral("Recompute");
  bool groupoption = true;   // "Center group means" on the Summary tab (else always centred)
  QString scattercaption;    // "Scatter" or "Scatter plot"
  bool grouplegend = true;   // "Group legend" on the scatter tab
  bool disabledbiplot = false;  // a disabled "Biplot" box on the scatter tab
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
  QLabel* R2Label = nullptr;          // with r2andlog
  QWidget* optionsPanel;              // what the computation reads, with its button
  QCheckBox* centerCheck = nullptr;  // "Center group means" (2D only)
  QCheckBox* logCheck = nullptr;     // "Log transform sizes" (with r2andlog)
  QPushButton* recomputeButton;
  TpaintBox* scatterBox;
  QComboBox *pc1Combo, *pc2Combo;
  Toverlaychecks overlays;  // "95% ellipses" ... "Group labels", "Group legend" in 2D only
  QCheckBox* scaleCheck;
  Tgrid* scoresGrid;
  Tgrid* loadingsGrid;
  TpaintBox* screeBox;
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
  virtual grcontext* currentgraph() const;
  // The check of a new selection: the refusal's text, or empty.
  virtual QString refusal(const Tmyarray& a) const;
  // The shape variables and sizes a window makes of a record.
  struct Tcacvariables {
    TarrayDD Y;               // [1..M][1..N]
    TarrayD size;             // [1..M]
    int N = 0;
    QStringList failure;      // the texts of a failure's boxes, in order; empty on success
    double ea0 = 0, ec0 = 0;  // elliptic Fourier coefficients: the constant terms of the last outline
  };
  using Tcacwork = std::function<Tcacvariables(const Tmyarray& record)>;
  // The work that makes them on the background task, with the window's
  // options as they are now; it touches nothing of the window (here: size in
  // column 1, the coordinates after it).
  virtual Tcacwork cacwork() const;
  // A successful computation is being shown: the window takes up what its
  // work found for it.
  virtual void commitvariables(const Tcacvariables& /*made*/) {}
  // The sizes on the scatter's "Size" axis (nullptr: the sizes as used).
  virtual const TarrayD* scattersizes() const { return nullptr; }
  // The name of shape variable j in the loading table.
  virtual QString variablename(int j) const;
  // The Summary tab's options (in optionsPanel), where a window inserts its
  // own above the rest.
  QVBoxLayout* summaryoptions = nullptr;
  QWidget* scatterpage_ = nullptr;
  QWidget* screepage_ = nullptr;

 private:
  QWidget* summarypanel();
  QWidget* scatterpage();
  QWidget* screepage();
  // Computes from a record on the background task; commits it and the
  // results when that succeeds, and a fresh record then shows the window.
  void compute(TmyarrayP record, bool fresh);
  void showresults();
  void fillcombos();
  void fillsummary();
  void filloadtable();
  QString number(double v, int precision) const;

  Tlandcacsetup setup_;
  Tbackgroundtask* task = nullptr;
};

}  // namespace vemra
