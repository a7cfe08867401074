#pragma once
// The paired Hotelling window ("Paired Hotelling's test"): the test of
// pairhotel.h on the rows of groups 1 and 2 of the first group column, paired
// in row order, with the exact p for up to 16 pairs, in one result text.
// The test runs on the window's background task.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TpairhotelForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpairhotelForm(QWidget* owner = nullptr);

  // Tests the current selection when it passes the checks and shows the
  // window; a refused selection or a covariance matrix that cannot be
  // inverted closes it.
  void execute();

  Tresultarea* results;
  TmarkupText* resultText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
