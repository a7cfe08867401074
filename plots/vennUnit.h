#pragma once
// The "Venn diagram" window: two or three area-proportional circles, or four
// fixed ellipses, from region counts or raw membership (venndata.h,
// vennplot.h). It keeps its graph context across selections and has no mouse
// handling. A refused selection keeps the window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "venndata.h"

class QCheckBox;

namespace vemra {

class TvennForm : public QWidget {
  Q_OBJECT

 public:
  explicit TvennForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  QCheckBox* proportionalCheck;
  QCheckBox* outsideboxCheck;
  QCheckBox* numbersCheck;

  TmyarrayP arr;
  Tvennlayout layout = Tvennlayout::refused;
  int numsets = 0;
  bool haveoutside = false;
  Tvenn3counts counts3;  // the three-set counts of the last drawing
};

}  // namespace vemra
