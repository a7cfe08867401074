#pragma once
// The Mantel-Cochran-Haenszel test window ("Mantel-Cochran-Haenszel test"):
// the Mantel-Haenszel test of a common effect over a stack of 2 x 2 tables
// and the pooled odds ratio (mantelcochran.h), as a result text and a note
// of the help persona, computed on the window's background task. It keeps
// no data; a refused selection leaves both texts as they were, and a new
// window whose selection is refused stays hidden.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tpersona;
class Tresultarea;
class Tstandardbuttons;

class TmantelcochranForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmantelcochranForm(QWidget* owner = nullptr);

  // Fetches the selection and computes on the task; the hand-back shows the
  // refusal, or writes the text and the note and shows the window.
  void execute();

  Tresultarea* results;
  TmarkupText* testText;
  Tpersona* persona;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
