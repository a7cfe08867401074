#pragma once
// What the UMAP and ISOMAP windows share: the selection they hold with the
// distance matrix of their last computation, the "Scatter plot" tab (the
// row scores in a pannable, zoomable plot beside a panel with
// "Similarity index", the window's own options, "Compute", the display
// check boxes and "Graph settings") and the "Scores" tab (the coordinates
// as a grid). The display check boxes only draw the last result again, and
// wait while a computation runs.

#include <QObject>

#include <functional>

#include <graph/grcontext.h>
#include <kit/backgroundtask.h>
#include <kit/ordinationwindow.h>
#include <numerics/records.h>

#include "rowscoreplot.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace vemra {

class Tbusystate;
class Tdistancecombo;
class Tgrid;
class TpaintBox;
class Tresultarea;

// The results of an ordination as the window shows them, or why there are
// none.
struct Tembeddingscores {
  TarrayDD grid;   // (n + 1) x 3: the values of "Scores", columns 1 and 2
  TarrayD x, y;    // [1..n] the points of the plot
  QString refusal;  // when set, the data were refused with this message
  QStringList warnings;  // what the run went on from, shown before the scores
  TarrayD eigenvalues;   // descending, for a spectral embedding (ISOMAP); empty otherwise
};

class Tembeddingtabs : public QObject {
  Q_OBJECT

 public:
  // Adds the tabs to the window's result area; the bitmap starts at
  // width x height. busy is the window's busy state, made with
  // settingsPanel among its controls (setbusy), on whose background task
  // the computations run.
  Tembeddingtabs(QWidget* window, Tresultarea* results, int width, int height);
  ~Tembeddingtabs() override;
  void setbusy(Tbusystate* busy);

  QWidget* settingsPanel;     // what a computation reads, with "Compute"
  Tdistancecombo* corrCombo;  // "Similarity index"
  QVBoxLayout* options;       // the window's own options go here, above "Compute"
  TpaintBox* scatterBox;
  QPushButton* recomputeButton;  // "Compute"
  Toverlaychecks overlays;  // "95% ellipses" ... "Group legend"
  QPushButton* graphsetButton;
  Tgrid* scoresGrid;
  grcontextP grc;  // made at the first plot

  // The selection held, the distances of the last computation and what it
  // gave.
  TmyarrayP arr;
  TarrayDD dist;
  bool computed = false;
  Tembeddingscores scores;

  // Takes the current selection unless a run is going on or it is refused
  // (at least 2 rows and 2 columns, at most 10000 rows, toomany the
  // window's message for more); the results of the last one are cleared.
  bool takeselection(const QString& toomany);
  // What a window computes from the distances, on the background task: it
  // reads only what it holds and reports through the reporter. It may
  // change the matrix it is given (UMAP squares it); the plot's spanning
  // tree uses it as it leaves it.
  using Tcompute = std::function<Tembeddingscores(TarrayDD& distances, const Tbackgroundtask::Treporter& reporter)>;
  // Builds the distances of the held selection for the chosen index (a
  // failed build ends here after its message, changing nothing), runs
  // compute on them on the background task, then makes them and the scores
  // the window's and shows them; a refusal is shown instead and changes
  // nothing, and so does a stopped run.
  void recompute(Tcompute compute);
  // The row-score plot of the last result with the check boxes' overlays
  // (nothing before the first computation).
  void columnsplot();

 private:
  void replotwhenidle();
  void fillscores();
  void clear();

  QWidget* window_;
  Tbusystate* busy_ = nullptr;
  Tbackgroundtask* task_ = nullptr;
};

}  // namespace vemra
