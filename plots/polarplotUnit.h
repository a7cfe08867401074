#pragma once
// The "Polar plot" window: pairs of angle and radius columns as points
// (polarplot.h) in the plot window frame, without mouse handling, starting a
// new graph context with every accepted selection. A refused selection keeps
// the window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;
class QRadioButton;

namespace vemra {

class TpolarplotForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpolarplotForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  QCheckBox* pointsCheck;
  QCheckBox* lineCheck;
  QCheckBox* arrowCheck;
  QCheckBox* labelsCheck;
  QCheckBox* convexCheck;
  QCheckBox* geoCheck;
  QCheckBox* columnCheck;
  QRadioButton* noneRadio;
  QRadioButton* coarseRadio;
  QRadioButton* fineRadio;
  QCheckBox* radvalsCheck;

  TcolumnsP columns;
  int N2 = 0;  // the number of pairs

 protected:
  // The paint box's height is the window's width less the options column's.
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace vemra
