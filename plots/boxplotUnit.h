#pragma once
// The "Box plot" window: bar charts, box plots, mean and whisker, jitter and
// violin plots of the selected columns or of one column's groups
// (boxplot.h) in the plot window frame. A refused selection keeps the
// window's selection and picture.

#include <QWidget>

#include <memory>

#include <kit/plotframe.h>

#include "boxplot.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace vemra {

class TboxplotForm : public QWidget {
  Q_OBJECT

 public:
  explicit TboxplotForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection with the current options.
  void columnsplot();

  Tplotframe frame;
  QComboBox* typeComboBox;  // "Plot type"
  QGroupBox* whiskertypeGroup;
  QCheckBox* stderrCheck;
  QCheckBox* stdevCheck;
  QGroupBox* whiskerlengthGroup;
  QRadioButton* onesigmaRadio;
  QRadioButton* conf95Radio;
  QCheckBox* outlierCheck;
  QCheckBox* notchCheck;
  QGroupBox* quartileGroup;
  QRadioButton* roundingButton;
  QRadioButton* interpolButton;
  QLabel* jitterLabel;
  QSlider* jitterTrack;
  QLabel* widthLabel;
  QSlider* widthTrack;
  QCheckBox* wScaleCheck;
  QCheckBox* flipCheck;
  QCheckBox* xposCheck;     // disabled with two group columns
  QCheckBox* connectCheck;  // enabled with more than one drawn column

  std::unique_ptr<Tboxplotdata> data;

 private:
  Tboxplotoptions options() const;
  // The option groups that the plot type uses enabled, the track labels written.
  void enableoptions();
};

}  // namespace vemra
