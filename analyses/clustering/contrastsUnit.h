#pragma once
// The independent contrasts window ("Phylogenetically Independent
// Contrasts"): the standardized contrasts of every selected column along a
// tree of the tree collection (contrasts.h), one grid column per data column.

#include <QWidget>

#include <numerics/records.h>

class QSpinBox;

namespace vemra {

class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TcontrastsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcontrastsForm(QWidget* owner = nullptr);

  // Takes the selection and computes on tree 1 of the collection; a refusal
  // keeps what the window held.
  void execute();
  // Computes on the tree chosen (the spin box's change); a refusal keeps the
  // grid as it was.
  void compute();

  QSpinBox* treeSpin;  // "Tree no.:"
  Tgrid* outGrid;
  Tresultarea* results;
  Tstandardbuttons* buttons;
  TmyarrayP arr;

 private:
  bool computeon(const Tmyarray& selection);
};

}  // namespace vemra
