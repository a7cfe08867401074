#pragma once
// The "Beta diversity" window: the global indices of the selected samples and
// the pairwise table of one chosen index (betadiv.h).

#include <QWidget>

#include <numerics/records.h>

class QComboBox;

namespace vemra {

class Tgrid;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TbetadivForm : public QWidget {
  Q_OBJECT

 public:
  explicit TbetadivForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its results),
  // computes and shows the window.
  void execute();
  // The global indices and the summary text of the held selection.
  void compute();
  // The pairwise table of the index chosen in indexCombo.
  void pairwise();

  TmyarrayP arr;
  Tresultarea* results;
  TmarkupText* summaryText;
  QComboBox* indexCombo;
  Tgrid* pairwiseGrid;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
