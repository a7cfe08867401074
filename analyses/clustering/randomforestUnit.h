#pragma once
// The random forest window ("Random forest"): the rows whose first group
// column reads "?" are classified by the vote of a forest of trees
// (randomforest.h), grown in the background by two workers while the window
// stays responsive. While the forest grows, "Recompute" is ignored, the menu
// command brings the window to the front and the window (with its owners)
// refuses to close; the options stay usable for the next computation.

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
  // options and returns at once; the votes replace the table when both
  // workers are done. Nothing while a forest grows.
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

  // The selection classified, what the workers read of it, and the last
  // forest; the window owns them.
  TmyarrayP arr;
  std::shared_ptr<Tforestinput> input;
  Tforest forest;
};

}  // namespace vemra
