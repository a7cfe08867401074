/*
 * Keeps lists of map elements and paints them in Web Mercator around a centre and a zoom level.
 * Setters and mouse handlers change that state and end in changed(), which asks for a repaint
 * unless an update block is open. paintEvent then projects the stored latitudes and longitudes
 * anew, so nothing in screen coordinates has to be kept in step with panning or zooming. Elements
 * pass through toscreen, which picks the turn of the world nearest the centre, while the graticule
 * uses screenpoint directly.
 */
#include "mapview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vemra {

namespace {

// At this latitude the projected world is as high as it is wide; nearer the poles the projection
// grows without bound.
constexpr double mapmaxlat = 85.0511287798;
// The most graticule lines drawn across the view each way.
constexpr int maxgraticulelines = 400;

double worldsize(double zoom) { return 256.0 * std::pow(2.0, zoom); }

// Only the low 24 bits of the colour are used; the opacity comes from its own argument.
QColor mapcolour(TalphaColor c, double opacity = 1) {
  QColor q = QColor::fromRgb(c & 0xFFFFFF);
  q.setAlphaF(static_cast<float>(opacity));
  return q;
}

// The heat map's colour ramp from 0 to 1: blue, cyan, green, yellow, red.
QColor heatcolour(double t) {
  static const QColor ramp[] = {Qt::blue, Qt::cyan, Qt::green, Qt::yellow, Qt::red};
  const double x = std::clamp(t, 0.0, 1.0) * 4;
  // For t = 0.6, x is 2.4, so the colour lies 0.4 of the way from green to yellow. At t = 1 the
  // limit of 3 keeps k + 1 inside the ramp, and w = 1 gives red.
  const int k = std::min(3, static_cast<int>(x));
  const double w = x - k;
  const QColor& a = ramp[k];
  const QColor& b = ramp[k + 1];
  return QColor::fromRgbF(static_cast<float>(a.redF() + w * (b.redF() - a.redF())),
                          static_cast<float>(a.greenF() + w * (b.greenF() - a.greenF())),
                          static_cast<float>(a.blueF() + w * (b.blueF() - a.blueF())));
}

// The multiples of step from low to high, at most maxgraticulelines of them;
// none when the bounds are not numbers or lie so far out that the multiples
// cannot be told apart.
std::vector<double> graticulelines(double low, double high, double step) {
  const double first = std::ceil(low / step), last = std::floor(high / step);
  // The test is negated because comparisons with NaN are false, so NaN bounds end here as well.
  // From -25 to 32 in steps of 10, first is -2 and last 3: six lines, -20 to 30.
  if (!(last - first >= 0 && last - first < maxgraticulelines)) return {};
  std::vector<double> lines;
  // Counting with an integer ends the loop even where adding 1 to a huge double would change
  // nothing.
  for (int k = 0; k <= static_cast<int>(last - first); ++k) lines.push_back((first + k) * step);
  return lines;
}

}  // namespace

// At zoom 2 the world is 1024 pixels wide and (0, 0) maps to (512, 512). The latitude is clamped,
// the longitude is not wrapped: 190 lands past the right edge, so callers choose the turn first.
QPointF mercatorpixel(Tlatlon p, double zoom) {
  const double w = worldsize(zoom);
  const double phi = std::clamp(p.lat, -mapmaxlat, mapmaxlat) * std::numbers::pi / 180;
  const double y = 0.5 - std::log(std::tan(std::numbers::pi / 4 + phi / 2)) / (2 * std::numbers::pi);
  return {(p.lon + 180) / 360 * w, y * w};
}

// The inverse of mercatorpixel, without its limits: a pixel outside the world gives a longitude
// beyond ±180 or a latitude beyond the map's edge.
Tlatlon mercatorlatlon(QPointF pixel, double zoom) {
  const double w = worldsize(zoom);
  const double n = std::numbers::pi * (1 - 2 * pixel.y() / w);
  return {std::atan(std::sinh(n)) * 180 / std::numbers::pi, pixel.x() / w * 360 - 180};
}

double metresperpixel(double lat, double zoom) {
  // The clamp keeps the cosine well above zero, as paintEvent divides a circle's radius by the
  // result.
  lat = std::clamp(lat, -mapmaxlat, mapmaxlat);
  return 156543.034 * std::cos(lat * std::numbers::pi / 180) / std::pow(2.0, zoom);
}

TmapView::TmapView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 150);
}

// Blocks may be nested: the count must return to zero before changes repaint again.
void TmapView::beginupdate() { ++updating_; }

void TmapView::endupdate() {
  if (updating_ > 0) --updating_;
  changed();
}

