#pragma once
// The "Diversity permutation test" window: eleven indices of two samples and
// their permutation p values (divcompare.h).

#include <QWidget>

#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
struct Tdivcompare;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TdivcompareForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdivcompareForm(QWidget* owner = nullptr);

  // Takes a selection of two columns (a refusal keeps the earlier one and its
  // table), shows the window and computes.
  void execute();
  // The indices and tests of the held selection with new random tables; a
  // request during a run starts once that run has ended.
  void compute();

  TmyarrayP arr;
  Tresultarea* results;
  Tgrid* divpermGrid;
  QCheckBox* unbiasCheck;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

 private:
  // Starts the indices and tests of the held selection on the background task.
  void run();
  void showresult(const Tdivcompare& found);

  Tbackgroundtask* task;
};

}  // namespace vemra
