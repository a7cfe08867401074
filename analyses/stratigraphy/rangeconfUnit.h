#pragma once
// The window "Confidence interval on stratigraphic range": the
// Strauss-Sadler and Solow intervals (rangeconf.h) on a few typed levels,
// each tab with its own edits, "Compute" and result text. It reads nothing
// from the sheet.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vemra {

class TmarkupText;
class Tstandardbuttons;

class TrangeconfForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrangeconfForm(QWidget* owner = nullptr);

  // Shows the window.
  void execute();
  // Strauss-Sadler: reads the three edits of its tab and writes its text,
  // or the line naming the first invalid field.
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
};

}  // namespace vemra
