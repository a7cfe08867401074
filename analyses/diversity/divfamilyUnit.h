#pragma once
// The "Diversity profiles" window: Hill numbers of each sample against their
// order alpha (divfamily.h), bootstrap limits on request, and the "Numbers"
// table. The profiles and the bootstrap run on the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TdivfamilyForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdivfamilyForm(QWidget* owner = nullptr);

  // Takes the selection (missing cells by column means; a refusal keeps the
  // earlier one and its results) and computes its profiles on the run, with
  // their bootstrap limits when "95% confidence" is ticked; the hand-back
  // shows them and the window. A stopped run keeps what the window held.
  void execute();
  // The bootstrap limits of the held selection on the run, once per
  // selection; a stopped bootstrap unticks "95% confidence".
  void bootdivfamily();
  void columnsplot();
  void fillgrid();

  std::shared_ptr<const Tmyarray> arr;
  std::int32_t m = 0, n = 0;
  TarrayDD dxy, bootlo, boothi;
  bool computed = false, haveboot = false;

  Tplotframe frame;
  QCheckBox* bootCheck;
  Tgrid* profileGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;

 private:
  void bootCheckChange();
};

}  // namespace vemra
