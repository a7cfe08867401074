#pragma once
// The Mantel test window ("Mantel test"): opens on a selection of two or
// three blocks of rows (split by its one group column) without computing;
// "Compute" builds each block's matrix with its own index and runs the test
// of mantel.h, partial with a third block. While it runs, "Close" and
// "Compute" are disabled, the window refuses to close and a new execute is
// ignored.

#include <QWidget>

#include <vector>

#include <numerics/records.h>

#include "mantel.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TmantelForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmantelForm(QWidget* owner = nullptr);

  // Takes the current selection and its blocks when it passes the checks (a
  // refused one keeps what the window held) and shows the window.
  void execute();
  // The test on the held blocks with the current settings, on the
  // background task.
  void compute();

  Tresultarea* results;
  TmarkupText* summaryText;
  QWidget* optionsPanel;  // the indices, the count and the button: the test reads them all
  Tdistancecombo* corrCombo1;
  Tdistancecombo* corrCombo2;
  Tdistancecombo* corrCombo3;  // enabled, with corrLabel3, once a selection has a third block
  QLabel* corrLabel3;
  QSpinBox* nNumber;
  QPushButton* recomputeButton;
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;                     // the selection
  std::vector<Tmantelblock> blocks;  // its blocks

 private:
  // The test's messages, then its text (P permutations) unless it failed.
  void showtest(const Tmantel& result, int failed, std::int32_t P);

  Tbackgroundtask* task;
};

}  // namespace vemra
