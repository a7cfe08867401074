/*
 * Shows the selected rows on a zoomable map in one of six drawing modes. execute fetches the data
 * and opens the view on its extent; from then on a changed control leads to replot, which rebuilds
 * the drawn elements from arr and the controls, or to loadbasemap, which changes the coastlines
 * beneath them. The zoom level lives in the slider, the map and zlevel, and the slider's handler
 * brings the three into step. havedata, not arr, decides whether anything is drawn, since arr may
 * still hold an earlier selection.
 */
#include "fncmapsUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/combotrackbar.h>
#include <platform/dialogs.h>
#include <platform/gshhg.h>
#include <platform/mapview.h>

#include "mapstartview.h"

namespace vemra {

TfncmapsForm::TfncmapsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The window deletes itself when closed, so it must be created with new, and a pointer to it is
  // dead after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Open Street Map"));
  resize(900, 600);

  map = new TmapView(this);
  zoomTrackBar = new QSlider(Qt::Horizontal, this);
  // The limits 1 and 18 are repeated in the handlers of the minus and plus buttons and must change
  // with them.
  zoomTrackBar->setRange(1, 18);
  zoomTrackBar->setValue(2);
  minusButton = new QPushButton(QStringLiteral("-"), this);
  plusButton = new QPushButton(QStringLiteral("+"), this);
  openstreetRadio = new QRadioButton(QStringLiteral("Open street map"), this);
  topomapRadio = new QRadioButton(QStringLiteral("Open topomap"), this);
  pointsRadio = new QRadioButton(QStringLiteral("Points/symbols"), this);
  polygonRadio = new QRadioButton(QStringLiteral("Polygons"), this);
  lineRadio = new QRadioButton(QStringLiteral("Lines"), this);
  bubbleRadio = new QRadioButton(QStringLiteral("Bubbles"), this);
  pieRadio = new QRadioButton(QStringLiteral("Pies"), this);
  heatmapRadio = new QRadioButton(QStringLiteral("Heatmap"), this);
  labelsCheck = new QCheckBox(QStringLiteral("Labels"), this);
  bubbleComboTrackBar = new Tcombotrackbar(this);
  bubbleComboTrackBar->setrange(0, 60);
  bubbleComboTrackBar->setvalue(50);
  schemeCombo = new QComboBox(this);
  schemeCombo->addItems({QStringLiteral("Blue-yellow"), QStringLiteral("Pastels"), QStringLiteral("Primaries"),
                         QStringLiteral("Grays")});
  updateButton = new QPushButton(QStringLiteral("Move to low left"), this);

