/*
 * Checks how polylines, polygons, rectangles and bubbles come out in three forms side by side:
 * canvas primitives, SVG elements and PDF operators. Objects are put into the graph g, the same
 * graph is rendered once for each form, and the results are compared as exact text. Most expected
 * numbers follow from the viewport 0..1 lying on pixels 80 to 348, so that one world unit is 268
 * pixels; y grows downwards on the canvas and in SVG and upwards in PDF, where it is 428 minus the
 * pixel height.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <graph/polygons.h>
#include <platform/alphacolors.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;


// Appends the object directly, so x and y may differ in length, as some tests need. The returned
// reference is for setting further fields at once; appending another object may invalidate it.
grobject& addpoints(grcontext& g, otype kind, std::vector<double> x, std::vector<double> y) {
  grobject& o = g.grobjects.emplace_back();
  o.otyp = kind;
  o.tag = 2;
  o.Color = claRed;
  // A negative width stands for the graph's penwidth: with penwidth 2 such a polygon is written
  // with stroke width 2.
  o.width = -1;
  o.pointlistx.setlength(std::ptrdiff_t(x.size()));
  o.pointlisty.setlength(std::ptrdiff_t(y.size()));
  std::copy(x.begin(), x.end(), o.pointlistx.begin());
  std::copy(y.begin(), y.end(), o.pointlisty.begin());
  return o;
}

// A long polyline is split over several paths in the documents. Neighbouring chunks share their
// end point, without which the line would have a gap there. Points beyond the plot area are still
// written, x running up to 579 although the area ends at 348.
TEST_F(GraphTest, LongPolylineWrittenWholeInChunks) {
  // One world unit per pixel (pixel y = 428 - world y); the polyline runs far
  // beyond the plot area.
  setviewport(*g, 80, 348, 80, 348);
  const int n = 70000;
  std::vector<double> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = 80 + i % 500;
    y[i] = 100 + i % 7;
  }
  addpoints(*g, otype::Polyline, x, y).width = 2;
  // Point i as the SVG writes it: world y = 100 + i % 7 becomes pixel 428 - y = 328 - i % 7.
  auto point = [](int i) { return QStringLiteral("%1 %2").arg(80 + i % 500).arg(328 - i % 7); };

  // Chunks of points 0-30000, 30000-60001 and 60001-69999.
  const QStringList paths = svglayers();
  ASSERT_EQ(paths.size(), 3);
  const int firsts[] = {0, 30000, 60001}, lasts[] = {30000, 60001, 69999};
  for (int k = 0; k < 3; ++k) {
    const int j = firsts[k], e = lasts[k];
    EXPECT_TRUE(paths[k].startsWith("<path d=\"M " + point(j) + " L " + point(j + 1) + ' '));
    EXPECT_TRUE(paths[k].endsWith(' ' + point(e) + "\" stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"2\"/>"));
    // For n points the numbers take 2n - 1 separating blanks, one of which is doubled by the L
    // between the first two points; with the blanks after <path and M and before the three
    // attributes that makes 2n + 5. The first chunk has n = 30001, so 60007 blanks.
    EXPECT_EQ(paths[k].count(u' '), 2 * (e - j + 1) + 5);  // blanks after <path, M, L and the numbers, before 3 attributes
  }
  const QStringList pdf = pdflayers();
  EXPECT_EQ(pdf.first(), QStringLiteral("1 0 0 RG 2 w 80 100 m "));
  EXPECT_EQ(pdf.count(QStringLiteral("S ")), 3);
  EXPECT_EQ(pdf.filter(QRegularExpression(" m $")).size(), 3);
  // A chunk of n points is one "m" and n - 1 "l" lines: 30001, 30002 and 9999 points give these
  // three terms.
  EXPECT_EQ(pdf.filter(QRegularExpression(" l $")).size(), 30000 + 30001 + 9998);
  EXPECT_EQ(pdf[30001], QStringLiteral("S "));
  EXPECT_EQ(pdf[30002], QStringLiteral("%1 %2 m ").arg(80 + 30000 % 500).arg(100 + 30000 % 7));
  // The canvas draws it as one path.
  EXPECT_EQ(layers(record()).size(), 1);
}

// Coordinates pass through single precision: the float nearest to 123.4 is 123.400001525879 to 15
// digits. A single point still gives a path, with nothing after the L in SVG and no "l" line in
// PDF.
TEST_F(GraphTest, PolylineOfOnePointInSinglePrecision) {
  setviewport(*g, 80, 348, 80, 348);
  addpoints(*g, otype::Polyline, {123.4}, {328});
  EXPECT_EQ(layers(record()), QStringList{"path 123.400001525879 100 FFFF0000 w1"});
  EXPECT_EQ(svglayers(), QStringList{"<path d=\"M 123.400001525879 100 L\" stroke=\"rgb(255,0,0)\" "
                                     "fill=\"none\" stroke-width=\"1\"/>"});
  EXPECT_EQ(pdflayers(), (QStringList{"1 0 0 RG 1 w 123.400001525879 328 m ", "S "}));
}

TEST_F(GraphTest, PointListsOfUnequalLengthOrNone) {
  // Files store the two lists with their own counts: the shorter one rules,
  // and an empty polygon or polyline draws and writes nothing.
  addpoints(*g, otype::Polyline, {0, 0.5, 1}, {0, 0.5});
  // Two points remain, (0, 0.5) and (0.5, 0.5); the canvas polygon returns to the first one, which
  // makes three pairs of coordinates.
  addpoints(*g, otype::Polygon, {0, 0.5}, {0.5, 0.5, 1});
  addpoints(*g, otype::Polygon, {}, {});
  addpoints(*g, otype::Polyline, {0.5}, {});
  EXPECT_EQ(layers(record()), (QStringList{"path 80 348 214 214 FFFF0000 w1",
                                           "polygon 80 214 214 214 80 214 FFFF0000 w1"}));
  // Of the four objects only the two with at least one complete point are written.
  EXPECT_EQ(svglayers().size(), 2);
  EXPECT_EQ(pdflayers(), (QStringList{"1 0 0 RG 1 w 80 80 m ", "214 214 l ", "S ",
                                      "q 1 w 1 0 0 RG 80 214 m 214 214 l s Q "}));
  autoscale(*g, true, true);
  EXPECT_EQ(g->xscaleend, 1);
  EXPECT_EQ(g->yscaleend, 1);
}

TEST_F(GraphTest, PolygonFillAndOutline) {
  // The triangle (0, 0), (0.5, 0), (0.5, 0.5): pixels (80, 348), (214, 348),
  // (214, 214), PDF heights 80, 80, 214.
  const QString path = QStringLiteral("80 348 214 348 214 214 80 348");
  const QString svgd = QStringLiteral("<path d=\"M 80 348 L 214 348 214 214 80 348\" ");
  // The start point is not repeated here as it is in the canvas and SVG paths: the PDF operators s
  // (stroke) and b (fill and stroke) close the path themselves, and f fills it as if closed.
  const QString pdfpts = QStringLiteral("80 80 m 214 80 l 214 214 l ");
  // One way of filling and outlining the same triangle. The function set changes the graph's
  // options or the polygon's fields before rendering; canvas holds one entry per primitive, as
  // fill and outline are drawn separately there, while svg and pdf are one line each.
  struct Case {
    const char* what;
    std::function<void(grcontext&, grobject&)> set;
    QStringList canvas;
    QString svg, pdf;
  };
  // The translucent fills have alpha 0x40, that is 64 / 255 or about 0.25, which SVG writes as
  // fill-opacity and PDF selects with /GS1 gs. The outline stays opaque.
  const Case cases[] = {
      {"outline only", [](grcontext&, grobject&) {}, {"polygon " + path + " FFFF0000 w1"},
       svgd + "stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 1 w 1 0 0 RG " + pdfpts + "s Q "},
      {"filled regions", [](grcontext& g, grobject&) { g.filledpoly = true; },
       {"fillpolygon " + path + " 40FF0000", "polygon " + path + " FFFF0000 w1"},
       svgd + "stroke=\"rgb(255,0,0)\" fill=\"rgb(255,0,0)\" stroke-width=\"1\" fill-opacity=\"0.25\"/>",
       "q 1 w 1 0 0 RG 1 0 0 rg /GS1 gs " + pdfpts + "b Q "},
      {"never filled",
       [](grcontext& g, grobject& o) {
         g.filledpoly = true;
         // Wins over both the graph's "Filled regions" and the polygon's own fill colour.
         o.force_nofill = true;
         o.fillColor = 0xFF0000FFu;
       },
       {"polygon " + path + " FFFF0000 w1"},
       svgd + "stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 1 w 1 0 0 RG " + pdfpts + "s Q "},
      {"own fill, no outline, dashed",
       [](grcontext& g, grobject& o) {
         g.penwidth = 2;
         o.fillColor = 0xFF0000FFu;
         // Without an outline the dash style leaves no trace in the output, though the pen width
         // and stroke colour are still written.
         o.nostroke = true;
         o.style = TStrokeDash::Dash;
       },
       {"fillpolygon " + path + " FF0000FF"},
       svgd + "stroke=\"none\" fill=\"rgb(0,0,255)\" stroke-width=\"2\" fill-opacity=\"1\"/>",
       "q 2 w 1 0 0 RG 0 0 1 rg " + pdfpts + "f Q "},
      {"gradient without fill colour: unfilled",
       [](grcontext&, grobject& o) {
         // The polygon's fillColor is still 0 here, and that means no fill even when a gradient
         // value is set.
         o.colormapped = true;
         o.fillValue = 0;
       },
       {"polygon " + path + " FFFF0000 w1"},
       svgd + "stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 1 w 1 0 0 RG " + pdfpts + "s Q "},
      {"gradient, translucent",  // "Cold-hot" at 0 is blue
       [](grcontext&, grobject& o) {
         o.colormapped = true;
         o.fillValue = 0;
         // Only switches the fill on by not being 0: the colour drawn is the gradient's blue, not
         // this one.
         o.fillColor = 0xFF123456u;
         o.transparent = true;
       },
       {"fillpolygon " + path + " 400000FF", "polygon " + path + " FFFF0000 w1"},
       svgd + "stroke=\"rgb(255,0,0)\" fill=\"rgb(0,0,255)\" stroke-width=\"1\" fill-opacity=\"0.25\"/>",
       "q 1 w 1 0 0 RG 0 0 1 rg /GS1 gs " + pdfpts + "b Q "},
      {"without colours: gray fill, black outline",
       [](grcontext& g, grobject& o) {
         // The green fill becomes gray 85 = (0 + 255 + 0) / 3, or 0.333 in PDF, whereas the red
         // outline becomes plain black, not a gray.
         g.colors = false;
         o.fillColor = 0xFF00FF00u;
       },
       {"fillpolygon " + path + " FF555555", "polygon " + path + " FF000000 w1"},
       svgd + "stroke=\"rgb(0,0,0)\" fill=\"rgb(85,85,85)\" stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 1 w 0 0 0 RG 0.333 0.333 0.333 rg " + pdfpts + "b Q "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases change options of the graph itself, such as penwidth or colors; a new context
    // keeps them from reaching the next case. Axes and scale must then be set up again.
    g = newgraph(&bitmap, nullptr, nullptr);
    g->axes = false;
    updatescale(*g);
    c.set(*g, addpoints(*g, otype::Polygon, {0, 0.5, 0.5}, {0, 0, 0.5}));
    EXPECT_EQ(layers(record()), c.canvas);
    EXPECT_EQ(svglayers(), QStringList{c.svg});
    EXPECT_EQ(pdflayers(), QStringList{c.pdf});
  }
}

// Unlike polylines, rectangles are cut to the viewport before they are written, so their numbers
// stay within the plot area.
TEST_F(GraphTest, RectanglesCutToTheViewport) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    TalphaColor color;
    bool transparent, nostroke, reversex;
    QStringList canvas;
    QString svg, pdf;
  };
  // Half a world unit is 134 pixels. The left edge at -1 is cut to 0, pixel 80; the bar from 0.5
  // down to -2 ends at 0, pixel 348. A translucent fill has alpha 0x80, about 0.5, twice the
  // opacity of a polygon's. Colour 0 means no fill, and the outline is black whatever the fill. In
  // PDF the last operator tells the cases apart: b fills and strokes, s only strokes, f only
  // fills.
  const Case cases[] = {
      {"cut at the left edge", -1, 0, 0.5, 0.5, claRed, false, false, false,
       {"fillrect 80 214 214 348 FFFF0000", "rect 80 214 214 348 FF000000 w1"},
       "<rect width=\"134\" height=\"134\" x=\"80\" y=\"214\" fill=\"rgb(255,0,0)\" stroke=\"rgb(0,0,0)\" "
       "stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 0 0 0 RG 1 0 0 rg 1 w 80 80 134 134 re b Q "},
      {"translucent", 0, 0, 0.5, 0.5, claRed, true, false, false,
       {"fillrect 80 214 214 348 80FF0000", "rect 80 214 214 348 FF000000 w1"},
       "<rect width=\"134\" height=\"134\" x=\"80\" y=\"214\" fill=\"rgb(255,0,0)\" stroke=\"rgb(0,0,0)\" "
       "stroke-width=\"1\" fill-opacity=\"0.5\"/>",
       "q 0 0 0 RG 1 0 0 rg /GS1 gs 1 w 80 80 134 134 re b Q "},
      {"no colour: outline only", 0, 0, 0.5, 0.5, 0, false, false, false,
       {"rect 80 214 214 348 FF000000 w1"},
       "<rect width=\"134\" height=\"134\" x=\"80\" y=\"214\" fill=\"none\" stroke=\"rgb(0,0,0)\" "
       "stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 0 0 0 RG 1 w 80 80 134 134 re s Q "},
      {"no outline", 0, 0, 0.5, 0.5, claRed, false, true, false, {"fillrect 80 214 214 348 FFFF0000"},
       "<rect width=\"134\" height=\"134\" x=\"80\" y=\"214\" fill=\"rgb(255,0,0)\" stroke=\"none\" "
       "stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 0 0 0 RG 1 0 0 rg 1 w 80 80 134 134 re f Q "},
      // On a reversed x axis the corners are put in order: no negative width.
      {"reversed x", 0, 0, 0.5, 0.5, claRed, false, false, true,
       {"fillrect 214 214 348 348 FFFF0000", "rect 214 214 348 348 FF000000 w1"},
       "<rect width=\"134\" height=\"134\" x=\"214\" y=\"214\" fill=\"rgb(255,0,0)\" stroke=\"rgb(0,0,0)\" "
       "stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 0 0 0 RG 1 0 0 rg 1 w 214 80 134 134 re b Q "},
      // A bar below zero, top corner first, is cut at the bottom edge too.
      {"downward bar", 0, 0.5, 0.5, -2, claRed, false, false, false,
       {"fillrect 80 214 214 348 FFFF0000", "rect 80 214 214 348 FF000000 w1"},
       "<rect width=\"134\" height=\"134\" x=\"80\" y=\"214\" fill=\"rgb(255,0,0)\" stroke=\"rgb(0,0,0)\" "
       "stroke-width=\"1\" fill-opacity=\"1\"/>",
       "q 0 0 0 RG 1 0 0 rg 1 w 80 80 134 134 re b Q "},
      {"beyond the right edge", 1.5, 0, 2, 0.5, claRed, false, false, false, {}, QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves one rectangle per case; reversex is assigned in each round, so the reversed axis does
    // not last beyond its own case.
    cleargraph(*g);
    g->reversex = c.reversex;
    addrec(*g, c.x1, c.y1, c.x2, c.y2, 1, c.color, c.transparent, c.nostroke);
    EXPECT_EQ(layers(record()), c.canvas);
    // An empty string in the table stands for no line at all, not for an empty line.
    EXPECT_EQ(svglayers(), c.svg.isEmpty() ? QStringList() : QStringList{c.svg});
    EXPECT_EQ(pdflayers(), c.pdf.isEmpty() ? QStringList() : QStringList{c.pdf});
  }
}

TEST_F(GraphTest, BubblesInPixelsOrWorldUnits) {
  // Colour-mapped: radius 10 pixels (11 on the canvas), outline and fill
  // from the gradient ("Cold-hot" at 1 is red), fill written as given.
  addbubble(*g, 0.5, 0.5, 10, 0xFF00FF00u, 0xFF0000FFu, true, 1, 1, true);
  // Plain: radius 0.1 world units along x, outline in its colour, translucent
  // fill with "Filled regions", dashed outline.
  addbubble(*g, 0.25, 0.25, 0.1, claRed, 0, false, 0, 1, true);
  g->grobjects.back().style = TStrokeDash::Dash;
  // The centre lies at pixel 350.68, so a radius of 10 would reach back into the plot area, which
  // ends at 348; the centre alone decides.
  addbubble(*g, 1.01, 0.5, 10, claRed, claRed, true, 0, 1, true);  // centre outside: nothing
  g->filledpoly = true;
  // The canvas ellipses are one pixel larger all round than the radius: 214 - 11 = 203 for radius
  // 10, and 147 - 27.8 = 119.2 for 0.1 * 268 = 26.8. The documents keep the radius itself.
  EXPECT_EQ(layers(record()),
            (QStringList{"fillellipse 203 203 225 225 FFFF0000", "ellipse 203 203 225 225 FFFF0000 w1",
                         "fillellipse 119.2 253.2 174.8 308.8 40FF0000 o0.75",
                         "ellipse 119.2 253.2 174.8 308.8 FFFF0000 w1 dash1"}));
  const QString svgdoc = svg();
  // Matching the group from its opening to its closing tag also proves that the third bubble wrote
  // nothing.
  EXPECT_TRUE(svgdoc.contains(
      "<g clip-path=\"url(#cliprect)\">\r\n"
      "<circle cx=\"214\" cy=\"214\" r=\"10\" stroke=\"rgb(255,0,0)\" fill=\"rgb(0,0,255)\" stroke-width=\"1\" fill-opacity=\"1\"/>"
      "<circle cx=\"147\" cy=\"281\" r=\"26.8\" stroke=\"rgb(255,0,0)\" fill=\"rgb(255,0,0)\" stroke-width=\"1\" fill-opacity=\"0.25\"/>"
      "</g>\r\n"));
  const QStringList pdf = pdflayers();
  ASSERT_EQ(pdf.size(), 2);
  // The PDF outline starts at the circle's leftmost point, 214 - 10 = 204 here and 147 - 26.8 =
  // 120.2 for the second bubble.
  EXPECT_TRUE(pdf[0].startsWith("q 1 0 0 RG 0 0 1 rg 204 214 m "));
  EXPECT_TRUE(pdf[0].endsWith(" B Q "));
  EXPECT_TRUE(pdf[1].startsWith("q 1 0 0 RG 1 0 0 rg /GS1 gs 120.2 147 m "));

  // Without "Filled regions" a bubble without fill colour is an outline.
  g->filledpoly = false;
  // Entries 0 and 1 are the first bubble's fill and outline, so an outline at index 2 means the
  // second bubble had no fill before it.
  EXPECT_EQ(layers(record())[2], QStringLiteral("ellipse 119.2 253.2 174.8 308.8 FFFF0000 w1 dash1"));
  EXPECT_TRUE(svg().contains("r=\"26.8\" stroke=\"rgb(255,0,0)\" fill=\"none\""));
}

}  // namespace
}  // namespace vemra