void TmapView::changed() {
  if (updating_ == 0) update();
}

void TmapView::clearmarkers() { elements_.markers.clear(), changed(); }
void TmapView::clearpolygons() { elements_.polygons.clear(), changed(); }
void TmapView::clearpolylines() { elements_.polylines.clear(), changed(); }
void TmapView::clearcircles() { elements_.circles.clear(), changed(); }
void TmapView::clearheatmaps() { elements_.heatmaps.clear(), changed(); }

void TmapView::addmarker(double lat, double lon, const QString& title, const QString& svg) {
  elements_.markers.push_back({{lat, lon}, title, svg});
  changed();
}
void TmapView::addcircle(const Tmapcircle& circle) { elements_.circles.push_back(circle), changed(); }
void TmapView::addpolygon(const Tmappolygon& polygon) { elements_.polygons.push_back(polygon), changed(); }
void TmapView::addpolyline(const Tmappolyline& polyline) { elements_.polylines.push_back(polyline), changed(); }
void TmapView::addheatmap(const Tmapheatmap& heatmap) { elements_.heatmaps.push_back(heatmap), changed(); }

void TmapView::setbasemap(std::vector<std::vector<Tlatlon>> lines) {
  basemap_ = std::move(lines);
  changed();
}

Tlatlon TmapView::southwest() const {
  const QPointF c = mercatorpixel(centre_, zoom_);
  // Screen y grows downwards, so south is plus half the height. The longitude is left unwrapped:
  // at zoom 1, 800 pixels wide and centred on 0, the west edge is -281.25, which keeps west below
  // east for the graticule.
  return mercatorlatlon(c + QPointF(-width() / 2.0, height() / 2.0), zoom_);
}

Tlatlon TmapView::northeast() const {
  const QPointF c = mercatorpixel(centre_, zoom_);
  return mercatorlatlon(c + QPointF(width() / 2.0, -height() / 2.0), zoom_);
}

void TmapView::setzoomlevel(int zoom) {
  zoom = std::clamp(zoom, 1, 18);
  // The clamp comes first, so wheeling past level 1 or 18 neither repaints nor emits.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  changed();
  emit zoomchanged(zoom_);
}

void TmapView::setcentre(Tlatlon centre) {
  // The remainder brings 190 to -170, so a drag can go on across the date line.
  centre_ = {std::clamp(centre.lat, -mapmaxlat, mapmaxlat), std::remainder(centre.lon, 360.0)};
  changed();
}

double TmapView::nearestlongitude(double lon) const {
  // With the centre at 170, a longitude of -170 differs by -340, which reduces to 20 and gives
  // 190. The inner remainder comes first because subtracting the centre from a huge longitude
  // would lose it to rounding.
  return centre_.lon + std::remainder(std::remainder(lon, 360.0) - centre_.lon, 360.0);
}

QPointF TmapView::screenpoint(Tlatlon p) const {
  return mercatorpixel(p, zoom_) - mercatorpixel(centre_, zoom_) + QPointF(width() / 2.0, height() / 2.0);
}

QPointF TmapView::toscreen(Tlatlon p) const { return screenpoint({p.lat, nearestlongitude(p.lon)}); }

QPolygonF TmapView::toscreen(const std::vector<Tlatlon>& line) const {
  QPolygonF screen;
  if (line.empty()) return screen;
  const double first = line.front().lon, shifted = nearestlongitude(first);
  // The later points keep their distance from the first. Wrapped one by one, neighbours could land
  // on different turns and tear the line across the map.
  for (const Tlatlon& p : line) screen << screenpoint({p.lat, shifted + (p.lon - first)});
  return screen;
}