  // The layout is on the window before the panel is filled: the group boxes
  // then join the window as they are made, and its tab order stays the order
  // in which the controls were made.
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top, 1);
  auto* mapcolumn = new QVBoxLayout;
  top->addLayout(mapcolumn, 1);
  auto* panel = new QVBoxLayout;
  top->addLayout(panel);
  auto* zoomRow = new QHBoxLayout;
  zoomRow->addWidget(minusButton);
  zoomRow->addWidget(zoomTrackBar, 1);
  zoomRow->addWidget(plusButton);
  panel->addWidget(new QLabel(QStringLiteral("Zoom"), this));
  panel->addLayout(zoomRow);
  QVBoxLayout* maptype = addgroup(panel, QStringLiteral("Map type"));
  for (QRadioButton* r : {openstreetRadio, topomapRadio}) maptype->addWidget(r);
  QVBoxLayout* datatype = addgroup(panel, QStringLiteral("Data columns"));
  for (QRadioButton* r : {pointsRadio, polygonRadio, lineRadio, bubbleRadio, pieRadio, heatmapRadio})
    datatype->addWidget(r);
  // Checked once grouped: before, all radios of the window exclude each other.
  openstreetRadio->setChecked(true);
  // Both defaults are set before the toggled signals are connected, so no drawing starts in a
  // half-built window.
  pointsRadio->setChecked(true);
  panel->addWidget(labelsCheck);
  addlabelled(panel, QStringLiteral("Size"), bubbleComboTrackBar);
  QVBoxLayout* legend = addgroup(panel, QStringLiteral("Legend"));
  legend->addWidget(schemeCombo);
  legend->addWidget(updateButton);
  panel->addStretch();

  buttons = new Tstandardbuttons(this, nullptr, QStringLiteral("openstreetmap.html"));
  buttons->printButton->hide();
  // Copies the map as it appears on screen, at the size of the widget.
  buttons->oncopy = [this] { QApplication::clipboard()->setImage(map->grab().toImage()); };

  basemapfolder = QString::fromLatin1(gshhgfolder);
  basemapNote = new QLabel(this);
  basemapNote->setWordWrap(true);
  basemapNote->hide();
  mapcolumn->addWidget(map, 1);
  mapcolumn->addWidget(basemapNote);
  layout->addLayout(buttonrow(buttons, nullptr));

  // The order matters: loadbasemap asks the map for its zoom and replot reads zlevel, so both must
  // hold the new value first.
  connect(zoomTrackBar, &QSlider::valueChanged, this, [this](int zoom) {
    map->setzoomlevel(zoom);
    zlevel = zoom;
    loadbasemap();
    replot();
  });
  // Zooming on the map moves the slider, whose handler then reloads and redraws. That handler sets
  // the map's zoom in turn, but the exchange ends there because a slider given the value it
  // already has emits nothing.
  connect(map, &TmapView::zoomchanged, this, [this](int zoom) {
    zlevel = zoom;
    zoomTrackBar->setValue(zoom);
  });
  connect(minusButton, &QPushButton::clicked, this, [this] {
    if (zoomTrackBar->value() > 1) zoomTrackBar->setValue(zoomTrackBar->value() - 1);
  });
  connect(plusButton, &QPushButton::clicked, this, [this] {
    if (zoomTrackBar->value() < 18) zoomTrackBar->setValue(zoomTrackBar->value() + 1);
  });
  // A switch between two radio buttons fires toggled on both. Testing for on makes the work run
  // once, for the button that was chosen.
  connect(openstreetRadio, &QRadioButton::toggled, this, [this](bool on) {
    if (on) loadbasemap();
  });
  connect(topomapRadio, &QRadioButton::toggled, this, [this](bool on) {
    if (on) loadbasemap();
  });
  for (QRadioButton* r : {pointsRadio, polygonRadio, lineRadio, bubbleRadio, pieRadio, heatmapRadio})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) replot();
    });
  connect(labelsCheck, &QCheckBox::toggled, this, &TfncmapsForm::replot);
  connect(bubbleComboTrackBar, &Tcombotrackbar::valueChanged, this, &TfncmapsForm::replot);
  // A new colour scheme redraws at once only in pie mode; in the other modes it is merely passed
  // along at the next replot.
  connect(schemeCombo, &QComboBox::currentIndexChanged, this, [this] {
    if (pieRadio->isChecked()) replot();
  });
  connect(updateButton, &QPushButton::clicked, this, [this] {
    getbounds();
    replot();
  });
  // The stored key is still empty here, so this first call is certain to load.
  loadbasemap();
}

void TfncmapsForm::execute() {
  show();
  zoomTrackBar->setValue(2);
  // Set directly as well, because the slider emits nothing when it already stands at 2, although
  // the map and zlevel must be reset in any case.
  map->setzoomlevel(2);
  zlevel = 2;
  havedata = false;
  TmyarrayP fresh = fetcharray();
  // A selection that is refused or not available leaves arr as it was, but havedata is false by
  // now, so the map opens empty. A single column replaces arr and is not drawn either.
  if (fresh && fresh->numcolumns > 1) {
    const QString refusal = coordinaterefusal(*fresh);
    if (!refusal.isEmpty()) {
      dialogs().showerror(refusal);
      fresh.reset();
    }
  }
  if (fresh) {
    // Read before the move, which leaves fresh empty.
    havedata = fresh->numcolumns > 1;
    arr = std::move(fresh);
  }
  if (havedata) openonextent();
  replot();
}

