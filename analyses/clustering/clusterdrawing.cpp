#include "clusterdrawing.h"

#include <utility>

#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/series.h>

#include "treeview.h"

namespace vemra {

namespace {

// Sizes the drawing's bitmap (white) for its scroll box and the label widths
// known so far, with the font of the compressed display where it applies.
void sizedrawing(Tclusterdrawing& d) {
  const Tdendrogramoptions& o = d.options;
  const QSizeF size =
      dendrogramsize(d.view, o.M, d.N, d.twoway, o.rotated, o.bigdata, d.maxqlabelwidth, d.maxrlabelwidth);
  grcontext& g = *d.graph;
  d.font.apply(g, o.bigdata, o.M);
  d.bitmap = QImage(size.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  d.bitmap.fill(Qt::white);
  g.bitmap = &d.bitmap;
  updatescale(g);
}

void drawtwoway(Tclusterdrawing& d, const Tclustertree& rows, const Tclustertree& cols, const TarrayDD& data) {
  const Tvaluerange range = presentrange(data, d.options.M, d.N);
  Tclustertree r = rows, c = cols;  // the drawing rescales the levels of its copies
  const QSizeF widths = plottwoway(*d.graph, r, c, data, range.lo, range.hi, d.qpermut, d.rpermut);
  d.maxqlabelwidth = widths.width();
  d.maxrlabelwidth = widths.height();
}

}  // namespace

Tclusterdrawing newclusterdrawing(grcontext& shown, QSizeF view) {
  // A copy of the settings without the display list, which a large tree
  // makes long to copy.
  std::vector<grobject> held = std::exchange(shown.grobjects, {});
  Tclusterdrawing d;
  d.graph = copygraph(shown);
  shown.grobjects = std::move(held);
  d.view = view;
  return d;
}

void drawclustertrees(Tclusterdrawing& d, Tclustertree& rows, const Tclustertree& cols, const TarrayDD& data) {
  grcontext& g = *d.graph;
  sizedrawing(d);
  if (d.twoway) {
    // Drawn once to measure the labels, then again at the size that fits them.
    drawtwoway(d, rows, cols, data);
    sizedrawing(d);
    drawtwoway(d, rows, cols, data);
  } else {
    g.vertfontrotation = d.options.rotated ? 0 : 90;
    d.qpermut = plotdendrogram(g, rows, d.options);
  }
  plot(g);
  g.bitmap = nullptr;
}

void showclusterdrawing(Tclusterdrawing& d, grcontext& shown, Tzoompaintbox& box) {
  grcontext& g = *d.graph;
  shown.grobjects = std::move(g.grobjects);
  shown.axes = g.axes;
  shown.colorscale = g.colorscale;
  shown.colorscalemin = g.colorscalemin;
  shown.colorscalemax = g.colorscalemax;
  shown.negativex = g.negativex;
  shown.negativey = g.negativey;
  shown.xlabeltext = g.xlabeltext;
  shown.ylabeltext = g.ylabeltext;
  shown.nohorizaxis = g.nohorizaxis;
  shown.novertaxis = g.novertaxis;
  shown.vertfontrotation = g.vertfontrotation;
  shown.fontsize = g.fontsize;
  shown.legend = g.legend;
  shown.xlabelstringlist = g.xlabelstringlist;
  shown.ylabelstringlist = g.ylabelstringlist;
  shown.legendstringlist = g.legendstringlist;
  shown.symbolstringlist = g.symbolstringlist;
  shown.legendcolors = g.legendcolors;
  shown.xlabelcolors = g.xlabelcolors;
  shown.ylabelcolors = g.ylabelcolors;
  shown.xlabelpos = g.xlabelpos;
  shown.xscalestart = g.xscalestart;
  shown.xscaleend = g.xscaleend;
  shown.yscalestart = g.yscalestart;
  shown.yscaleend = g.yscaleend;
  shown.thumbnail = g.thumbnail;
  box.bitmap = std::move(d.bitmap);
  box.applyzoom();
  updatescale(shown);
}

}  // namespace vemra