// Gaussian splats (radius 8 px, blur 15 px) summed into an intensity per
// pixel, weights normalised to the largest, coloured along the heat ramp.
QImage TmapView::heatimage(const Tmapheatmap& heat) const {
  QImage image(size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  double maxweight = 0;
  for (const auto& p : heat.points) maxweight = std::max(maxweight, p.weight);
  // Without a positive weight there is nothing to show, and the division by maxweight below needs
  // one.
  if (maxweight <= 0) return image;
  const double sigma = (8 + 15) / 3.0;
  // Three sigma, where a splat has fallen to about 0.011 of its peak, so the square's cut edge
  // hardly shows.
  const int reach = 23;
  std::vector<double> sum(static_cast<std::size_t>(width()) * height(), 0.0);
  for (const auto& p : heat.points) {
    const QPointF c = toscreen(p.at);
    // Points whose splat cannot reach the view are skipped. This also keeps the conversions to int
    // below in range, and the negated test drops NaN.
    if (!(c.x() > -reach && c.x() < width() + reach && c.y() > -reach && c.y() < height() + reach)) continue;
    for (int y = std::max(0, int(c.y()) - reach); y < std::min(height(), int(c.y()) + reach); ++y)
      for (int x = std::max(0, int(c.x()) - reach); x < std::min(width(), int(c.x()) + reach); ++x) {
        const double d2 = (x - c.x()) * (x - c.x()) + (y - c.y()) * (y - c.y());
        sum[static_cast<std::size_t>(y) * width() + x] += p.weight / maxweight * std::exp(-d2 / (2 * sigma * sigma));
      }
  }
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      const double v = std::min(1.0, sum[static_cast<std::size_t>(y) * width() + x]);
      if (v < 0.02) continue;
      QColor c = heatcolour(v);
      // Opacity rises with intensity, 0.4 giving 0.6, and stops at 0.8 so that the map stays
      // visible beneath.
      c.setAlphaF(static_cast<float>(std::min(0.8, v * 1.5)));
      image.setPixelColor(x, y, c);
    }
  return image;
}

void TmapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(0xF2, 0xEF, 0xE9));
  // Graticule every 10 degrees up to zoom 4, every degree beyond.
  const double step = zoom_ <= 4 ? 10 : 1;
  const Tlatlon sw = southwest(), ne = northeast();
  painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
  // The corners already share one unwrapped range. toscreen would move lines more than half a turn
  // from the centre to another turn.
  for (double lon : graticulelines(sw.lon, ne.lon, step))
    painter.drawLine(screenpoint({ne.lat, lon}), screenpoint({sw.lat, lon}));
  for (double lat : graticulelines(sw.lat, ne.lat, step))
    painter.drawLine(screenpoint({lat, sw.lon}), screenpoint({lat, ne.lon}));
  painter.setPen(QPen(QColor(0x60, 0x70, 0x80), 1));
  for (const auto& line : basemap_) painter.drawPolyline(toscreen(line));
  for (const Tmapheatmap& heat : elements_.heatmaps) painter.drawImage(0, 0, heatimage(heat));
  for (const Tmappolygon& p : elements_.polygons) {
    painter.setPen(QPen(mapcolour(p.stroke), p.strokewidth));
    painter.setBrush(mapcolour(p.fill, p.fillopacity));
    painter.drawPolygon(toscreen(p.points));
  }
  painter.setBrush(Qt::NoBrush);
  for (const Tmappolyline& p : elements_.polylines) {
    painter.setPen(QPen(mapcolour(p.stroke), p.strokewidth));
    painter.drawPolyline(toscreen(p.points));
  }
  // A circle larger than its distance to the view's far corners covers the
  // view: it is drawn no larger than that.
  const double diagonal = std::hypot(width(), height());
  for (const Tmapcircle& c : elements_.circles) {
    const QPointF at = toscreen(c.centre);
    // In a 400 by 300 view the diagonal is 500, so a circle at the centre is capped at 500 pixels,
    // beyond corners 250 away.
    const double covering = std::hypot(at.x() - width() / 2.0, at.y() - height() / 2.0) + diagonal;
    const double r = std::min(c.radius / metresperpixel(c.centre.lat, zoom_), covering);
    painter.setPen(QPen(mapcolour(c.stroke), c.strokewidth));
    painter.setBrush(mapcolour(c.fill, c.fillopacity));
    painter.drawEllipse(at, r, r);
  }
  for (const Tmapmarker& m : elements_.markers) {
    QSvgRenderer svg(m.svg.toUtf8());
    if (!svg.isValid()) continue;
    const QSizeF s = svg.defaultSize();
    const QPointF at = toscreen(m.at);
    svg.render(&painter, QRectF(at.x() - s.width() / 2, at.y() - s.height(), s.width(), s.height()));
  }
}

void TmapView::mousePressEvent(QMouseEvent* event) { dragfrom_ = event->position(); }

void TmapView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF moved = event->position() - dragfrom_;
  // Each move is measured from the last one, as the centre has already taken up the earlier part
  // of the drag.
  dragfrom_ = event->position();
  // The centre moves against the mouse: 10 pixels to the right takes it 10 pixels west, so the map
  // follows the pointer.
  setcentre(mercatorlatlon(mercatorpixel(centre_, zoom_) - moved, zoom_));
}

void TmapView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A purely sideways wheel turn has a zero delta and must not count as zooming out.
  if (delta != 0) setzoomlevel(zoom_ + (delta > 0 ? 1 : -1));
}

}  // namespace vemra
