#pragma once
// The two-sample paired tests window ("Two-sample paired tests"): two
// selected columns whose rows are matched pairs, tested in one result text
// (t test with its exact permutation test and Bayes factor, sign test,
// Wilcoxon signed-rank test; twosamplepaired.h) computed on a background
// task.

#include <QWidget>

#include <numerics/records.h>

#include "twosamplepaired.h"

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwosamplepairedForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwosamplepairedForm(QWidget* owner = nullptr);

  // Takes the pairs of the two selected columns (a refused selection keeps
  // the pairs and the text of the last run), shows the window and starts the
  // tests on a background task; the text keeps its content until the task
  // hands back. Does nothing while a task runs.
  void execute();
  bool processing() const;

  Tresultarea* results;
  TmarkupText* testText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection of the last run and its complete pairs; the window owns them.
  TcolumnsP columns;
  Tpairedsamples samples;
};

}  // namespace vemra
