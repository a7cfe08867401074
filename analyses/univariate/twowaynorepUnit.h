#pragma once
// The window "Two-way ANOVA without replication": the rows and the columns
// of the selection are the levels of two factors with one value per cell
// (rowscolumns.h). A refused selection leaves an open window's text as it was.

#include <QWidget>

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TtwowaynorepForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtwowaynorepForm(QWidget* owner = nullptr);

  // Fetches and checks the selection, writes the table and shows the window.
  void execute();

  Tresultarea* results;
  TmarkupText* anova_HTMLText;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
