#pragma once
// The "Open Street Map" window: the selected rows (latitude, longitude and
// further columns) on the offline map view as point symbols, bubbles,
// polygons, lines, pies or a heat map, with labels, zoom and a legend.

#include <QWidget>

#include <numerics/records.h>

#include "mapplot.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace vemra {

class Tcombotrackbar;
class TmapView;
class Tstandardbuttons;

class TfncmapsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TfncmapsForm(QWidget* owner = nullptr);

  // Shows the window at zoom 2, fetches the selection (havedata with two
  // columns or more) and redraws.
  void execute();
  // Clears every drawn element and draws the checked mode again.
  void replot();

  TmyarrayP arr;
  bool havedata = false;
  double zlevel = 2;
  double leftlon = 0, botlat = 0;  // the view's south-west corner at the last request

  TmapView* map;
  QSlider* zoomTrackBar;
  QPushButton* minusButton;
  QPushButton* plusButton;
  QRadioButton* openstreetRadio;
  QRadioButton* topomapRadio;
  QRadioButton* pointsRadio;
  QRadioButton* polygonRadio;
  QRadioButton* lineRadio;
  QRadioButton* bubbleRadio;
  QRadioButton* pieRadio;
  QRadioButton* heatmapRadio;
  QCheckBox* labelsCheck;
  Tcombotrackbar* bubbleComboTrackBar;
  QComboBox* schemeCombo;
  QPushButton* updateButton;
  Tstandardbuttons* buttons;
  // Where the coastline files are read from; without them the map shows its
  // graticule alone and basemapNote, under the map, says so.
  QString basemapfolder;
  QLabel* basemapNote;

 private:
  // Centres the map on the selection's points at a zoom that shows them all.
  void openonextent();
  Tmapmode checkedmode() const;
  void getbounds();
  // Loads the basemap of the zoom level and map type when it changed.
  void loadbasemap();
  QString basemapkey_;
};

}  // namespace vemra
