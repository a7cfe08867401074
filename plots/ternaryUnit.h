#pragma once
// The "Ternary plot" window: rows of three parts in the triangle, with a
// fourth column as bubbles or as a gridded colour map, a density map and the
// group overlays (ternary.h), in the plot window frame without panning or
// zooming. The gridded map is fitted once per selection, the first time it
// is drawn, so its messages come once. A refused selection keeps the
// window's selection and picture.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

#include "ternarymaps.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace vemra {

class Tcombotrackbar;
struct Tternaryoptions;

class TternaryForm : public QWidget {
  Q_OBJECT

 public:
  explicit TternaryForm(QWidget* owner = nullptr);

  // Takes the current selection, draws it and shows the window.
  void execute();
  // Draws the held selection.
  void columnsplot();

  Tplotframe frame;
  QCheckBox* finegridCheck;
  QCheckBox* labelsCheck;
  QCheckBox* grouplabelsCheck;
  QCheckBox* grouplegendCheck;
  QCheckBox* convexCheck;
  QCheckBox* densityCheck;
  QGroupBox* fourthGroup;  // "Fourth column as", shown with four columns
  QRadioButton* bubblesRadio;
  QRadioButton* mapRadio;
  QLabel* bubbleSizeLabel;
  Tcombotrackbar* bubbleComboTrackBar;
  QCheckBox* subtractCheck;

  TmyarrayP arr;
  Tternarymap map;          // the fourth column's map, once fitted
  bool mapfitted = false;   // fitted for the selection held
  std::int32_t M2 = 0;      // distinct positions of the last gridded map

 protected:
  // The paint box stays square: as high as the window is wide less the
  // options column and the margins.
  void resizeEvent(QResizeEvent* event) override;

 private:
  Tternaryoptions options() const;
  const Tternarymap* fittedmap();
};

}  // namespace vemra
