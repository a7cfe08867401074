#pragma once
// The "Quadrat richness" window: Chao 2, the jackknifes and the bootstrap
// estimator of the taxa in rows over the quadrats in columns (quadrat.h),
// computed with their replicates on the window's background task.

#include <QWidget>

#include <memory>

#include <numerics/records.h>

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TquadratForm : public QWidget {
  Q_OBJECT

 public:
  explicit TquadratForm(QWidget* owner = nullptr);

  // Takes the selection (a refusal keeps the earlier one and its text) and
  // computes its estimates on the run; the hand-back writes them and shows
  // the window, and a stopped run keeps what the window held.
  void execute();

  std::shared_ptr<const Tmyarray> arr;  // the selection of the text shown
  Tresultarea* results;
  TmarkupText* richnessText;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
};

}  // namespace vemra
