#pragma once
// The independent contrasts window ("Phylogenetically Independent
// Contrasts"): the standardized contrasts of every selected column along a
// tree of the tree collection (contrasts.h), one grid column per data column,
// computed on the window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

class QSpinBox;

namespace vemra {

struct Tcontrasts;
class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TcontrastsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcontrastsForm(QWidget* owner = nullptr);

  // Takes the selection and computes on the tree chosen before (tree 1 at
  // first). A refused selection or an empty collection keeps what the
  // window held; a tree that does not fit the new selection leaves the grid
  // empty beside its message, the selection kept for the next tree chosen.
  void execute();
  // Computes the window's selection on the tree chosen (the spin box's
  // change), once a run going on has ended; a refusal empties the grid.
  void compute();

  QSpinBox* treeSpin;  // "Tree no.:"
  Tgrid* outGrid;
  Tresultarea* results;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  std::shared_ptr<const Tmyarray> arr;

 private:
  // The contrasts of the selection on the chosen tree, on the background
  // task; the hand-back makes the selection the window's, shows the
  // contrasts or the refusal, and the window.
  void contrast(std::shared_ptr<const Tmyarray> selection);
  void fillgrid(const Tmyarray& selection, const Tcontrasts& c);
};

}  // namespace vemra
