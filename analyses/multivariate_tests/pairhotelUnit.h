#pragma once
// The paired Hotelling window ("Paired Hotelling's test"): the test of
// pairhotel.h on the rows of groups 1 and 2 of the first group column, paired
// in row order, with the exact p for up to 16 pairs, in one result text.

#include <QWidget>

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TpairhotelForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpairhotelForm(QWidget* owner = nullptr);

  // Tests the current selection when it passes the checks and shows the
  // window; a refused selection or a covariance matrix that cannot be
  // inverted leaves the window as it was.
  void execute();

  Tresultarea* results;
  TmarkupText* resultText;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
