#pragma once
// Where the texts of a rendered graph landed, to check that no two of them
// print over each other.

#include <QRectF>
#include <QTransform>

#include <vector>

#include <graph/recordcanvas.h>

namespace vemra::test {

// The boxes of the texts drawn on a recording canvas, on the bitmap: each
// text's box through the canvas matrix it was drawn under.
inline std::vector<QRectF> textboxes(const TrecordCanvas& canvas) {
  std::vector<QRectF> boxes;
  std::vector<QTransform> saved;
  QTransform m;
  for (const Tprimitive& p : canvas.primitives) {
    const auto& v = p.values;
    if (p.op == QLatin1String("matrix")) m = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
    if (p.op == QLatin1String("save")) saved.push_back(m);
    if (p.op == QLatin1String("restore") && !saved.empty()) {
      m = saved.back();
      saved.pop_back();
    }
    if (p.op == QLatin1String("text") && !p.text.endsWith(QLatin1String("''")))
      boxes.push_back(m.mapRect(QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3]))));
  }
  return boxes;
}

// Whether two of the boxes overlap by more than a pixel's fraction.
inline bool anyoverlap(const std::vector<QRectF>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].adjusted(0.5, 0.5, -0.5, -0.5).intersects(boxes[j].adjusted(0.5, 0.5, -0.5, -0.5))) return true;
  return false;
}

}  // namespace vemra::test
