/*
 * Turns canvas calls into a list of primitives in call order, which can be read back as text.
 * Outlines pass through stroke, areas and texts through fill, and state changes through mark;
 * clear and drawbitmap append their own. Coordinates stay as passed: neither matrix nor clip is
 * applied to them, both are just recorded.
 */
#include "recordcanvas.h"

#include <QFontMetricsF>

#include "docformat.h"

namespace vemra {

QString Tprimitive::str() const {
  QString s = op;
  for (double v : values) s += u' ' + floattext(v);
  // Only a null text is left out, which is what outlines and areas carry.
  if (!text.isNull()) s += u' ' + text;
  if (op == QLatin1String("save") || op == QLatin1String("restore") ||
      op == QLatin1String("clip") || op == QLatin1String("matrix"))
    return s;
  // Padding keeps leading zeros: 0xFF00 prints as 0000FF00.
  s += u' ' + QString::number(color, 16).toUpper().rightJustified(8, u'0');
  // Pen and opacity appear only where they differ from the defaults, so a solid, opaque area ends
  // at its colour.
  if (thickness > 0) s += QStringLiteral(" w") + floattext(thickness);
  if (dash != TStrokeDash::Solid) s += QStringLiteral(" dash") + QString::number(int(dash));
  if (opacity != 1) s += QStringLiteral(" o") + floattext(opacity);
  return s;
}

// The metrics are built on metricsdevice_, which therefore has to stay declared before metrics_ in
// the class.
TrecordCanvas::TrecordCanvas(int width, int height)
    : width_(width),
      height_(height),
      metricsdevice_(1, 1, QImage::Format_ARGB32),
      metrics_(QFont(), &metricsdevice_) {}

QStringList TrecordCanvas::lines(const QString& op) const {
  QStringList out;
  for (const Tprimitive& p : primitives)
    if (op.isEmpty() || p.op == op) out << p.str();
  return out;
}

void TrecordCanvas::setfont(const QString& family, double size) {
  metrics_ = QFontMetricsF(canvasfont(family, size, metricsdevice_), &metricsdevice_);
}

double TrecordCanvas::textwidth(const QString& text) const {
  return metrics_.horizontalAdvance(text);
}

// The font's line height, whatever the text: an empty one measures the same.
double TrecordCanvas::textheight(const QString&) const {
  return metrics_.height();
}

// Colour, thickness and dash are copied at the call, so a later change of pen leaves earlier
// primitives alone.
void TrecordCanvas::stroke(const QString& op, std::vector<double> values, double opacity) {
  primitives.push_back({op, std::move(values), QString(), strokecolor, thickness, dash, opacity});
}

// Colour and pen keep their defaults here; an op recorded this way has to be in str's list of
// state ops, or it would print a meaningless colour of 00000000.
void TrecordCanvas::mark(const QString& op, std::vector<double> values) {
  Tprimitive p;
  p.op = op;
  p.values = std::move(values);
  primitives.push_back(std::move(p));
}

// The pen is recorded as 0 and Solid whatever the current one, since it plays no part in an area.
void TrecordCanvas::fill(const QString& op, std::vector<double> values, double opacity) {
  primitives.push_back({op, std::move(values), QString(), fillcolor, 0, TStrokeDash::Solid,
                        opacity});
}

static std::vector<double> rectvalues(const QRectF& r) {
  return {r.left(), r.top(), r.right(), r.bottom()};
}

static std::vector<double> polygonvalues(const QPolygonF& points) {
  std::vector<double> v;
  for (const QPointF& p : points) v.insert(v.end(), {p.x(), p.y()});
  return v;
}

// A path as its elements' coordinates; curves appear as their control points.
static std::vector<double> pathvalues(const QPainterPath& path) {
  // Element types are dropped, so a move and a line to the same point record alike. A move
  // followed by one cubic curve has four elements and gives eight values.
  std::vector<double> v;
  for (int i = 0; i < path.elementCount(); ++i) v.insert(v.end(), {path.elementAt(i).x, path.elementAt(i).y});
  return v;
}

void TrecordCanvas::clear(TalphaColor color) {
  primitives.push_back({QStringLiteral("clear"), {}, QString(), color, 0, TStrokeDash::Solid, 1});
}

void TrecordCanvas::drawline(QPointF a, QPointF b, double opacity) {
  stroke(QStringLiteral("line"), {a.x(), a.y(), b.x(), b.y()}, opacity);
}

void TrecordCanvas::drawrect(const QRectF& r, double opacity) {
  stroke(QStringLiteral("rect"), rectvalues(r), opacity);
}

void TrecordCanvas::drawellipse(const QRectF& box, double opacity) {
  stroke(QStringLiteral("ellipse"), rectvalues(box), opacity);
}

void TrecordCanvas::drawpolygon(const QPolygonF& points, double opacity) {
  stroke(QStringLiteral("polygon"), polygonvalues(points), opacity);
}

void TrecordCanvas::drawpath(const QPainterPath& path, double opacity) {
  stroke(QStringLiteral("path"), pathvalues(path), opacity);
}

void TrecordCanvas::fillrect(const QRectF& r, double opacity) {
  fill(QStringLiteral("fillrect"), rectvalues(r), opacity);
}

void TrecordCanvas::fillellipse(const QRectF& box, double opacity) {
  fill(QStringLiteral("fillellipse"), rectvalues(box), opacity);
}

void TrecordCanvas::fillpolygon(const QPolygonF& points, double opacity) {
  fill(QStringLiteral("fillpolygon"), polygonvalues(points), opacity);
}

void TrecordCanvas::fillpath(const QPainterPath& path, double opacity) {
  fill(QStringLiteral("fillpath"), pathvalues(path), opacity);
}

void TrecordCanvas::filltext(const QRectF& box, const QString& text, Ttextalign horizontal,
                             Ttextalign vertical, double opacity) {
  // Indexed by the enum's values, so the order has to match Ttextalign's.
  static const char* names[] = {"leading", "center", "trailing"};
  fill(QStringLiteral("text"), rectvalues(box), opacity);
  // fill has just appended this primitive without a text. The three-argument arg substitutes in
  // one go, so a "%1" inside the drawn text stays as it is.
  primitives.back().text = QStringLiteral("%1 %2 '%3'")
                               .arg(QLatin1String(names[int(horizontal)]),
                                    QLatin1String(names[int(vertical)]), text);
}

void TrecordCanvas::drawbitmap(const QImage& image, const QRectF& source, const QRectF& dest,
                               double opacity, bool smooth) {
  // Eight values: the source's corners, then the destination's.
  std::vector<double> v = rectvalues(source);
  const std::vector<double> d = rectvalues(dest);
  v.insert(v.end(), d.begin(), d.end());
  primitives.push_back({QStringLiteral("bitmap"), std::move(v),
                        QStringLiteral("%1x%2%3").arg(image.width()).arg(image.height())
                            .arg(smooth ? QStringLiteral(" smooth") : QString()),
                        0, 0, TStrokeDash::Solid, opacity});
  // Goes in step with the primitive above: the k-th "bitmap" primitive belongs to the k-th image
  // here.
  bitmaps.push_back(image);
}

// Replaces the current matrix instead of multiplying into it.
void TrecordCanvas::setmatrix(const QTransform& m) {
  matrix_ = m;
  mark(QStringLiteral("matrix"), {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
}

// Only the matrix is stacked; pen, fill colour and font are not brought back by restorestate.
void TrecordCanvas::savestate() {
  saved_.push_back(matrix_);
  mark(QStringLiteral("save"));
}

void TrecordCanvas::restorestate() {
  // An unmatched restore leaves the matrix alone but is still recorded, so it shows in the list.
  if (!saved_.empty()) {
    matrix_ = saved_.back();
    saved_.pop_back();
  }
  mark(QStringLiteral("restore"));
}

void TrecordCanvas::intersectclip(const QRectF& r) {
  mark(QStringLiteral("clip"), rectvalues(r));
}

}  // namespace vemra
