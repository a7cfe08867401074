#pragma once
// The sequence slotting window ("Sequence slotting"): two sequences of
// samples (groups 1 and 2 of the selection, constraint rows as group 3)
// slotted into one combined sequence by seqslot.h, shown as a two-column
// table with its combined path length and delta.

#include <QWidget>

#include <numerics/records.h>

class QComboBox;
class QLabel;

namespace vemra {

class Tgrid;
class Tresultarea;
class Tstandardbuttons;

class TseqslotForm : public QWidget {
  Q_OBJECT

 public:
  explicit TseqslotForm(QWidget* owner = nullptr);

  // Takes the current selection when it passes the checks and can be
  // slotted, and shows the window; otherwise the window keeps what it held.
  void execute();
  // The slotting of the held selection with the chosen index.
  void compute();

  Tresultarea* results;
  Tgrid* seqGrid;
  QComboBox* corrCombo;
  QLabel* CPLLabel;
  QLabel* deltaLabel;
  Tstandardbuttons* buttons;

  TmyarrayP arr;
  std::int32_t M = 0, N = 0, M3 = 0, Ncols = 0;

 private:
  // Slots `a` and shows the result; false (the window unchanged) when the
  // slotting stopped with its message.
  bool slot(const Tmyarray& a, std::int32_t m, std::int32_t n, std::int32_t m3, std::int32_t columns);
};

}  // namespace vemra
