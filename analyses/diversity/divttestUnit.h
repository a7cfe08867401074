#pragma once
// The diversity t tests window ("Diversity t tests"): the Shannon index and
// Simpson's dominance of two selected count columns compared by Hutcheson's
// t tests (divttest.h), on the window's background task.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TdivttestForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdivttestForm(QWidget* owner = nullptr);

  // Takes the two selected columns and tests them on the run; the hand-back
  // writes the text and shows the window. A refused selection or test leaves
  // the window's text as it was.
  void execute();

  Tresultarea* results;
  TmarkupText* testText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
