#pragma once
// An offline map view in Web Mercator: draws markers (SVG pictures anchored
// at their bottom centre), circles in metres, polygons, polylines and heat
// maps over a light graticule and an optional basemap of polylines. Mouse
// drag pans, the wheel zooms one level. The world repeats east and west: the
// centre's longitude is kept within -180..180, and each element is drawn
// whole turns east or west where it lies nearest the centre (a line or
// polygon as its first point), so that a longitude of 190, -170 or 1e140
// (taken modulo 360) is in view where that place is. Headless-safe: the
// elements live in plain lists (elements()), so tests read what was drawn.

#include <QPointF>
#include <QPolygonF>
#include <QWidget>

#include <vector>

#include "mapelements.h"

namespace vemra {

// Web Mercator at zoom z: the world is 256·2^z pixels wide; longitude -180
// and latitude +85.05° map to (0, 0).
QPointF mercatorpixel(Tlatlon p, double zoom);
Tlatlon mercatorlatlon(QPointF pixel, double zoom);
// Metres per pixel at a latitude: 156543.034·cos φ / 2^z (φ within the
// map's ±85.05°, as mercatorpixel draws it).
double metresperpixel(double lat, double zoom);

class TmapView : public QWidget {
  Q_OBJECT

 public:
  explicit TmapView(QWidget* parent = nullptr);

  // Between beginupdate and endupdate the view does not repaint.
  void beginupdate();
  void endupdate();

  void clearmarkers();
  void clearpolygons();
  void clearpolylines();
  void clearcircles();
  void clearheatmaps();
  void addmarker(double lat, double lon, const QString& title, const QString& svg);
  void addcircle(const Tmapcircle& circle);
  void addpolygon(const Tmappolygon& polygon);
  void addpolyline(const Tmappolyline& polyline);
  void addheatmap(const Tmapheatmap& heatmap);
  const Tmapelements& elements() const { return elements_; }

  // The basemap's lines (coastlines, borders, rivers), drawn under the data.
  void setbasemap(std::vector<std::vector<Tlatlon>> lines);

  // The visible area's south-west and north-east corners.
  Tlatlon southwest() const;
  Tlatlon northeast() const;
  // Zoom level 1 to 18; a change emits zoomchanged.
  int zoomlevel() const { return zoom_; }
  void setzoomlevel(int zoom);
  Tlatlon centre() const { return centre_; }
  void setcentre(Tlatlon centre);

 signals:
  void zoomchanged(int zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The longitude whole turns east or west of lon that lies nearest the centre's.
  double nearestlongitude(double lon) const;
  // A place on the screen as it is, or moved to its nearest longitude (a
  // line with its first point).
  QPointF screenpoint(Tlatlon p) const;
  QPointF toscreen(Tlatlon p) const;
  QPolygonF toscreen(const std::vector<Tlatlon>& line) const;
  QImage heatimage(const Tmapheatmap& heat) const;
  void changed();

  Tmapelements elements_;
  std::vector<std::vector<Tlatlon>> basemap_;
  Tlatlon centre_;
  int zoom_ = 2;
  int updating_ = 0;
  QPointF dragfrom_;
};

}  // namespace vemra
