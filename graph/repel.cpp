#include "repel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "textobjects.h"
#include "viewport.h"

namespace vemra {

namespace {

// The labels' anchors on the axes' scale (logarithms on log axes).
double axisx(const grcontext& g, double x) { return g.logx ? safelog10(x) : x; }
double axisy(const grcontext& g, double y) { return g.logy ? safelog10(y) : y; }

// The force on label k from every other label: f (p_k - p_l) / d with
// f = repel 0.001 D^2 / d^2, five times that closer than 20 pixels; a label at
// the same place pushes nothing.
QPointF repulsion(const std::vector<QPointF>& p, std::size_t k, double strength, double D) {
  double fx = 0, fy = 0;
  for (std::size_t l = 0; l < p.size(); ++l) {
    if (l == k) continue;
    const double dx = p[k].x() - p[l].x(), dy = p[k].y() - p[l].y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) continue;
    double f = strength * 0.001 * D * D / (d * d);
    if (d < 20) f *= 5;
    fx += f * dx / d;
    fy += f * dy / d;
  }
  return QPointF(fx, fy);
}

// The vertical move that takes `box` clear of every one of `placed` whose
// columns it shares, by at least `gap` pixels: the least move down (sign 1)
// or up (sign -1), walking the boxes in the order of the side they are met.
double clearance(const QRectF& box, std::vector<QRectF> placed, double gap, int sign) {
  std::sort(placed.begin(), placed.end(), [sign](const QRectF& a, const QRectF& b) {
    return sign > 0 ? a.top() < b.top() : a.bottom() > b.bottom();
  });
  double top = box.top();
  const double h = box.height();
  for (const QRectF& r : placed) {
    if (sign > 0 ? r.top() >= top + h + gap : r.bottom() <= top - gap) break;
    if (sign > 0 ? r.bottom() + gap <= top : r.top() >= top + h + gap) continue;
    top = sign > 0 ? r.bottom() + gap : r.top() - gap - h;
  }
  return top - box.top();
}

// Of the moves down and up that clear a box, the one to make: of those
// within reach, one that keeps the box in the plot area if there is one, the
// shorter (down on a tie); none (0) when neither is within reach.
double choosemove(const Trender& rc, const QRectF& box, double down, double up, double reach) {
  const grcontext& g = rc.g;
  double chosen = 0;
  bool found = false, choseninside = false;
  for (const double move : {down, up}) {
    if (std::fabs(move) > reach) continue;
    const QRectF moved = box.translated(0, move);
    const bool inside = moved.top() >= g.ymargin && moved.bottom() <= rc.H - g.ymargin;
    if (!found || (inside && !choseninside) || (inside == choseninside && std::fabs(move) < std::fabs(chosen))) {
      chosen = move;
      found = true;
      choseninside = inside;
    }
  }
  return chosen;
}

// Moves every label that would print over one placed before it up or down
// until it clears all of them (choosemove), within four of its heights: in a
// crowd of labels, one taken farther from its point would name the wrong one,
// and stays. Labels clear of the others stay too.
void separate(const Trender& rc, const std::vector<QString>& texts, std::vector<QPointF>& p) {
  constexpr double gap = 1, reach = 4;
  std::vector<QRectF> boxes;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const QRectF box = txtbox(rc, texts[k], p[k].x(), p[k].y());
    std::vector<QRectF> column;
    bool overlaps = false;
    for (const QRectF& r : boxes)
      if (r.left() < box.right() && r.right() > box.left()) {
        column.push_back(r);
        overlaps = overlaps || (r.top() < box.bottom() + gap && r.bottom() + gap > box.top());
      }
    const double move = overlaps ? choosemove(rc, box, clearance(box, column, gap, 1),
                                              clearance(box, column, gap, -1), reach * box.height())
                                 : 0;
    p[k].ry() += move;
    boxes.push_back(box.translated(0, move));
  }
}

}  // namespace

void repellabels(Trender& rc) {
  grcontext& g = rc.g;
  if (g.repel == 0) return;
  std::vector<std::size_t> labels;
  for (std::size_t i = 0; i < g.grobjects.size(); ++i) {
    const grobject& o = g.grobjects[i];
    if (o.otyp == otype::Txt && o.visible && !outsideview(g, axisx(g, o.x1r), axisy(g, o.y1r)))
      labels.push_back(i);
  }
  const std::size_t L = labels.size();
  if (L == 0 || L > 500) return;

  std::vector<QPointF> p(L);
  for (std::size_t k = 0; k < L; ++k) {
    const grobject& o = g.grobjects[labels[k]];
    double x = axisx(g, o.x1r), y = axisy(g, o.y1r);
    toscreen(g, x, y);
    x += 4;
    y -= 4;
    if (x > rc.W - g.xmargin) x = std::trunc(rc.W - g.xmargin - rc.canvas.textwidth(o.text) - 4);
    if (y < g.ymargin) y = g.ymargin;
    p[k] = QPointF(x, y);
  }
  // The margins are taken off the plot area's size once more; on a small
  // graph that product is negative or zero, and a square root of it would
  // lose every label: it is kept at least one square pixel.
  const double area = (g.height - 2 * g.ymargin) * (g.width - 2 * g.xmargin);
  const double D = std::sqrt(std::max(area, 1.0) / L);
  double step = 3;
  for (int iteration = 0; iteration < 10; ++iteration, step *= 0.9)
    for (std::size_t k = 0; k < L; ++k) {
      const QPointF F = repulsion(p, k, g.repel, D);
      const double size = std::sqrt(F.x() * F.x() + F.y() * F.y()) + 0.001;
      p[k] += size > step ? F * step / size : F;
    }
  std::vector<QString> texts(L);
  for (std::size_t k = 0; k < L; ++k) texts[k] = g.grobjects[labels[k]].text;
  separate(rc, texts, p);

  for (std::size_t k = 0; k < L; ++k) {
    grobject& o = g.grobjects[labels[k]];
    double x = p[k].x(), y = p[k].y();
    toworld(g, x, y);
    o.x1 = g.logx ? std::pow(10.0, x) : x;
    o.y1 = g.logy ? std::pow(10.0, y) : y;
  }
}

}  // namespace vemra
