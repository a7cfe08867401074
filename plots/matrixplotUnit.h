#pragma once
// The "Matrix plot" window: the selected matrix as a colour image with
// labels and contours (matrixplot.h) in the plot window frame, the viewport
// set to the whole matrix at every redraw. A refused selection keeps the
// window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class TmatrixplotForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmatrixplotForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection.
  void columnsplot();

  Tplotframe frame;
  QCheckBox* interCheck;
  QCheckBox* contoursCheck;
  QCheckBox* xlabelsCheck;
  QCheckBox* ylabelsCheck;

  TmyarrayP arr;
};

}  // namespace vemra
