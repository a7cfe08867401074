/*
 * Draws two or three overlapping circles, or four fixed ellipses, into a grcontext, and adds the
 * counts, an optional box and a viewport. The two-circle layout is worked out here from rtbis, the
 * three-circle layout and its label points come from the venngeometry functions, and the ellipses
 * use constant tables. The plot functions and the legend share one palette helper, which keeps
 * their colours in step.
 */
#include "vennplot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <graph/ellipses.h>
#include <graph/grouppalette.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

TarrayCol setcolours(const grcontext& g, int n) {
  TarrayCol colours(n);
  grouppalette(colours, n, g.discretecolorscheme);
  return colours;
}

void countat(grcontext& g, double x, double y, double count) {
  addtextcenter(g, x, y, 2, claBlack, floattostr(count), true);
}

void nonebox(grcontext& g, double x1, double y1, double x2, double y2) {
  addrec(g, x1, y1, x2, y2, 0, claLightgray, true, false);
}

}  // namespace

// The legend matches the shapes only when there are as many names as sets drawn, because the
// palette is requested for n colours here and for 2, 3 or 4 in the plots.
void namesets(grcontext& g, const QStringList& names) {
  const auto n = static_cast<int>(names.size());
  const TarrayCol colours = setcolours(g, n);
  g.legend = true;
  g.grouplegend = false;
  g.legendstringlist = names;
  g.legendcolors = TarrayCol(n + 1);
  // The legend colours count from 1 and the palette from 0, hence the n + 1 entries; entry 0 is
  // not set here.
  for (int i = 1; i <= n; ++i) g.legendcolors[i] = colours[i - 1];
}

Tvenn2circles venn2circles(double first, double second, double both) {
  Tvenn2circles c;
  c.r1 = std::sqrt((first + both) / std::numbers::pi);
  c.r2 = std::sqrt((second + both) / std::numbers::pi);
  // The cases without overlap or with one set inside the other are settled directly. When both
  // sets have items of their own, the bisection has a sign change: at distance 0 the lens is the
  // smaller disc, larger than the wanted overlap, and at 2 (r1 + r2) it is 0.
  if (both == 0)
    c.d = 1.1 * c.r1 + c.r2;
  else if (second == 0 && first > both)
    c.d = c.r1 - c.r2;
  else if (first == 0 && second > both)
    c.d = c.r2 - c.r1;
  else
    c.d = rtbis(0, 2 * (c.r1 + c.r2), 0.0001, c.r1, c.r2, both);
  return c;
}

bool plot2(grcontext& g, const Tvenn2counts& counts, const Tvennoptions& options) {
  Tvenn2counts w = counts;
  // The fixed weights shape only the circles and the box; the numbers written below still come
  // from counts. They also keep the empty test below from being true.
  if (!options.proportional) w = {1, 1, 0.5, 3};
  const double total = w.first + w.second + w.both + w.neither;
  if (w.first == 0 && w.second == 0 && w.both == 0) {
    // Nothing to draw: an empty picture rather than a viewport of no size.
    setviewport(g, -1, 1, -1, 1);
    return false;
  }
  const Tvenn2circles c = venn2circles(w.first, w.second, w.both);
  const TarrayCol colours = setcolours(g, 2);
  addbubble(g, 0, 0, c.r1, colours[0], 0, false, 0, 1, true);
  addbubble(g, c.d, 0, c.r2, colours[1], 0, false, 0, 1, true);
  const double rmax = std::max(c.r1, c.r2);
  const double extent = c.r1 + c.d + c.r2;
  double xstart = -c.r1, xend = c.d + c.r2, ystart = -rmax, yend = rmax;
  double cx = 0, W = 0, H = 0;
  if (options.box) {
    // W / H equals k and W * H equals total, so the box has the same area scale as the circles:
    // the fixed weights give 5.5. If the circles' bounding rectangle is already larger than total,
    // both sides grow to that rectangle instead.
    const double k = extent / (2 * rmax);
    W = std::max(std::sqrt(k * total), extent);
    H = std::max(std::sqrt(total / k), 2 * rmax);
    cx = (-c.r1 + c.d + c.r2) / 2;
    nonebox(g, cx - W / 2, -H / 2, cx + W / 2, H / 2);
    xstart = cx - W / 2;
    xend = cx + W / 2;
    // The vertical range takes W, not H, so both axes span the same length.
    ystart = -W / 2;
    yend = W / 2;
  }
  if (options.numbers) {
    const bool all = !options.proportional;
    // Each number sits midway between neighbouring circle edges on the x axis. With both radii 1
    // and d = 1 the edges are -1, 0, 1 and 2, giving -0.5, 0.5 and 1.5.
    if (all || w.first > 0) countat(g, (-c.r1 + c.d - c.r2) / 2, 0, counts.first);
    if (all || w.both > 0) countat(g, (c.d - c.r2 + c.r1) / 2, 0, counts.both);
    if (all || w.second > 0) countat(g, (c.r1 + c.d + c.r2) / 2, 0, counts.second);
    if (options.box && w.neither > 0) {
      if (c.r2 <= c.r1)
        addtextright(g, cx + W / 2.1, H / 2 - rmax / 15, 2, claBlack, floattostr(counts.neither), true);
      else
        addtext(g, cx - W / 2, H / 2 - rmax / 15, 2, claBlack, floattostr(counts.neither), true);
    }
  }
  setviewport(g, xstart, xend, ystart, yend);
  return true;
}

