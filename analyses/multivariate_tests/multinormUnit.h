#pragma once
// The multivariate normality window ("Multivariate normality tests"):
// Mardia's tests and the Doornik-Hansen omnibus test of multinorm.h on the
// selection, or with "Within-groups" on the residuals from the group means,
// in one result text.

#include <QWidget>

#include <numerics/records.h>

class QCheckBox;

namespace vemra {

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

  TmyarrayP arr;          // the selection of the text shown
  bool computed = false;  // a first computation has been shown

 private:
  // Both tests on the selection: the messages shown and, when they could be
  // made, the text written; false when a check stopped them.
  bool compute(const Tmyarray& a, bool withingroups);
  void groupCheckChange();
};

}  // namespace vemra
