#pragma once
// A graph: the graph context (viewport, scale, display options, label lists)
// and its display list of drawable objects. A window makes one with newgraph,
// and on every replot calls cleargraph, sets titles and options, adds objects,
// calls updatescale and autoscale (or sets the viewport), then plot, and
// repaints its paint box. The graphics basket keeps independent copies made
// with copygraph.
//
// Every object carries its layer in `tag`: layers 0 to 3 are drawn in that order
// inside the plot area, layer 10 holds the labels outside it (Toplabel and
// Rightlabel, and the texts Txt, TxtRight and TxtCenter drawn at their point
// even beyond the viewport). By convention 0 is used for hulls, ellipses and
// notched boxes, 1 for lines, bars, boxes and outlier symbols, 2 for points,
// labels, contour lines and fitted curves, 3 for group labels.

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <numerics/arrays.h>

#include "canvas.h"

class QIODevice;
class QWidget;

namespace vemra {

class TgraphprefForm;
struct Tmatriximage;

// The layer of the labels drawn after the axes, outside the plot area's clip.
constexpr int outsidelayer = 10;

// The kind of a drawable object. The numbers are stored in graphics basket
// files: members keep their numbers and order. Kinds 20, 28 to 46 and 50 are
// never made; copies and files carry them, the render pass skips them.
enum class otype : std::int32_t {
  Line, Dot, Cross, Square, Crossx, Triangle, Circle, Diamond, Linesymbol, Bar,  // 0-9
  Filledsq, Star, Oval, Txt, TxtRot, Rec, Sector, Ellipse, Toplabel, Rightlabel,  // 10-19
  Bbitmap, Horibarline, Vertbarline, Bubble, Filledtri, Invtri, Fillinvtri,       // 20-26
  Filldiamond, Line3D, Txt3D, Dot3D, Cross3D, Square3D, Crossx3D, Triangle3D,     // 27-34
  Circle3D, Diamond3D, Linesymbol3D, Bar3D, Filledsq3D, Star3D, Oval3D,           // 35-41
  Filledtri3D, Invtri3D, Fillinvtri3D, Filldiamond3D, Polybez, Polygon, Arc,      // 42-48
  Polyline, PolyCard, Matrix, TxtRight, Image, Colcircle, TxtCenter, Arrow        // 49-56
};

// One drawable object. Which fields a kind uses is told by its add and draw
// routines; a new object has every field zero, false or empty.
struct grobject {
  double x1 = 0, y1 = 0, z1 = 0;  // first point (world); z1 a third value of some kinds
  double x2 = 0, y2 = 0, z2 = 0;  // second point; symbols and texts repeat the first
  // Secondary coordinates: a text label's anchor (x1r, y1r), the centre of
  // arcs and sectors, the variance terms of confidence ellipses.
  double x1r = 0, x2r = 0, y1r = 0, y2r = 0, z1r = 0, z2r = 0;
  double r = 0;                  // radius, size or angle (radians), per kind
  double a1 = 0, a2 = 0;         // start and end angles; a confidence ellipse's sample size
  double fillValue = 0;          // value mapped through gradientcolor
  double width = 0;              // line width; -1 stands for the graph's penwidth
  TalphaColor Color = 0;         // stroke or text colour
  TalphaColor fillColor = 0;
  TStrokeDash style = TStrokeDash::Solid;
  QString text;
  std::int32_t tag = 0;          // layer
  std::int32_t pin = 0;          // extra integer of a kind
  otype otyp = otype::Line;
  QImage bitmap;                 // Bbitmap kind only
  std::int32_t symbol = 0;       // user image number, arrow head style, matrix clip shape
  bool visible = false;          // text labels are drawn only when set
  bool colormapped = false;      // colours from the gradient; smooth Matrix images
  bool transparent = false;      // fill drawn with reduced opacity
  bool nostroke = false;
  bool force_nofill = false;
  bool halfway = false;          // arrow head at the middle of the segment
  TarrayD pointlistx, pointlisty;  // vertices of polygons and polylines, from index 0
  TarrayDD matrix;               // cells of the Matrix kind, from index 1
  // The Matrix kind's colour image, kept between render passes; it carries
  // what it was made from and is remade when that changes.
  std::shared_ptr<const Tmatriximage> matriximage;
};

// One graph. Fields start at zero; newgraph sets the documented defaults.
struct grcontext {
  grcontext() = default;
  grcontext(const grcontext&) = delete;
  grcontext& operator=(const grcontext&) = delete;
  ~grcontext();

  QString name;
  QImage* bitmap = nullptr;     // the window's bitmap the render pass draws into
  QImage thumbnail;             // 80 x 80, made at the end of each render pass
  QWidget* paintbox = nullptr;  // the window's widget that shows `bitmap`
  std::vector<grobject> grobjects;  // the display list, drawn in list order per layer