void plot3(grcontext& g, const Tvenn3counts& counts, const Tvennoptions& options) {
  const Tvenncircles c = solve_venn3_circles(compute_venn3_areas(counts, options.proportional));
  const TarrayCol colours = setcolours(g, 3);
  for (int i = 0; i < 3; ++i) addbubble(g, c.x[i], c.y[i], c.r[i], colours[i], 0, false, 0, 1, true);
  const std::array<Tregion, 7> regions = compute_venn3_regions(c);
  double xmin = c.x[0] - c.r[0], xmax = c.x[0] + c.r[0], ymin = c.y[0] - c.r[0], ymax = c.y[0] + c.r[0];
  for (int i = 1; i < 3; ++i) {
    xmin = std::min(xmin, c.x[i] - c.r[i]);
    xmax = std::max(xmax, c.x[i] + c.r[i]);
    ymin = std::min(ymin, c.y[i] - c.r[i]);
    ymax = std::max(ymax, c.y[i] + c.r[i]);
  }
  const double inside = counts.c100 + counts.c010 + counts.c110 + counts.c001 + counts.c101 + counts.c011 + counts.c111;
  if (options.box && inside > 0) {
    // The three circles' union has a target area of 1, so t is the box area in that unit: 8 items
    // inside and 4 in none give 1.5. The bounding rectangle is again the minimum.
    const double t = counts.c000 / inside + 1;
    const double u = (xmax - xmin) / (ymax - ymin);
    const double W = std::max(std::sqrt(u * t), xmax - xmin);
    const double H = std::max(std::sqrt(t / u), ymax - ymin);
    const double mx = (xmin + xmax) / 2, my = (ymin + ymax) / 2;
    xmin = mx - W / 2;
    xmax = mx + W / 2;
    ymin = my - H / 2;
    ymax = my + H / 2;
  }
  // With nothing in any set the box is the circles' extent.
  if (options.box) nonebox(g, xmin, ymin, xmax, ymax);
  if (options.numbers) {
    const std::array<double, 7> value = {counts.c100, counts.c010, counts.c110, counts.c001,
                                         counts.c101, counts.c011, counts.c111};
    // The values must stay in the region order of compute_venn3_regions; a region without a label
    // point gets no number.
    for (int i = 0; i < 7; ++i) {
      const Tvennpoint at = label_position(regions[static_cast<std::size_t>(i)]);
      if (at.x != 2147483647.0) countat(g, at.x, at.y, value[static_cast<std::size_t>(i)]);
    }
    if (options.box) addtext(g, xmin, ymax - (ymax - ymin) / 30, 2, claBlack, floattostr(counts.c000), true);
  }
  // Bubbles are drawn with the horizontal scale: the viewport takes equal
  // ranges on both axes about the picture's centre, so that on the square
  // paint box the circles keep their places relative to their sizes.
  const double half = std::max(xmax - xmin, ymax - ymin) / 2;
  const double mx = (xmin + xmax) / 2, my = (ymin + ymax) / 2;
  setviewport(g, mx - half, mx + half, my - half, my + half);
}

namespace {

struct Tvennellipse {
  double x, y, sx, sy, angle;
};
// The ellipses form two mirror pairs about x = 0.5. Entry i is the set of bit 3 - i in the label
// table, so moving an ellipse means moving label points too.
constexpr std::array<Tvennellipse, 4> vennellipses = {{
    {1.0 / 3, 1.0 / 3, 0.5, 1.0 / 3, 0.8 * std::numbers::pi},
    {2.0 / 3, 1.0 / 3, 0.5, 1.0 / 3, 0.2 * std::numbers::pi},
    {0.47, 0.6, 0.55, 1.0 / 3, 0.8 * std::numbers::pi},
    {0.53, 0.6, 0.55, 1.0 / 3, 0.2 * std::numbers::pi},
}};

// The label points of the fifteen regions by pattern (bit 3 the first set).
// clang-format off
constexpr std::array<Tvennpoint, 16> vennlabels4 = {{
    {0, 0},       {0.85, 0.9},  {0.15, 0.9},  {0.5, 0.8},    // 0000 0001 0010 0011
    {1.04, 0.5},  {0.92, 0.65}, {0.84, 0.32}, {0.74, 0.54},  // 0100 0101 0110 0111
    {-0.04, 0.5}, {0.16, 0.32}, {0.08, 0.65}, {0.26, 0.54},  // 1000 1001 1010 1011
    {0.5, 0.05},  {0.3, 0.25},  {0.7, 0.25},  {0.5, 0.4},    // 1100 1101 1110 1111
}};
// clang-format on

}  // namespace

void plot4(grcontext& g, const std::array<double, 16>& counts, const Tvennoptions& options) {
  const TarrayCol colours = setcolours(g, 4);
  for (int i = 0; i < 4; ++i) {
    const Tvennellipse& e = vennellipses[static_cast<std::size_t>(i)];
    addellipse(g, e.x, e.y, e.sx, e.sy, e.angle, 1, colours[i], TStrokeDash::Solid, 0, true, false);
  }
  if (options.box) nonebox(g, -0.15, -0.15, 1.15, 1.15);
  if (options.numbers) {
    // Pattern 0 belongs to no set and has no label point; its count goes in the box's top left
    // corner, if there is a box.
    for (std::size_t p = 1; p < 16; ++p) countat(g, vennlabels4[p].x, vennlabels4[p].y, counts[p]);
    if (options.box) addtext(g, -0.15, 1.15 - 1.3 / 30, 2, claBlack, floattostr(counts[0]), true);
  }
  setviewport(g, -0.15, 1.15, -0.15, 1.15);
}

}  // namespace vemra
