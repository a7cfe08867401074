#pragma once
// The decision tree window ("Decision tree"): a pruned classification tree
// grown on the rows whose group is known classifies the rows whose first
// group column reads "?" (decisiontree.h). It shows the predicted groups with
// their probabilities, the training misclassification rate, the jackknife
// score and, on "Rules", the tree as an indented list of tests. The tree
// and its jackknife are computed on the window's background task.

#include <QWidget>

#include <memory>
#include <vector>

#include <kit/runoptions.h>
#include <numerics/records.h>

#include "classtree.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;
struct Tclassified;

class TdecisiontreeForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdecisiontreeForm(QWidget* owner = nullptr);

  // Takes the current selection (a refused one keeps what the window held),
  // shows the window and computes.
  void execute();
  // Grows, prunes and shows a new tree from the held selection with the
  // current options ("Recompute"); nothing while a run goes on.
  void compute();

  Tresultarea* results;
  // "Classifications"
  Tgrid* classGrid;
  QSpinBox* minsplitSpin;          // "Minimum N for split:"
  QSpinBox* depthSpin;             // "Maximal depth:"
  QDoubleSpinBox* alphaNumberBox;  // "Pruning alpha:"
  QPushButton* computeButton;
  QLabel* impurLabel;              // "Misclassification rate:"
  QLabel* jackLabel;               // "% correct:"
  // "Rules": columns "Test", "Group", "Probability"
  QTreeWidget* rulesTree;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  // "Minimum N for split:", "Maximal depth:" and "Pruning alpha:".
  Trunoptions runoptions;

  // The selection classified and the tree shown.
  std::shared_ptr<const Tmyarray> arr;
  Tclasstree onetree;

 private:
  // Grows the tree of the selection on the background task, which can be
  // stopped; the hand-back makes the selection and the tree the window's
  // and shows them with the window.
  void grow(std::shared_ptr<const Tmyarray> selection);
  void populate(const std::vector<Tclassified>& classifications);
  void populatetreeview(std::int32_t node, QTreeWidgetItem* parent);
};

}  // namespace vemra
