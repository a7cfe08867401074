#pragma once
// The hierarchical clustering window ("Hierarchical clustering"): clusters the
// selected rows (two-way mode: also the columns) by UPGMA, single or complete
// linkage or Ward's method (hcluster.h), with an optional column bootstrap
// (hclusterboot.h), and shows the dendrogram in a scroll box (dendrogramplot.h,
// treeview.h). The trees are computed (hclusterrun.h) and drawn
// (clusterdrawing.h) on the window's background task. "Save Nexus" and "Save
// matrix" write dendrogramexport.h's texts.

#include <QWidget>

#include <memory>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "clusterdrawing.h"
#include "dendrogramplot.h"
#include "hcluster.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tstandardbuttons;
class Ttreeview;

class TclusterForm : public QWidget {
  Q_OBJECT

 public:
  explicit TclusterForm(QWidget* owner = nullptr);
  ~TclusterForm() override;

  // Takes the selection and computes; a refused selection keeps what the
  // window held.
  void execute();
  // The computation with the current options ("Compute"); a refused, failed
  // or stopped one keeps the earlier tree and drawing.
  void dendroplot();

  QComboBox* algoCombo;         // "Algorithm"
  Tdistancecombo* corrCombo;    // "Similarity index"
  QCheckBox* twowayCheck;       // "Two-way"
  QRadioButton* noneRadio;
  QRadioButton* stratRadio;
  QRadioButton* groupRadio;
  QCheckBox* collapseCheck;     // "Collapse to groups"
  QSpinBox* bootNumber;         // "Boot N:"
  QPushButton* recomputeButton; // "Compute"
  QCheckBox* flipCheck;         // "Rotate dendrogram"
  QPushButton* plusButton;
  QPushButton* minusButton;
  QLabel* cophLabel1;
  QLabel* cophLabel2;
  QPushButton* saveButton;      // "Save Nexus"
  QPushButton* savematButton;   // "Save matrix"
  QPushButton* graphsetButton;  // "Graph settings"
  Ttreeview* dendrogramView;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> data;  // the selection of the trees shown
  std::int32_t M = 0, N = 0;
  Tclustertree root, root2;     // row tree; column tree in two-way mode
  bool twoway = false;          // the trees shown are of a two-way computation
  std::int32_t bootn = 0;       // replicates completed in the last computation
  bool bigdata = false;
  double leaflevel = 0;
  std::vector<std::int32_t> qpermut, rpermut;
  double maxqlabelwidth = 0, maxrlabelwidth = 0;  // two-way label widths in pixels
  grcontextP grc;
  Tcompressedfont compressedfont;

 private:
  // Checks the options on the selection and computes the trees and their
  // drawing on the background task; the hand-back makes the selection, the
  // trees and the drawing the window's. A new selection's window that
  // computes nothing closes.
  void compute(std::shared_ptr<const Tmyarray> selection);
  // The trees shown drawn again on the background task (the view's size,
  // rotation or collapse changed), once for the requests made during a run.
  void requestredraw();
  void redraw();
  // A drawing of rows x columns (two-way or not, compressed or not) with
  // the display options of the controls; its leaf level and bootstrap count
  // are the run's to set.
  Tclusterdrawing newdrawing(std::int32_t rows, std::int32_t columns, bool istwoway, bool isbig);
  void showdrawing(Tclusterdrawing& d);
  // The index's state once a run has ended and the requests made meanwhile
  // have run (the end of a run enables every control it disabled).
  void resetcorrafterrun();
  void setcorrenabled();
  void makegraph();
  void saveButtonClick();
  void savematButtonClick();
  Tclusterconstraint constraint() const;

  bool redrawasked = false;
};

}  // namespace vemra
