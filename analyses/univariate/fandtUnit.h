#pragma once
// The window "F and t tests from entered parameters": the F test and the two
// t tests (fandt.h) on a mean, a variance and a size typed for each of two
// samples. It reads nothing from the sheet.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vemra {

class TmarkupText;
class Tstandardbuttons;

class TfandtForm : public QWidget {
  Q_OBJECT

 public:
  explicit TfandtForm(QWidget* owner = nullptr);

  // Shows the window.
  void execute();
  // Reads the six edits and writes the result, or the one message, into
  // p_HTMLText.
  void computeButtonClick();

  QLineEdit* mean1Edit;
  QLineEdit* var1Edit;
  QLineEdit* N1Edit;
  QLineEdit* mean2Edit;
  QLineEdit* var2Edit;
  QLineEdit* N2Edit;
  QPushButton* computeButton;
  TmarkupText* p_HTMLText;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
