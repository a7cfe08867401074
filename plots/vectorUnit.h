#pragma once
// The "Vector plot" window: one arrow per row (vectorplot.h) in the plot
// window frame, keeping its graph context across selections. A refused
// selection keeps the window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class Tcombotrackbar;

class TvectorForm : public QWidget {
  Q_OBJECT

 public:
  explicit TvectorForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  Tcombotrackbar* headComboTrack;
  Tcombotrackbar* scaleComboTrack;
  QCheckBox* filledCheck;
  QCheckBox* labelsCheck;
  QCheckBox* anglesCheck;

  TmyarrayP arr;
  std::int32_t M = 0, N = 0;
};

}  // namespace vemra
