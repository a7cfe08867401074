#pragma once
// The "Mosaic plot" window: a two- or three-way table of counts as a mosaic
// (mosaic.h) in the plot window frame, without mouse handling, starting a new
// graph context with every accepted selection. A refused selection keeps
// the window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "mosaic.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace vemra {

class TmosaicForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmosaicForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held table with the current options.
  void columnsplot();

  Tplotframe frame;
  QSlider* spacingTrack;
  QLabel* spacingLabel;
  QRadioButton* noneRadio;
  QRadioButton* givenRadio;
  QRadioButton* percentRadio;
  QCheckBox* hidezeroCheck;

  TmyarrayP arr;
  Tmosaictable table;
};

}  // namespace vemra
