#pragma once
// The count ratio window ("Confidence interval on count ratio"): three
// counts a, b and c typed into the window and the ratio (a+c)/(b+c) with a
// parametric and two bootstrap 95 % intervals (countratio.h). Nothing is
// read from the sheet; invalid input is reported in the result text.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TcountratioForm : public QWidget {
  Q_OBJECT

 public:
  explicit TcountratioForm(QWidget* owner = nullptr);

  // Shows the window.
  void execute();
  // Reads the three edits and writes the result or the refusal.
  void compute();

  Tresultarea* results;
  TmarkupText* p_HTMLText;
  QLineEdit* aEdit;
  QLineEdit* bEdit;
  QLineEdit* cEdit;
  QPushButton* computeButton;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
