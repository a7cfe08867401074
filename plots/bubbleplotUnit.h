#pragma once
// The "Bubble plot" window: column 1 against column 2 with bubbles sized or
// coloured by column 3 (bubbleplot.h) in the plot window frame. A refused
// selection keeps the window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;
class QLabel;

namespace vemra {

class Tcombotrackbar;

class TbubbleplotForm : public QWidget {
  Q_OBJECT

 public:
  explicit TbubbleplotForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection.
  void columnsplot();

  Tplotframe frame;
  QCheckBox* flipCheck;
  QLabel* bubbleSizeLabel;
  Tcombotrackbar* bubbleComboTrackBar;
  QCheckBox* subtractCheck;
  QCheckBox* ellipseCheck;
  QCheckBox* mstCheck;
  QCheckBox* labelsCheck;
  QCheckBox* colorCheck;

  TmyarrayP arr;
};

}  // namespace vemra
