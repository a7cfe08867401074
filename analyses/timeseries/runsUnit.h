#pragma once
// The runs test window ("Runs test"): one column tested for randomness by
// its runs above zero and at or below zero, of the values, of their
// deviations from the mean or of their first differences (sequencetests.h).

#include <QWidget>

#include <vector>

class QRadioButton;

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TrunsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrunsForm(QWidget* owner = nullptr);

  // Takes the selected column (refusals keep the earlier values and text),
  // computes and shows the window.
  void execute();
  // The test with the chosen preprocessing into the result text; the Monte
  // Carlo draws continue the program's uniform stream.
  void compute();

  std::vector<double> vec;  // the present values in row order

  Tresultarea* results;
  TmarkupText* testText;
  QRadioButton* noneRadio;
  QRadioButton* meanRadio;
  QRadioButton* diffRadio;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
