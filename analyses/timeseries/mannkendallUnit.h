#pragma once
// The Mann-Kendall trend test window ("Mann-Kendall trend test"): one column
// tested for a monotonic trend over its row order (sequencetests.h), with a
// one-line verdict. The window has no options; the test runs on the
// window's background task.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TmannkendallForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmannkendallForm(QWidget* owner = nullptr);

  // Tests the selected column and shows the window at the hand-back; a
  // refused selection keeps the earlier text.
  void execute();

  Tresultarea* results;
  TmarkupText* testText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
