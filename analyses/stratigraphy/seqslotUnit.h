#pragma once
// The sequence slotting window ("Sequence slotting"): two sequences of
// samples (groups 1 and 2 of the selection, constraint rows as group 3)
// slotted into one combined sequence by seqslot.h, shown as a two-column
// table with its combined path length and delta. The slotting runs on the
// window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

class QComboBox;
class QLabel;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class Tresultarea;
class Tstandardbuttons;
struct Tslotting;

class TseqslotForm : public QWidget {
  Q_OBJECT

 public:
  explicit TseqslotForm(QWidget* owner = nullptr);

  // Takes the current selection when it passes the checks and slots it on
  // the run; the hand-back shows the slotting and the window, unless the
  // slotting stopped with its message: the window then keeps what it held.
  void execute();
  // The slotting of the held selection with the chosen index, on the run
  // once no other run goes on.
  void compute();

  Tresultarea* results;
  Tgrid* seqGrid;
  QComboBox* corrCombo;
  QLabel* CPLLabel;
  QLabel* deltaLabel;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;

  std::shared_ptr<const Tmyarray> arr;
  std::int32_t M = 0, N = 0, M3 = 0, Ncols = 0;

 private:
  // Slots `a` on the run with the chosen index; the hand-back shows the
  // result and takes the selection with its counts, or only shows the
  // message that stopped the slotting.
  void slot(std::shared_ptr<const Tmyarray> a, std::int32_t m, std::int32_t n, std::int32_t m3,
            std::int32_t columns);
  // Shows a slotting of `a` (m rows in the first sequence) with its boxes;
  // false, after the box of the message that stopped it, when it has none.
  bool showslotting(const Tmyarray& a, const Tslotting& s, std::int32_t m);
};

}  // namespace vemra
