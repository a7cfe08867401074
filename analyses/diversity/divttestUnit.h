#pragma once
// The diversity t tests window ("Diversity t tests"): the Shannon index and
// Simpson's dominance of two selected count columns compared by Hutcheson's
// t tests (divttest.h).

#include <QWidget>

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TdivttestForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdivttestForm(QWidget* owner = nullptr);

  // Takes the two selected columns, tests and shows the window; a refused
  // selection leaves the window's text as it was.
  void execute();

  Tresultarea* results;
  TmarkupText* testText;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
