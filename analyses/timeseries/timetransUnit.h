#pragma once
// The date/time conversion window ("Time transformation"): one or two
// selected columns of the current sheet holding dates and/or clock times
// converted into elapsed time (timetrans.h), shown in the window's own
// one-column table for "Copy". The sheet is only read.

#include <QWidget>

class QListWidget;
class QPushButton;

namespace vemra {

class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TtimetransForm : public QWidget {
  Q_OBJECT

 public:
  explicit TtimetransForm(QWidget* owner = nullptr);

  // Finds the selected, non-empty cells of the current sheet's data area;
  // with one or two such columns resets the lists and shows the window,
  // otherwise "One or two columns required".
  void execute();
  // Convert: reads the remembered cells as they are now and fills timeGrid,
  // which keeps its earlier rows after a refusal.
  void goButtonClick();

  // The remembered selection: sheet 1 or 2, grid rows top .. top + M - 1 of
  // grid columns col1 and (with numcols 2) col2.
  int sheet = 1;
  int numcols = 0;
  int top = 0, M = 0;
  int col1 = 0, col2 = 0;

  Tresultarea* results;
  QListWidget* col1ListBox;
  QListWidget* col2ListBox;
  QListWidget* outListBox;
  QListWidget* startListBox;
  QPushButton* goButton;
  Tgrid* timeGrid;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
