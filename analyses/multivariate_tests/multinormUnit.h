#pragma once
// The multivariate normality window ("Multivariate normality tests"):
// Mardia's tests and the Doornik-Hansen omnibus test of multinorm.h on the
// selection, or with "Within-groups" on the residuals from the group means,
// in one result text. The tests run on the window's background task.

#include <QWidget>

#include <functional>
#include <memory>

#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TmultinormForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmultinormForm(QWidget* owner = nullptr);

  // Takes the current selection when it passes the checks and the tests can
  // be made, and shows the window; otherwise the window keeps what it held.
  void execute();

  Tresultarea* results;
  TmarkupText* resultText;
  QCheckBox* groupCheck;  // "Within-groups"
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;  // the selection of the text shown
  bool computed = false;                // a first computation has been shown

 private:
  // Both tests on the selection, on the run: the messages shown at the
  // hand-back and, when the tests could be made, the text written and then
  // shown() called; failed() follows a check or a run that stopped them.
  void compute(std::shared_ptr<const Tmyarray> a, bool withingroups, std::function<void()> shown,
               std::function<void()> failed);
  void groupCheckChange();
};

}  // namespace vemra
