#pragma once
// The "SHE analysis" window: ln S, H and ln E of the cumulatively pooled
// samples against N or ln N (she.h), and the "Numbers" table, computed on
// the window's background task.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "she.h"

class QCheckBox;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;

class TsheForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsheForm(QWidget* owner = nullptr);

  // Takes the selection and computes on the run; a refusal or failed
  // computation keeps the earlier selection, plot and table.
  void execute();
  void columnsplot();
  void fillgrid();

  std::shared_ptr<const Tmyarray> arr;
  Tshe she;
  std::int32_t n = 0;
  bool computed = false;

  Tplotframe frame;
  QCheckBox* lognCheck;
  QCheckBox* flipCheck;
  Tgrid* sheGrid;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
