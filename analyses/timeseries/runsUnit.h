#pragma once
// The runs test window ("Runs test"): one column tested for randomness by
// its runs above zero and at or below zero, of the values, of their
// deviations from the mean or of their first differences (sequencetests.h).
// The test, with its Monte Carlo sequences, runs on the window's background
// task, which "Stop" ends.

#include <QWidget>

#include <vector>

class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TrunsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrunsForm(QWidget* owner = nullptr);

  // Takes the selected column (refusals keep the earlier values and text)
  // and computes; the window shows at the hand-back.
  void execute();
  // Starts the test with the chosen preprocessing, whose hand-back puts it
  // into the result text; the Monte Carlo draws continue the program's
  // uniform stream.
  void compute();

  std::vector<double> vec;  // the present values in row order

  Tresultarea* results;
  TmarkupText* testText;
  QRadioButton* noneRadio;
  QRadioButton* meanRadio;
  QRadioButton* diffRadio;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  // The test of the series on the task; the hand-back takes the series as
  // the window's.
  void start(std::vector<double> values);
};

}  // namespace vemra
