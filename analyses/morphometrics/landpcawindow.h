#pragma once
// What the 2D and 3D landmark PCA windows (relative warps) share: shapepca()
// on aligned landmarks, one specimen per row, shown on six tabs: the
// eigenvalue summary with the options, the scatter of the scores, the
// scores, the deformation of the mean shape along a component (each window
// its own), the loadings and the scree plot.
//
// A refused selection or a failed run keeps the selection and every result
// of the previous run. A new window whose first run stops at "No values for
// variable ..." is shown all the same, with its results marked invalid: its
// plots and tables stay empty until a run succeeds.
//
// A window derives from Tlandpcawindow, builds its deformation page and
// hands it to adddeformations, and redraws that page in newdeformations. A
// window whose shape variables are computed from the selection (elliptic
// Fourier coefficients) gives the work that computes them in shapework.
// Each run computes on the background task.
// Methods over two files: landpcawindow.cpp (frame, execute, recompute,
// tables) and landpcaPlottabs.cpp (the scatter and scree tabs).

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <kit/ordinationwindow.h>
#include <kit/preparedgrid.h>
#include <numerics/records.h>

#include "shapepca.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

// What differs in the shared part of the windows.
struct Tlandpcatraits {
  QString caption;   // the window's caption
  QString helppage;  // the page of "Help"
  // The window's size check of a selection: the refusal's text, or empty.
  // A selection it passes is then refused above 10,000 columns.
  std::function<QString(const Tmyarray&)> refusal;
  int bootmaximum = 100000;    // the largest "Bootstrap N:"
  bool scatterpanzoom = true;  // the mouse pans and zooms the scatter plot
  bool plotcallbacks = false;  // the scatter and scree graphs rebuild through their plotcallback
  bool opensonscatter = true;  // the window opens on "Scatter plot", else on "Summary"
  bool missingoption = true;   // "Missing values" on the Summary tab
  QString computecaption = QStringLiteral("Recompute");
  bool biplot = true;          // "Biplot" enabled
  std::int32_t bootprogressevery = 500;  // the bootstrap reports its progress every this many replicates
  // A new window is shown after any failed first run (else only after "No
  // values for variable ..."), with its selection but no results.
  bool showsafterfailure = false;
  std::int32_t deformationitems = 2147483647;  // most items of the deformation page's component list
};

class Tlandpcawindow : public QWidget {
  Q_OBJECT

 public:
  ~Tlandpcawindow() override;

  // Takes the current selection, computes and shows the window. While the
  // bootstrap runs it only brings the window to the front.
  void execute();
  // "Recompute": the held selection with the current options.
  void recompute();

  Tresultarea* results;
  // "Summary"
  Tgrid* summaryGrid;
  QWidget* optionsPanel;    // the options beside it, each read by the computation, with its button
  QComboBox* groupsCombo;   // "Disregard", "Within-group", "Between-group"
  QComboBox* missingCombo;  // "Mean value imputation", "Iterative imputation", "Pairwise deletion"
  QSpinBox* bootNumber;     // "Bootstrap N:", 0..bootmaximum
  QPushButton* recomputeButton;
  // "Scatter plot"
  TpaintBox* scatterBox;
  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  Toverlaychecks overlays;  // "95% ellipses" ... "Group legend"
  QCheckBox* biplotCheck;
  QCheckBox* scaleCheck;  // "Eigenvalue scale": the scatter and the score table
  // "Scores", "Loadings"
  Tgrid* scoresGrid;
  Tgrid* loadingsGrid;
  // "Scree plot"
  TpaintBox* screeBox;
  QCheckBox* brstickCheck;

  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP orgarr;          // the selection of the results shown
  TmyarrayP variables;       // their shape variables where shapevariables made them
  Tshapepcaresult result;
  bool valid = false;        // the results come from a successful run
  bool computing = false;    // a run is refilling the lists: their handlers do nothing
  std::int32_t err = 0;      // 0: the last run succeeded
  grcontextP grc1, grc3;     // scatter and scree, made at their first drawing

  grcontext* currentgraph() const;
  // The record analysed: the shape variables, or the selection itself.
  const Tmyarray& shapedata() const { return variables ? *variables : *orgarr; }

 protected:
  // Builds the frame up to the "Scores" tab; the window then calls
  // adddeformations.
  Tlandpcawindow(QWidget* owner, const Tlandpcatraits& traits);
  // Adds the window's "Deformations" page (Copy takes `picture`), the tabs
  // after it and the buttons.
  void adddeformations(QWidget* page, std::function<QImage()> picture);

  // The deformation page's "Component" list, filled by each run.
  virtual QComboBox* componentcombo() const = 0;
  // A successful run: show the new result on the deformation page.
  virtual void newdeformations() = 0;
  // The graph of the deformation page for "Graph settings", if it has one.
  virtual grcontext* deformationgraph() const { return nullptr; }
  // The shape variables a window makes of a selection.
  struct Tshapevariables {
    TmyarrayP variables;     // null: the selection's own columns
    QStringList failure;     // the texts of a failure's boxes, in order; empty on success
    double ea0 = 0, ec0 = 0;  // elliptic Fourier coefficients: the constant terms of the last outline
  };
  // Makes them on the background task, calling check (the stop point) now
  // and then; it touches nothing of the window.
  using Tshapework = std::function<Tshapevariables(const Tmyarray& selection, const std::function<void()>& check)>;
  // The work, with the window's options as they are now; empty (the
  // default): the selection's own columns are analysed.
  virtual Tshapework shapework() const;
  // Variables made without failure, before the PCA's boxes and results.
  virtual void takevariables(const Tshapevariables& made);

  // The Summary tab's options, where a window inserts its own above the rest.
  QVBoxLayout* summaryoptions = nullptr;

 private:
  // The tables of scores and loadings made on a run's task.
  struct Tlandpcatables {
    bool eigenvaluescale = false;  // the scores' scaling
    Tpreparedgrid scores, loadings;
  };
  // What a run computes: the shape variables, then the PCA and its tables.
  struct Tlandpcarun {
    Tshapevariables variables;
    Tshapepcaresult found;
    Tlandpcatables tables;
  };
  // Computes on a new record (nullptr: the held one) on the background task;
  // a new record shows the window once taken.
  void run(TmyarrayP fresharray);
  // The boxes of a run; commits the record and the results on success (true)
  // or hands a failure to failedrun.
  bool takerun(TmyarrayP fresharray, Tlandpcarun& run);
  // A failed run: a new window that is to be shown all the same takes the
  // selection without results (true); otherwise nothing changes (false).
  bool failedrun(TmyarrayP fresharray, bool novalues);
  void enableoptions();
  Tshapepcaoptions options() const;
  void showresults(Tlandpcatables& tables);
  QWidget* summarypanel();
  void fillscoretable();

  // landpcaPlottabs.cpp
  std::function<void()> rebuilder(std::function<void()> redraw) const;
  QWidget* scatterpage();
  QWidget* screepage();
  void columnsplot1();
  void columnsplot3();

  Tlandpcatraits traits_;
  QWidget* deformationpage_ = nullptr;
  Tbackgroundtask* task = nullptr;
};

}  // namespace vemra