void TfncmapsForm::openonextent() {
  // The layout is applied now because the window may only just have been shown; otherwise
  // map->size() could be a size from before the layout, and the zoom would be fitted to the wrong
  // area.
  if (layout()) layout()->activate();
  const std::optional<Tmapextent> extent = dataextent(*arr, map->size());
  if (!extent) return;
  // The centre goes first: moving the slider redraws at once, and the legend is placed from the
  // corner of the view at that moment. If the zoom is unchanged the slider stays silent, and the
  // replot at the end of execute draws instead.
  map->setcentre(extent->centre);
  zoomTrackBar->setValue(extent->zoom);
}

Tmapmode TfncmapsForm::checkedmode() const {
  if (polygonRadio->isChecked()) return Tmapmode::polygons;
  if (lineRadio->isChecked()) return Tmapmode::lines;
  if (bubbleRadio->isChecked()) return Tmapmode::bubbles;
  if (pieRadio->isChecked()) return Tmapmode::pies;
  if (heatmapRadio->isChecked()) return Tmapmode::heatmap;
  // Points double as the fallback when no other button is checked.
  return Tmapmode::points;
}

void TfncmapsForm::getbounds() {
  const Tlatlon sw = map->southwest();
  botlat = sw.lat;
  leftlon = sw.lon;
}

void TfncmapsForm::replot() {
  Tmapoptions options;
  options.mode = checkedmode();
  options.labels = labelsCheck->isChecked();
  options.size = static_cast<int>(bubbleComboTrackBar->value());
  options.scheme = schemeCombo->currentIndex();
  options.zlevel = zlevel;
  // Taken anew at each drawing, so the legend moves to the lower left corner of the current view.
  getbounds();
  options.legendat = {botlat, leftlon};
  // Clearing and refilling happen within one update, which endupdate must close. All kinds of
  // element are cleared, not just those of the current mode, or the previous mode's drawing would
  // remain after a switch.
  map->beginupdate();
  map->clearmarkers();
  map->clearpolygons();
  map->clearpolylines();
  map->clearcircles();
  map->clearheatmaps();
  if (havedata && arr) {
    const Tmapelements e = mapdrawing(*arr, options);
    for (const Tmapmarker& m : e.markers) map->addmarker(m.at.lat, m.at.lon, m.title, m.svg);
    for (const Tmapcircle& c : e.circles) map->addcircle(c);
    for (const Tmappolygon& p : e.polygons) map->addpolygon(p);
    for (const Tmappolyline& p : e.polylines) map->addpolyline(p);
    for (const Tmapheatmap& h : e.heatmaps) map->addheatmap(h);
  }
  map->endupdate();
}

void TfncmapsForm::loadbasemap() {
  const int zoom = map->zoomlevel();
  const bool rivers = topomapRadio->isChecked();
  // The key names what is loaded: zoom 3 with rivers gives "c 1", zoom 7 without gives "l 0".
  // Zooms 5 to 18 share a letter, so moving among them loads nothing again. The folder is not part
  // of the key, so changing basemapfolder alone has no effect.
  const QString key = QStringLiteral("%1 %2").arg(zoom <= 4 ? 'c' : 'l').arg(rivers);
  if (key == basemapkey_) return;
  // Stored before the outcome is known, so a load that finds no files is not repeated until the
  // key changes.
  basemapkey_ = key;
  Tmaplines lines = gshhgbasemap(zoom, rivers, basemapfolder);
  if (lines.empty())
    basemapNote->setText(QStringLiteral("No coastline files in %1 (Debian package gmt-gshhg-low): the map shows "
                                        "the graticule only.")
                             .arg(basemapfolder));
  // lines must be tested before it is moved into the map. This also hides the note again once a
  // later load succeeds.
  basemapNote->setVisible(lines.empty());
  map->setbasemap(std::move(lines));
}

}  // namespace vemra
