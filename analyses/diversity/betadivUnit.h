#pragma once
// The "Beta diversity" window: the global indices of the selected samples and
// the pairwise table of one chosen index (betadiv.h), both computed on the
// window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

class QComboBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TbetadivForm : public QWidget {
  Q_OBJECT

 public:
  explicit TbetadivForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its results)
  // and computes the global indices and the pairwise table on the run; the
  // hand-back shows them with the window.
  void execute();
  // The pairwise table of the index chosen in indexCombo, computed on the
  // run once no other run goes on.
  void pairwise();

  std::shared_ptr<const Tmyarray> arr;  // missing cells as 0
  Tresultarea* results;
  TmarkupText* summaryText;
  QComboBox* indexCombo;
  Tgrid* pairwiseGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
