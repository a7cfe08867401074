#pragma once
// The "Stacked chart" window: the selected columns stacked row by row as
// bars or areas (stackedchart.h) in the plot window frame, keeping its graph
// context across selections. A refused selection keeps the window's
// selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;
class QComboBox;

namespace vemra {

class TstackedchartForm : public QWidget {
  Q_OBJECT

 public:
  explicit TstackedchartForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  QComboBox* typeComboBox;
  QCheckBox* flipCheck;
  QCheckBox* percCheck;
  QCheckBox* xvaluesCheck;

  TmyarrayP arr;
};

}  // namespace vemra
