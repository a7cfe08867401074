#pragma once
// The normality tests window ("Tests for normal distribution"): four tests
// of normality for each selected column, or each group of a single selected
// column, in a 13-row table, with the persona's note on how to report the
// first column's Shapiro-Wilk test. The tests run on a background task with
// progress and Stop. A refused selection, or a stopped run, leaves the held
// one and the table as they were.

#include <QWidget>

#include <memory>
#include <vector>

#include <numerics/records.h>

#include "normalitytests.h"

class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tpersona;
class Tresultarea;
class Tstandardbuttons;

class TnormalityForm : public QWidget {
  Q_OBJECT

 public:
  explicit TnormalityForm(QWidget* owner = nullptr);

  // Takes the current selection, shows the window and starts the tests.
  void execute();
  // Tests the held selection again with the current Monte Carlo N.
  void compute();

  Tresultarea* results;
  Tgrid* normGrid;
  QSpinBox* permNumber;  // "Monte Carlo N:"
  QPushButton* computeButton;
  Tpersona* persona;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // The selection of the table shown; the task shares it while it runs.
  std::shared_ptr<const Tcolumns> columns;

 private:
  void test(std::shared_ptr<const Tcolumns> selection);
  void filltable(const std::vector<Tnormalitycolumn>& tests, bool montecarlo);
  QString note(const std::vector<Tnormalitycolumn>& tests) const;
};

}  // namespace vemra
