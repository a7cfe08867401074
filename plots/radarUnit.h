#pragma once
// The "Radar chart" window: profiles on equally spaced axes over rings
// (radar.h) in the plot window frame, without mouse handling, keeping its
// graph context across selections. A selection's picture is drawn on the
// window's task (thousands of columns take seconds) and taken with the
// selection at the hand-back; a refused selection, or a run stopped, keeps
// the window's selection and picture.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "radar.h"

class QCheckBox;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;

class TradarForm : public QWidget {
  Q_OBJECT

 public:
  explicit TradarForm(QWidget* owner = nullptr);

  // Takes the current selection, shows the window and draws the selection
  // on the window's task.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  QRadioButton* typeNonebutton;
  QRadioButton* typeRadarbutton;
  QRadioButton* typePolarbutton;
  QRadioButton* densityCoarsebutton;
  QRadioButton* densityFinebutton;
  QCheckBox* pointsCheck;
  Tbusystate* busy;

  std::shared_ptr<const Tmyarray> arr;
  std::int32_t M = 0, N = 0;

 private:
  Tradaroptions options() const;
  // Draws the selection on the window's task and takes it with its picture
  // at the hand-back; fresh: a new selection.
  void draw(std::shared_ptr<const Tmyarray> selection, bool fresh);

  Tbackgroundtask* task;
};

}  // namespace vemra
