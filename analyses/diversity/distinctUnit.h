#pragma once
// The "Taxonomic distinctness with pooled 95% conf." window: taxonomic
// diversity and distinctness of each sample with limits from subsamples of
// the pooled individuals (distinct.h), computed on a background task with
// progress and Stop. A refused selection or a stopped run keeps the earlier
// table.

#include <QWidget>

#include <vector>

#include <numerics/records.h>

#include "distinct.h"

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TdistinctForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdistinctForm(QWidget* owner = nullptr);

  // Takes the selection, shows the window and starts the computation; a
  // refused selection keeps the earlier table.
  void execute();

  Tresultarea* results;
  Tgrid* distinctGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void filltable(const Tmyarray& arr, const std::vector<Tdistinctsample>& found);
};

}  // namespace vemra
