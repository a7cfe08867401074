#pragma once
// The "Quadrat counts" window: Morisita's index of dispersion of the counts in
// one selected column, with its F and permutation tests and the uniform,
// clumped and standardized indices, as a short result text.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TquadratcountForm : public QWidget {
  Q_OBJECT

 public:
  explicit TquadratcountForm(QWidget* owner = nullptr);

  // Fetches the selection, computes (the permutations on the background task)
  // and shows the text; a refused selection keeps the earlier text.
  void execute();

  Tresultarea* results;
  TmarkupText* quadcount_HTMLText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

 private:
  Tbackgroundtask* task;
};

}  // namespace vemra
