#include "contours.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <numerics/geometry.h>
#include <numerics/series.h>
#include <platform/dialogs.h>

#include "builders.h"
#include "contourtrace.h"

namespace vemra {

namespace {

struct Tcontourpoint {
  double x, y;
  bool operator==(const Tcontourpoint&) const = default;  // exact
};

// The data grid of the matrix: D[c - 1][M - r] = cell (r, c), missing cells
// filled with their column's mean (a column without values stays missing).
TDataMatrix datagrid(const TarrayDD& matrix) {
  TarrayDD a = matrix;
  imputecolmeans(a);
  const std::ptrdiff_t M = a.length() - 1, N = a.cols() - 1;
  TDataMatrix D(N, M);
  for (std::ptrdiff_t r = 1; r <= M; ++r)
    for (std::ptrdiff_t c = 1; c <= N; ++c) D[c - 1][M - r] = a[r][c];
  return D;
}

// Turns the crossings of the rings into polylines: consecutive usable points
// form a line; a point that is not usable (on the grid's border or outside
// the hull) ends it, and a point equal to the last one kept is dropped.
class Tlines {
 public:
  Tlines(grcontext& g, TalphaColor color) : g_(g), color_(color) {}

  void add(const Tcontourpoint& p) {
    if (haslast_ && p == last_) return;
    line_.push_back(p);
    last_ = p;
    haslast_ = true;
  }
  // Adds the current line when it has two or more points, and starts anew.
  void end() {
    if (line_.size() >= 2) {
      const std::ptrdiff_t n = std::ptrdiff_t(line_.size());
      TarrayD x(n + 1), y(n + 1);
      for (std::ptrdiff_t i = 1; i <= n; ++i) {
        x[i] = line_[i - 1].x;
        y[i] = line_[i - 1].y;
      }
      addpolyline(g_, x, y, 2, color_, TStrokeDash::Solid, false, 0.707);
    }
    line_.clear();
  }

 private:
  grcontext& g_;
  TalphaColor color_;
  std::vector<Tcontourpoint> line_;
  Tcontourpoint last_{0, 0};
  bool haslast_ = false;  // the last point kept, over all rings and levels
};

// Tells the user once per graph and spacing that the levels were cut.
void notecappedlevels(grcontext& g) {
  if (g.contourcapnoted == g.contourspace) return;
  g.contourcapnoted = g.contourspace;
  dialogs().showmessage(QStringLiteral("Contour spacing too small: only the lowest %1 levels are drawn")
                            .arg(contourlevelcap));
}

}  // namespace

std::vector<double> contourlevels(double lowestlevel, double spacing, double top, double datamin, bool& capped) {
  capped = false;
  if (!(spacing > 0)) return {};
  double h = lowestlevel;
  if (h < datamin) {
    const double below = std::floor((datamin - h) / spacing);
    if (below > contourlevelcap) h += below * spacing;
  }
  std::vector<double> levels;
  while (h < top) {
    if (h >= datamin) {
      if (int(levels.size()) == contourlevelcap) {
        capped = true;
        break;
      }
      levels.push_back(h);
    }
    const double next = h + spacing;
    if (next == h) {
      capped = true;
      break;
    }
    h = next;
  }
  return levels;
}

void plotcontours(grcontext& g, const TarrayDD& matrix, double xmin, double ymin, double xmax,
                  double ymax, double top, bool restricted, const TarrayD& hullx,
                  const TarrayD& hully, TalphaColor color) {
  const std::ptrdiff_t M = matrix.length() - 1, N = matrix.cols() - 1;
  if (M < 2 || N < 2) return;
  const TDataMatrix D = datagrid(matrix);
  bool any = false;
  double lowest = 0, highest = 0;
  for (std::ptrdiff_t i = 0; i < N; ++i)
    for (std::ptrdiff_t j = 0; j < M; ++j) {
      const double v = D[i][j];
      if (ismissing(v)) continue;
      lowest = any ? std::min(lowest, v) : v;
      highest = any ? std::max(highest, v) : v;
      any = true;
    }
  if (!any) return;
  if (ismissing(top)) top = highest;

  std::unique_ptr<TContour> contour;
  Tlines lines(g, color);
  bool capped = false;
  const std::vector<double> levels = contourlevels(g.contourmin, g.contourspace, top, lowest, capped);
  if (capped) notecappedlevels(g);
  for (const double h : levels) {
    contourgrid(false, h, D, contour);
    for (int r = 1; r <= contour->NumOf(); ++r) {
      const TContourRing& ring = contour->Get(r);
      for (int k = 0; k <= ring.NumOf(); ++k) {
        const TMoveRecord& m = ring.Get(k % ring.NumOf() + 1);
        const Tcontourpoint p{xmin + (xmax - xmin) * (m.CorrectX(h) + 0.5) / double(N),
                       ymin + (ymax - ymin) * (m.CorrectY(h) + 0.5) / double(M)};
        const bool usable = m.Location == TMoveLocation::tmlInner &&
                            (!restricted || inconvexpolygon(p.x, p.y, hullx, hully));
        if (usable)
          lines.add(p);
        else
          lines.end();
      }
      lines.end();
    }
    contour->Clear();
  }
}

}  // namespace vemra
