#pragma once
// The "Radar chart" window: profiles on equally spaced axes over rings
// (radar.h) in the plot window frame, without mouse handling, keeping its
// graph context across selections. A refused selection keeps the window's
// selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;
class QRadioButton;

namespace vemra {

class TradarForm : public QWidget {
  Q_OBJECT

 public:
  explicit TradarForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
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

  TmyarrayP arr;
  std::int32_t M = 0, N = 0;
};

}  // namespace vemra
