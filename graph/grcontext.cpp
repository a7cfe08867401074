/*
 * Creates, empties, copies and destroys graphs, with small helpers for symbol names, gray tones
 * and logarithms. A graph from newgraph is emptied by cleargraph and refilled through
 * appendobject. copygraph builds a detached duplicate, using mergegraph for the display list and
 * copysettings for the options, and takedrawing relies on the same copysettings to bring in a
 * drawing made on another graph. A setting added to grcontext therefore reaches either of them
 * only once copysettings names it too.
 */
#include "grcontext.h"

#include <QRgb>

#include <cmath>

#include "graphprefUnit.h"

namespace vemra {

grcontext::~grcontext() {
  // The QPointer turns null when the owner window has already deleted the form as its child, so
  // the form is not deleted twice.
  if (!prefForm) return;
  prefForm->mygrc = nullptr;  // no handler reaches the graph while its window goes
  delete prefForm.data();
}

grcontextP newgraph(QImage* bitmap, QWidget* paintbox, QWidget* owner) {
  grcontextP g = std::make_unique<grcontext>();
  g->bitmap = bitmap;
  g->paintbox = paintbox;
  g->xscalestart = 0;
  g->yscalestart = 0;
  g->xscaleend = 1;
  g->yscaleend = 1;
  g->ellipselevel = 95;
  g->symbolsize = 1.5;
  g->colorscalemin = 0;
  g->colorscalemax = 1;
  g->repel = 10;
  g->contourmin = 0;
  g->contourspace = 1;
  g->vertfontrotation = 90;
  g->mintick = 11;
  g->mintick2 = 11;
  g->penwidth = 1;
  g->xmargin = newgraphmargin;
  g->ymargin = newgraphmargin;
  g->fontsize = 11;
  g->axes = true;
  g->colors = true;
  g->colorbar = true;
  g->frame = true;
  g->font = QStringLiteral("Arial");
  g->framecol = 0xFFADD8E6u;
  if (owner) {
    g->prefForm = new TgraphprefForm(owner);
    // The form keeps a raw pointer, which stays valid when the grcontextP is moved because the
    // graph itself keeps its address.
    g->prefForm->mygrc = g.get();
  }
  return g;
}

void cleargraph(grcontext& g) {
  g.legend = false;
  g.grobjects.clear();
  g.xlabelstringlist.clear();
  g.ylabelstringlist.clear();
  g.legendstringlist.clear();
  g.symbolstringlist.clear();
  g.legendcolors.setlength(0);
  g.ylabelcolors.setlength(0);
  // With no positions left, category label i goes back to standing at i.
  g.xlabelpos.setlength(0);
  g.xlabelcolors.setlength(0);
}

// Leaves the caller's pointer null, so a second call does nothing.
void freegraph(grcontextP& g) { g.reset(); }

// An object copy as the basket makes it: only the Bbitmap kind keeps a picture.
static grobject copyobject(const grobject& o) {
  grobject c = o;
  if (o.otyp != otype::Bbitmap) c.bitmap = QImage();
  return c;
}

// The results of updatescale (width, height, scalex, scaley) are not taken, so the target keeps
// its old ones until its own scale is updated.
void copysettings(grcontext& c, const grcontext& s) {
  c.xscalestart = s.xscalestart;
  c.xscaleend = s.xscaleend;
  c.yscalestart = s.yscalestart;
  c.yscaleend = s.yscaleend;
  c.xlabeloffset = s.xlabeloffset;
  c.xlabels = s.xlabels;
  c.ylabels = s.ylabels;
  c.xlabeltext = s.xlabeltext;
  c.ylabeltext = s.ylabeltext;
  c.colors = s.colors;
  c.title = s.title;
  c.axes = s.axes;
  c.grid = s.grid;
  c.colorscaletitle = s.colorscaletitle;
  c.symbolsize = s.symbolsize;
  c.vertfontrotation = s.vertfontrotation;
  c.mintick = s.mintick;
  c.mintick2 = s.mintick2;
  c.penwidth = s.penwidth;
  c.xmargin = s.xmargin;
  c.ymargin = s.ymargin;
  c.polargrid = s.polargrid;
  c.centerAx = s.centerAx;
  c.colorscale = s.colorscale;
  c.colorscalemin = s.colorscalemin;
  c.colorscalemax = s.colorscalemax;
  c.colorbar = s.colorbar;
  c.contourmin = s.contourmin;
  c.contourspace = s.contourspace;
  c.invertgradient = s.invertgradient;
  c.reversex = s.reversex;
  c.reversey = s.reversey;
  c.ternary = s.ternary;
  c.ternarylabel1 = s.ternarylabel1;
  c.ternarylabel2 = s.ternarylabel2;
  c.ternarylabel3 = s.ternarylabel3;
  c.legend = s.legend;
  c.grouplegend = s.grouplegend;
  c.absolutex = s.absolutex;
  c.absolutey = s.absolutey;
  c.negativex = s.negativex;
  c.negativey = s.negativey;
  c.linearizey = s.linearizey;
  c.pointsymbols = s.pointsymbols;
  c.ellipselevel = s.ellipselevel;
  c.filledpoly = s.filledpoly;
  c.frame = s.frame;
  c.blue = s.blue;
  c.nohorizaxis = s.nohorizaxis;
  c.novertaxis = s.novertaxis;
  c.doublescale = s.doublescale;
  c.flipaxes = s.flipaxes;
  c.colorscheme = s.colorscheme;
  c.discretecolorscheme = s.discretecolorscheme;
  c.svg = s.svg;
  c.pdf = s.pdf;
  c.font = s.font;
  c.fontsize = s.fontsize;
  c.fixedlabels = s.fixedlabels;
  c.logx = s.logx;
  c.logy = s.logy;
  c.M = s.M;
  c.N = s.N;
  c.plotcallback = s.plotcallback;
  c.scrollbox = s.scrollbox;
  c.repel = s.repel;
  c.xlabelstringlist = s.xlabelstringlist;
  c.ylabelstringlist = s.ylabelstringlist;
  c.legendstringlist = s.legendstringlist;
  c.symbolstringlist = s.symbolstringlist;
  c.legendcolors = s.legendcolors;
  c.xlabelcolors = s.xlabelcolors;
  c.ylabelcolors = s.ylabelcolors;
  c.xlabelpos = s.xlabelpos;
}

grcontextP copygraph(const grcontext& s) {
  grcontextP c = std::make_unique<grcontext>();
  c->name = s.name;
  // QImage::copy duplicates the pixels, where plain assignment would share them with the source.
  c->thumbnail = s.thumbnail.copy();
  mergegraph(*c, s.grobjects);
  copysettings(*c, s);
  // copysettings leaves the frame colour out, so without this line it would stay zero; newgraph
  // sets the same value.
  c->framecol = 0xFFADD8E6u;
  return c;
}

void takedrawing(grcontext& shown, grcontext& drawn) {
  copysettings(shown, drawn);
  // Swapping exchanges the lists without copying any object, however long they are.
  shown.grobjects.swap(drawn.grobjects);
  shown.thumbnail = drawn.thumbnail;
}

void mergegraph(grcontext& g, const std::vector<grobject>& objects) {
  // May move the existing objects, so references to them taken earlier must not be used
  // afterwards.
  g.grobjects.reserve(g.grobjects.size() + objects.size());
  for (const grobject& o : objects) g.grobjects.push_back(copyobject(o));
}

// The returned reference holds only until the list next grows or is cleared, so fill in the
// remaining fields before appending another object.
grobject& appendobject(grcontext& g, otype kind, double x1, double y1, double x2, double y2,
                       int layer, TalphaColor color) {
  grobject& o = g.grobjects.emplace_back();
  o.otyp = kind;
  o.x1 = x1;
  o.y1 = y1;
  o.x2 = x2;
  o.y2 = y2;
  o.tag = layer;
  o.Color = color;
  return o;
}

// A name's position is its symbol number, so reordering the entries would renumber the symbols.
static const char* const symbolnames[] = {
    "Dot", "Plus", "Square", "X", "Triangle", "O", "Diamond", "Dash",
    "Bar", "Fill square", "Star", "Oval", "Fill triang", "Inv. triang", "Fill inv. tri",
    "Fill diamond"};
static constexpr int symbolcount = sizeof symbolnames / sizeof symbolnames[0];

QString symbolname(int number) {
  if (number < 0 || number >= symbolcount) return QString();
  return QLatin1String(symbolnames[number]);
}

// The match is exact and case-sensitive: "Star" gives 10, while an unknown or empty name gives 0,
// the same as "Dot".
int symbolindex(const QString& name) {
  for (int i = 0; i < symbolcount; ++i)
    if (name == QLatin1String(symbolnames[i])) return i;
  return 0;
}

// The division drops the remainder: red 173, green 216 and blue 230 sum to 619 and give 206. qRgb
// sets full opacity, so the alpha of the argument is lost.
TalphaColor graycolor(TalphaColor color) {
  const int level = (qRed(color) + qGreen(color) + qBlue(color)) / 3;
  return qRgb(level, level, level);
}

// A NaN fails the comparison and also gives -10. That value is no lower bound, since 1e-12 gives
// -12.
double safelog10(double x) { return x > 0 ? std::log10(x) : -10; }

}  // namespace vemra
