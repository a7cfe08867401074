#pragma once
// The random forest window ("Random forest"): the rows whose first group
// column reads "?" are classified by the vote of a forest of trees
// (randomforest.h), grown on the window's background task while the window
// stays responsive. While the forest grows its options and "Recompute" are
// disabled, the menu command brings the window to the front and the window
// (with its owners) asks before it closes; "Stop" ends the growing and
// leaves the selection, forest and votes the window held.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

#include "randomforest.h"

class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TrandomforestForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrandomforestForm(QWidget* owner = nullptr);
  // Waits for a forest still growing (only the program's end can destroy
  // the window meanwhile); its votes are dropped.
  ~TrandomforestForm() override;

  // Takes the current selection (a refused one keeps what the window held),
  // shows the window and starts growing; nothing while a forest grows.
  void execute();
  // Starts growing a new forest from the held selection with the current
  // options and returns at once; the votes replace the table when the
  // forest has grown. Nothing while a forest grows.
  void compute();
  bool processing() const;

  QSpinBox* treesSpin;  // "Number of trees:"
  QSpinBox* mSpin;      // "M (splitting variables):"
  QPushButton* computeButton;
  Tresultarea* results;
  Tgrid* classGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection classified, what the growing read of it, and the forest
  // grown from them; the window owns them.
  TmyarrayP arr;
  std::shared_ptr<Tforestinput> input;
  Tforest forest;

 private:
  void grow(std::shared_ptr<Tforestinput> in, TmyarrayP fresh);
};

}  // namespace vemra
