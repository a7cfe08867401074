#pragma once
// Point symbols: the sixteen geometric marks of the sheet's Symbol column and
// the user image symbols "Image 1" to "Image 8". No object stores a size:
// every symbol is drawn at the graph's symbolsize s, most of them in a square
// of side 4s centred on the point. The "Point symbols" option (pointsymbols)
// draws every geometric kind as a dot. The colour goes to the outline of the
// outline kinds and to the fill of the filled kinds; both documents write it
// opaque.

#include <QImage>

#include <array>

#include "grcontext.h"
#include "renderpass.h"

namespace vemra {

// Each appends one symbol at world (x, y) on the layer; none tests for the
// missing value (the builders leave such points out).
void adddot(grcontext& g, double x, double y, int layer, TalphaColor color);
void addcross(grcontext& g, double x, double y, int layer, TalphaColor color);
void addsquare(grcontext& g, double x, double y, int layer, TalphaColor color);
void addcrossx(grcontext& g, double x, double y, int layer, TalphaColor color);
void addtriangle(grcontext& g, double x, double y, int layer, TalphaColor color);
void addcircle(grcontext& g, double x, double y, int layer, TalphaColor color);
void adddiamond(grcontext& g, double x, double y, int layer, TalphaColor color);
void addlinesymbol(grcontext& g, double x, double y, int layer, TalphaColor color);
void addbar(grcontext& g, double x, double y, int layer, TalphaColor color);
void addfilledsq(grcontext& g, double x, double y, int layer, TalphaColor color);
void addstar(grcontext& g, double x, double y, int layer, TalphaColor color);
void addoval(grcontext& g, double x, double y, int layer, TalphaColor color);
void addfilledtri(grcontext& g, double x, double y, int layer, TalphaColor color);
void addinvtri(grcontext& g, double x, double y, int layer, TalphaColor color);
void addfillinvtri(grcontext& g, double x, double y, int layer, TalphaColor color);
void addfilldiamond(grcontext& g, double x, double y, int layer, TalphaColor color);
// The user image `image` (1 to 8) of the main window; the colour is kept and
// never drawn.
void addimage(grcontext& g, double x, double y, int layer, int image, TalphaColor color);

// The geometric kind of point-symbol number 0 to 15 of the Symbol column
// ("Dot" ... "Fill diamond", as symbolname gives them).
otype symbolkind(int number);

// One geometric symbol of the kind (Dot ... Filldiamond) at pixel (x, y) with
// size factor `size`, in the colour (outlines 1 pixel wide), on the canvas
// and into the open document.
void drawsymbolmark(Trender& rc, otype kind, double x, double y, double size, TalphaColor color);

// The symbol forms of a PDF pass (Trender::symbolforms): the geometric
// symbols of the drawn layers, as drawsymbol would draw them, counted by
// kind and colour; each pair seen twice or more gets a form, in the order of
// its second symbol.
void findsymbolforms(Trender& rc);

// The user images that the symbols "Image 1" to "Image 8" draw: element n
// holds image n (element 0 is unused). The document owns them; the main
// window points the graph engine at its images while it exists (nullptr
// when it goes), and with none set those symbols draw nothing.
void setusersymbolimages(const std::array<QImage, 9>* images);

// Draw routines of the render pass: drawsymbol draws every geometric kind
// (Dot, Cross, ... Filldiamond), drawimage the Image kind.
void drawsymbol(Trender& rc, int index);
void drawimage(Trender& rc, int index);

}  // namespace vemra
