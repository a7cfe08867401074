#pragma once
// The hierarchical clustering window ("Hierarchical clustering"): clusters the
// selected rows (two-way mode: also the columns) by UPGMA, single or complete
// linkage or Ward's method (hcluster.h), with an optional column bootstrap
// (hclusterboot.h), and shows the dendrogram in a scroll box (dendrogramplot.h,
// treeview.h). "Save Nexus" and "Save matrix" write dendrogramexport.h's texts.

#include <QWidget>

#include <functional>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/records.h>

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
  // The computation with the current options ("Compute"); false when refused
  // or failed (the earlier tree and drawing stay). A bootstrap runs on the
  // background task and shows its trees at its end; stopped, it keeps the
  // earlier tree and drawing and calls `stopped`.
  bool dendroplot(std::function<void()> stopped = {});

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

  TmyarrayP data;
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
  // The trees of a computation and the similarities of its rows.
  struct Tclusterfound {
    Tclustertree tree, coltree;
    TarrayDD S;
  };
  // Makes the trees the window's and draws them.
  void showtrees(Tclusterfound& found, bool wantstwoway, std::int32_t completed, double level);
  void setcorrenabled();
  void plotpage();
  void plotpagetwoway();
  void formresize();
  void flipCheckChange();
  void saveButtonClick();
  void savematButtonClick();
  Tclusterconstraint constraint() const;
};

}  // namespace vemra
