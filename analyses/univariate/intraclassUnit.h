#pragma once
// The window "Intraclass correlation": the rows of the selection are the cases
// and its columns the raters; the two-way table of the ratings and the six
// intraclass correlations (rowscolumns.h), computed on the window's
// background task. A refused selection leaves an open window's text as it
// was; a new window whose selection is refused stays hidden.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TintraclassForm : public QWidget {
  Q_OBJECT

 public:
  explicit TintraclassForm(QWidget* owner = nullptr);

  // Fetches and checks the selection; the task's hand-back writes the table
  // and the coefficients and shows the window.
  void execute();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