  double height = 0, width = 0;  // plot area in pixels (updatescale)
  double xscalestart = 0, yscalestart = 0;  // world at the left and bottom edges
  double ellipselevel = 0;       // confidence level of ellipses, percent
  double symbolsize = 0;         // size factor of point symbols
  double xscaleend = 0, yscaleend = 0;      // world at the right and top edges
  double doublescalefact = 0;
  double colorscalemin = 0, colorscalemax = 0;  // values at the ends of the gradient
  double scalex = 0, scaley = 0;  // pixels per world unit (updatescale)
  double xlabeloffset = 0;       // world offset of category labels
  double repel = 0;              // strength of label repelling
  double contourmin = 0, contourspace = 0;
  double contourcapnoted = 0;    // the spacing whose cut levels plotcontours reported
  std::int32_t M = 0, N = 0;     // numbers of x and y category labels
  std::int32_t vertfontrotation = 0;  // degrees, x category labels and rotated texts
  std::int32_t mintick = 0, mintick2 = 0;  // ticks asked for the x and y axes
  std::int32_t penwidth = 0;     // pixels, lines and outlines
  std::int32_t colorscheme = 0;  // gradient 0..5 of gradientcolor
  std::int32_t discretecolorscheme = 0;  // group colour scheme 0..3
  std::int32_t xmargin = 0, ymargin = 0;  // pixels between bitmap edge and plot area
  float fontsize = 0;
  bool xlabels = false, ylabels = false;  // category labels instead of numeric ticks
  bool grid = false, axes = false, centerAx = false, colors = false, polargrid = false;
  bool colorscale = false, colorbar = false, ternary = false, legend = false;
  bool absolutex = false, absolutey = false, negativex = false, negativey = false;
  bool linearizey = false, pointsymbols = false, grouplegend = false, filledpoly = false;
  bool frame = false, blue = false, nohorizaxis = false, novertaxis = false;
  bool doublescale = false, flipaxes = false;
  bool svg = false, pdf = false;  // the render pass also writes svgfile / pdffile
  bool logx = false, logy = false, fixedlabels = false, scrollbox = false;
  bool invertgradient = false, reversex = false, reversey = false;
  bool truetypes = false;        // the PDF names `font` as a TrueType font
  QStringList xlabelstringlist, ylabelstringlist, legendstringlist, symbolstringlist;
  QString xlabeltext, ylabeltext, title, colorscaletitle;
  QString ternarylabel1, ternarylabel2, ternarylabel3;
  QString font;
  TalphaColor framecol = 0;      // plot-area fill when `blue` is set
  // The graph's preferences window, owned by the graph (and, as a Qt child,
  // by the graph's window; whichever goes first takes it along).
  QPointer<TgraphprefForm> prefForm;
  TarrayCol legendcolors, xlabelcolors, ylabelcolors;  // from index 1
  QIODevice* svgfile = nullptr;  // open documents while svg / pdf is set (not owned)
  QIODevice* pdffile = nullptr;
  std::function<void()> plotcallback;  // the owning window's rebuild routine
  TarrayD xlabelpos;             // from index 1; empty puts x label i at i
  // The source landmarks (all x, then all y) of the last deformation grid
  // when its spline could not be solved: replots of them fail quietly.
  std::vector<double> tpssingular;
};
using grcontextP = std::unique_ptr<grcontext>;

// The margins of a new graph: pixels between the bitmap's edges and the plot
// area, at the left and right and at the top and bottom.
inline constexpr std::int32_t newgraphmargin = 80;

// A new graph drawing into the window's bitmap, shown by its paint box; owner
// is the window that owns the graph's preferences window. A graph without an
// owner window (drawn off screen) has no preferences window.
grcontextP newgraph(QImage* bitmap, QWidget* paintbox, QWidget* owner);
// Empties the display list, the label lists and the label colours and
// positions, and switches the legend off; keeps viewport, titles and flags.
void cleargraph(grcontext& g);
// Releases the graph and its preferences window (not the window's bitmap and
// paint box).
void freegraph(grcontextP& g);
// An independent copy for the graphics basket, without bitmap or paint box.
grcontextP copygraph(const grcontext& source);
// The settings a copy of a graph takes: everything but its name, thumbnail,
// display list, frame colour, font kind and the window it belongs to.
void copysettings(grcontext& c, const grcontext& s);
// The drawing of `drawn` (a copy of the graph drawn elsewhere, on a run's
// task) put in place of the graph's: the settings a copy takes, the display
// list (the graph's old list left in `drawn`) and the thumbnail; the graph
// keeps its bitmap, paint box, preferences window and name.
void takedrawing(grcontext& shown, grcontext& drawn);
// Appends a copy of every object of the list, in order.
void mergegraph(grcontext& g, const std::vector<grobject>& objects);

// Appends an object of the kind with its two points, layer and colour (the
// other fields zero) and returns it; the add operations of the kinds start here.
grobject& appendobject(grcontext& g, otype kind, double x1, double y1, double x2, double y2,
                       int layer, TalphaColor color);

// Point-symbol names of the sheet's Symbol column, numbers 0 to 15.
QString symbolname(int number);
int symbolindex(const QString& name);

// The opaque gray of the integer mean of red, green and blue.
TalphaColor graycolor(TalphaColor color);
// log10(x) for x > 0, else -10.
double safelog10(double x);

// The number of vertices of a polygon or polyline: the length of the shorter
// of its two point lists (files store the two lists with separate counts).
inline std::ptrdiff_t vertexcount(const grobject& o) {
  return std::min(o.pointlistx.length(), o.pointlisty.length());
}

// A finite world point; the engine treats any other like a missing value.
inline bool finitepoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace vemra
