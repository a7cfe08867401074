#pragma once
// The "Pie chart" window: one pie per selected column (piechart.h) in the
// plot window frame, with the standard buttons in the options column, a
// fixed viewport, no mouse handling, and a graph context kept across
// selections. A refused selection keeps the window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;
class QComboBox;
class QLabel;

namespace vemra {

class TpiechartForm : public QWidget {
  Q_OBJECT

 public:
  explicit TpiechartForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  QCheckBox* rowlabelsCheck;
  QCheckBox* doughCheck;
  QCheckBox* explodeCheck;
  QLabel* explodeLabel;
  QComboBox* explodeCombo;
  QCheckBox* legendCheck;

  TcolumnsP columns;

 protected:
  // The paint box's height follows its width and the number of pies.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitpaintbox();

  TarrayI explodegridrows_;  // the grid row of each "Explode one" item after "None"
  bool negatives_ = false;   // the last drawing left out negative values
};

}  // namespace vemra
