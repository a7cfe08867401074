#pragma once
// The genetic sequence statistics window ("Genetic sequence statistics"):
// lengths, base composition and pairwise distances of the selected aligned
// sequences (rows) in one table, computed on the window's background task.
// The window keeps no data: the selection is released once the table is
// filled.

#include <QWidget>

#include "genestat.h"

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TgenestatForm : public QWidget {
  Q_OBJECT

 public:
  explicit TgenestatForm(QWidget* owner = nullptr);

  // Takes the current selection, fills the table and shows the window; a
  // refused selection leaves the window as it was.
  void execute();

  Tresultarea* results;
  Tgrid* statGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void filltable(const Tgenestat& stats);
};

}  // namespace vemra
