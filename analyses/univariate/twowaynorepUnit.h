#pragma once
// The window "Two-way ANOVA without replication": the rows and the columns
// of the selection are the levels of two factors with one value per cell
// (rowscolumns.h). The table is computed on the window's background task. A
// refused selection leaves an open window's text as it was; a new window
// whose selection is refused stays hidden.

#include <QWidget>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwowaynorepForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwowaynorepForm(QWidget* owner = nullptr);

  // Fetches and checks the selection; the task's hand-back writes the table
  // and shows the window.
  void execute();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
