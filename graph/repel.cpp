#include "repel.h"

#include <cmath>
#include <vector>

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

  for (std::size_t k = 0; k < L; ++k) {
    grobject& o = g.grobjects[labels[k]];
    double x = p[k].x(), y = p[k].y();
    toworld(g, x, y);
    o.x1 = g.logx ? std::pow(10.0, x) : x;
    o.y1 = g.logy ? std::pow(10.0, y) : y;
  }
}

}  // namespace vemra
