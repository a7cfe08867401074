#pragma once
// The window "Confidence interval on stratigraphic range": the
// Strauss-Sadler and Solow intervals (rangeconf.h) on a few typed levels,
// each tab with its own edits, "Compute" and result text, computed on the
// window's background task. It reads nothing from the sheet.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tstandardbuttons;

class TrangeconfForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrangeconfForm(QWidget* owner = nullptr);

  // Shows the window.
  void execute();
  // Strauss-Sadler: reads the three edits of its tab and computes on the
  // run, whose hand-back writes its text; or writes the line naming the
  // first invalid field.
  void computeButtonClick();
  // Solow: the same with the four edits of its tab.
  void computeButton2Click();

  QTabWidget* methodTabs;
  QLineEdit* NEdit;
  QLineEdit* x1Edit;
  QLineEdit* x2Edit;
  QLineEdit* sx1Edit;
  QLineEdit* sx2Edit;
  QLineEdit* sxnm1Edit;
  QLineEdit* sxnEdit;
  QPushButton* computeButton;
  QPushButton* computeButton2;
  TmarkupText* strauss_HTMLText;
  TmarkupText* solow_HTMLText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
