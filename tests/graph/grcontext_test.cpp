/*
 * Checks the graph record without any window, along with the small lookups that drawing relies on.
 * Graphs are made by newgraph() with no paint box or owner, then cleared, copied, merged or freed,
 * and their fields are compared directly. The gradient tests set the colour scheme and bounds on a
 * graph and read back the colour for a value. filledgraph() supplies the content that the clear
 * and copy tests share, so changing it affects both.
 */
#include <gtest/gtest.h>

#include <graph/gradient.h>
#include <graph/grcontext.h>
#include <graph/textobjects.h>

namespace vemra {
namespace {

TEST(Grcontext, NewGraphDefaults) {
  QImage bitmap(100, 100, QImage::Format_ARGB32);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  EXPECT_EQ(g->bitmap, &bitmap);
  EXPECT_EQ(g->xscalestart, 0);
  EXPECT_EQ(g->xscaleend, 1);
  EXPECT_EQ(g->yscalestart, 0);
  EXPECT_EQ(g->yscaleend, 1);
  EXPECT_EQ(g->xmargin, 80);
  EXPECT_EQ(g->ymargin, 80);
  EXPECT_EQ(g->font, QStringLiteral("Arial"));
  EXPECT_EQ(g->fontsize, 11.0f);
  EXPECT_TRUE(g->axes && g->frame && g->colors && g->colorbar);
  EXPECT_FALSE(g->legend || g->grid || g->blue || g->svg || g->pdf);
  EXPECT_EQ(g->ellipselevel, 95);
  EXPECT_EQ(g->symbolsize, 1.5);
  EXPECT_EQ(g->repel, 10);
  EXPECT_EQ(g->vertfontrotation, 90);
  EXPECT_EQ(g->mintick, 11);
  EXPECT_EQ(g->mintick2, 11);
  EXPECT_EQ(g->penwidth, 1);
  EXPECT_EQ(g->contourspace, 1);
  EXPECT_EQ(g->colorscalemax, 1);
  EXPECT_EQ(g->framecol, 0xFFADD8E6u);
  EXPECT_TRUE(g->grobjects.empty());
}

// A graph with objects, label lists and legend colours in use.
grcontextP filledgraph() {
  // The text becomes object 0 and the polygon object 1, an order the copy test relies on.
  grcontextP g = newgraph(nullptr, nullptr, nullptr);
  addtext(*g, 1, 2, 2, 0xFF0000FFu, QStringLiteral("a"), true);
  grobject poly;
  poly.otyp = otype::Polygon;
  poly.pointlistx.setlength(3);
  poly.pointlisty.setlength(3);
  poly.pointlistx[2] = 7;
  poly.matrix.setlength(2, 2);
  poly.matrix[1][1] = 5;
  // A polygon has no use for a picture; it is given one so that the copy test can show it being
  // dropped.
  poly.bitmap = QImage(2, 2, QImage::Format_ARGB32);
  g->grobjects.push_back(poly);
  g->legend = true;
  g->title = QStringLiteral("T");
  g->xlabeltext = QStringLiteral("X");
  g->legendstringlist = {QStringLiteral("one")};
  g->xlabelstringlist = {QStringLiteral("x1")};
  g->legendcolors.setlength(2);
  g->legendcolors[1] = 0xFF00FF00u;
  g->xlabelpos.setlength(2);
  // This factor and the two settings after it are moved off their defaults, since otherwise a copy
  // that leaves them out would look the same as one that takes them along.
  g->doublescalefact = 3;
  g->truetypes = true;
  g->framecol = 0xFF123456u;
  return g;
}

// Clearing removes what belongs to one plot, such as objects, legend, label lists and their
// positions, while the title and axis label stay for the next plot.
TEST(Grcontext, ClearGraphKeepsSettings) {
  grcontextP g = filledgraph();
  cleargraph(*g);
  EXPECT_FALSE(g->legend);
  EXPECT_TRUE(g->grobjects.empty());
  EXPECT_TRUE(g->legendstringlist.isEmpty());
  EXPECT_TRUE(g->xlabelstringlist.isEmpty());
  EXPECT_EQ(g->legendcolors.length(), 0);
  EXPECT_EQ(g->xlabelpos.length(), 0);
  EXPECT_EQ(g->title, QStringLiteral("T"));
  EXPECT_EQ(g->xlabeltext, QStringLiteral("X"));
}

TEST(Grcontext, CopyIsIndependent) {
  grcontextP source = filledgraph();
  grcontextP copy = copygraph(*source);
  // The source is freed before the copy is read, so array data still shared with it could not go
  // unnoticed. freegraph() also sets the caller's pointer to null.
  freegraph(source);
  EXPECT_EQ(source, nullptr);
  ASSERT_EQ(copy->grobjects.size(), 2u);
  EXPECT_EQ(copy->grobjects[0].text, QStringLiteral("a"));
  EXPECT_EQ(copy->grobjects[1].pointlistx[2], 7);
  EXPECT_EQ(copy->grobjects[1].matrix[1][1], 5);
  EXPECT_TRUE(copy->grobjects[1].bitmap.isNull());  // only the Bbitmap kind keeps a picture
  EXPECT_EQ(copy->legendstringlist, QStringList{QStringLiteral("one")});
  EXPECT_EQ(copy->legendcolors[1], 0xFF00FF00u);
  EXPECT_TRUE(copy->legend);
  // Not copied: the second scale's factor, the TrueType flag, the frame colour.
  EXPECT_EQ(copy->doublescalefact, 0);
  EXPECT_FALSE(copy->truetypes);
  EXPECT_EQ(copy->framecol, 0xFFADD8E6u);
  EXPECT_EQ(copy->bitmap, nullptr);

  grcontextP merged = newgraph(nullptr, nullptr, nullptr);
  mergegraph(*merged, copy->grobjects);
  // Changed after the merge, to show that the merged graph holds its own objects.
  copy->grobjects[0].text = QStringLiteral("changed");
  EXPECT_EQ(merged->grobjects[0].text, QStringLiteral("a"));
}

TEST(Grcontext, SymbolNames) {
  EXPECT_EQ(symbolname(0), QStringLiteral("Dot"));
  EXPECT_EQ(symbolname(15), QStringLiteral("Fill diamond"));
  EXPECT_EQ(symbolname(16), QString());
  EXPECT_EQ(symbolname(-1), QString());
  EXPECT_EQ(symbolindex(QStringLiteral("Inv. triang")), 13);
  // An unknown name gives 0, which is also the index of "Dot", so the result alone cannot tell
  // whether a name was found.
  EXPECT_EQ(symbolindex(QStringLiteral("Label text")), 0);
  EXPECT_EQ(symbolindex(QStringLiteral("dot")), 0);
  // The round trip holds only while the 16 names differ from one another.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(symbolindex(symbolname(i)), i);
}

TEST(Grcontext, GrayAndSafeLog) {
  // The gray is the mean of the three channels, 255 / 3 = 85 = 0x55, and the result is opaque
  // whatever alpha came in.
  EXPECT_EQ(graycolor(0x80FF0000u), 0xFF555555u);
  EXPECT_EQ(graycolor(0xFF010102u), 0xFF010101u);  // 4 / 3 drops its remainder
  // Zero and negative values have no logarithm and give -10, so a caller gets a finite number to
  // plot.
  EXPECT_EQ(safelog10(0), -10);
  EXPECT_EQ(safelog10(-5), -10);
  EXPECT_DOUBLE_EQ(safelog10(1000), 3);
}

TEST(Gradient, SchemesAtTheirBreakpoints) {
  grcontextP g = newgraph(nullptr, nullptr, nullptr);
  struct Case {
    int scheme;
    double value;
    TalphaColor color;
  };
  // Channels are cut to whole numbers and not rounded: 0.5 * 255 = 127.5 becomes 0x7F. The values
  // 0 and 1 are the two ends of the scale here.
  const Case cases[] = {
      {0, 0, 0xFF0000FFu},   {0, 0.5, 0xFF7FFF7Fu}, {0, 1, 0xFFFF0000u},
      {1, 0, 0xFFFFFFFFu},   {1, 1, 0xFF000000u},   {2, 0.2, 0xFF7F0032u},
      {2, 0.9, 0xFFFFFF98u}, {3, 0, 0xFF9B0000u},   {3, 0.75, 0xFFFF7F00u},
      {4, 0, 0xFF7F0000u},   {4, 0.5, 0xFFFFFFFFu}, {4, 1, 0xFF00007Fu},
      {5, 0, 0xFF440154u},   {5, 1, 0xFFFDE724u},   {6, 0.5, 0xFF000000u},
  };
  for (const Case& c : cases) {
    g->colorscheme = c.scheme;
    EXPECT_EQ(gradientcolor(*g, c.value), c.color) << c.scheme << " " << c.value;
  }
}

TEST(Gradient, RangeClampInversionAndMissing) {
  grcontextP g = newgraph(nullptr, nullptr, nullptr);
  // Scheme 1 runs from white at f = 0 to black at f = 1, so the colour shows directly which end a
  // value was clamped to.
  g->colorscheme = 1;
  g->colorscalemin = 10;
  g->colorscalemax = 20;
  EXPECT_EQ(gradientcolor(*g, 5), 0xFFFFFFFFu);   // below the range: f = 0
  EXPECT_EQ(gradientcolor(*g, 25), 0xFF000000u);  // above: f = 1
  g->invertgradient = true;
  // The value is clamped first and then inverted: 5 gives f = 0, which becomes 1, black.
  EXPECT_EQ(gradientcolor(*g, 5), 0xFF000000u);
  g->invertgradient = false;
  g->colorscalemax = 10;  // equal bounds: f = 0.5 for every value
  EXPECT_EQ(gradientcolor(*g, -100), 0xFF7F7F7Fu);
  EXPECT_EQ(gradientcolor(*g, 100), 0xFF7F7F7Fu);
  // Bounds equal within rounding (a column of 0.3 and 0.1 + 0.2) likewise,
  // not the two ends of the scale.
  g->colorscalemin = 0.3;
  // In doubles this sum is slightly more than 0.3, so a plain test for equal bounds would miss it.
  g->colorscalemax = 0.1 + 0.2;
  EXPECT_EQ(gradientcolor(*g, 0.3), 0xFF7F7F7Fu);
  EXPECT_EQ(gradientcolor(*g, 0.1 + 0.2), 0xFF7F7F7Fu);
  // Scheme 0 runs from blue to red, so white below can only mean a missing value, whereas in
  // scheme 1 it could be the low end.
  g->colorscheme = 0;
  EXPECT_EQ(gradientcolor(*g, missingvalue), 0xFFFFFFFFu);
  EXPECT_EQ(gradientcolor(*g, std::nan("")), 0xFFFFFFFFu);
}

// Rows hold red, green and blue as fractions of 1. Scheme 5 ends on these rows: 0.267004 * 255 =
// 68.09 is cut to 0x44, the red of its first colour.
TEST(Gradient, ViridisTableEnds) {
  EXPECT_EQ(viridis[0][0], 0.267004);
  EXPECT_EQ(viridis[0][1], 0.004874);
  EXPECT_EQ(viridis[0][2], 0.329415);
  EXPECT_EQ(viridis[255][0], 0.993248);
  EXPECT_EQ(viridis[255][1], 0.906157);
  EXPECT_EQ(viridis[255][2], 0.143936);
}

}  // namespace
}  // namespace vemra
