#pragma once
// The neighbour-joining window ("Neighbour joining clustering"): the rooted
// neighbour-joining tree of the selected rows (nj.h) with bootstrap
// percentages, drawn in a scroll box, saved as a NEXUS trees file and added
// to the program's tree collection.

#include <QWidget>

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "dendrogramplot.h"
#include "nj.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tstandardbuttons;
class Ttreeview;

class TneighjoinForm : public QWidget {
  Q_OBJECT

 public:
  explicit TneighjoinForm(QWidget* owner = nullptr);
  ~TneighjoinForm() override;

  // Takes the selection and computes; a refused selection or a failed
  // computation keeps what the window held.
  void execute();
  // "Compute" on the selection held.
  void rerun();

  Tdistancecombo* corrCombo;      // "Similarity index"
  QComboBox* rootCombo;           // "Root": "Final branch", then the row names
  QSpinBox* bootNumber;           // "Boot N:"
  QPushButton* recomputeButton;   // "Compute"
  QCheckBox* flipCheck;           // "Rotate tree"
  QPushButton* saveButton;        // "Save Nexus"
  QPushButton* addcollectionButton;  // "Add to collection"
  QPushButton* graphsetButton;    // "Graph settings"
  Ttreeview* treeView;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  TmyarrayP data;
  std::int32_t M = 0, N = 0;
  Tnjtree root;                   // no tree while root.root < 0
  std::int32_t bootn = 0;         // replicates completed for the tree shown
  bool bigdata = false;
  grcontextP grc;

 private:
  enum class Toutcome { done, refused, failed };
  // Computes on the selection, then calls then(outcome): at once for a
  // refused or failed start, otherwise once the run on the background task
  // has ended (a stopped run counts as failed).
  void compute(const Tmyarray& selection, const std::function<void(Toutcome)>& then);
  // Makes the fresh selection the window's unless its computation failed.
  void take(TmyarrayP fresh, const QString& chosenroot, Toutcome outcome);
  void replot();
  void plot_tree(std::int32_t node, double depth, std::int32_t& index);
  void formresize();
  void clearplot();
  void saveButtonClick();
  void addcollectionButtonClick();

  Tcompressedfont compressedfont;
};

}  // namespace vemra
