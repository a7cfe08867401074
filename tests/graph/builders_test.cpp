/*
 * Checks how the plotting functions turn data arrays into display list objects. Each test calls
 * them on the fixture's graph, turns the list into short strings with `objects`, and so compares
 * kind, layer, coordinates and colour at once; fields that the strings leave out, such as the dash
 * style and visibility, are read from the objects themselves. The data arrays carry a filler at
 * index 0 and count their rows from 1. Objects pile up in the graph, so `cleargraph` comes first
 * wherever a new list is to start.
 */
#include <gtest/gtest.h>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/polygons.h>
#include <graph/symbols.h>
#include <platform/alphacolors.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

constexpr double M = missingvalue;

// The objects of the display list in a short form: kind number, layer,
// then the fields that the kind uses.
QStringList objects(const grcontext& g) {
  QStringList out;
  for (const grobject& o : g.grobjects) {
    QString s = QStringLiteral("%1/%2 ").arg(int(o.otyp)).arg(o.tag);
    switch (o.otyp) {
      case otype::Line:
        s += QStringLiteral("(%1,%2)-(%3,%4) w%5").arg(o.x1).arg(o.y1).arg(o.x2).arg(o.y2).arg(o.width);
        break;
      case otype::Rec:
        s += QStringLiteral("(%1,%2)-(%3,%4)").arg(o.x1).arg(o.y1).arg(o.x2).arg(o.y2);
        break;
      case otype::Polygon:
      case otype::Polyline:
        // A polyline without points adds nothing here, which is why an empty one reads "49/2
        // ffff0000" with two spaces.
        for (std::ptrdiff_t i = 0; i < vertexcount(o); ++i)
          s += QStringLiteral("(%1,%2)").arg(o.pointlistx[i]).arg(o.pointlisty[i]);
        break;
      default:
        s += QStringLiteral("(%1,%2)").arg(o.x1).arg(o.y1);
        if (!o.text.isEmpty()) s += u' ' + o.text;
    }
    // Eight hex digits with leading zeros keep the alpha byte in view: 0x80336699 would read
    // 80336699.
    out << s + QStringLiteral(" %1").arg(o.Color, 8, 16, QLatin1Char('0'));
  }
  return out;
}

TEST_F(GraphTest, SymbolsByNameAndRowIndexing) {
  // Row 3 has a missing y: rows 1, 2 and 4 take names, labels and colours
  // of their own rows.
  const TarrayD x = {0, 1, 2, 3, 4}, y = {0, 10, 20, M, 40};
  // String lists count from 0 and the data arrays from 1, so row i takes names[i - 1]: row 4 gets
  // "Image 2" and colors[4], although it is only the third symbol drawn.
  const QStringList names = {"Square", "Label text", "Dot", "Image 2"};
  const QStringList labels = {"a", "b", "c", "d"};
  const TarrayCol colors = {0, 0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u};
  plotsymbols(*g, x, y, 2, names, labels, colors, false);
  EXPECT_EQ(objects(*g), (QStringList{"3/2 (1,10) ff000001", "55/2 (2,20) b ff000002", "53/2 (4,40) ff000004"}));
  EXPECT_TRUE(g->grobjects[1].visible);
  EXPECT_EQ(g->grobjects[2].symbol, 2);

  // Names are exact: case, numbers beyond 8 and empty names add nothing.
  cleargraph(*g);
  for (const char* name : {"dot", "Image 9", "Image 0", "", "Fill diamond", "Inv. triang"})
    addsymbol(*g, 1, 2, 3, QLatin1String(name), QStringLiteral("t"), claRed);
  EXPECT_EQ(objects(*g), (QStringList{"27/3 (1,2) ffff0000", "25/3 (1,2) ffff0000"}));

  // Index symbols stand at start + i - 1, flipped on request.
  cleargraph(*g);
  // The value 7 has index 3 and stands at 10 + 3 - 1 = 12; the gap at index 2 keeps its place, so
  // later symbols do not move up.
  plotindexsymbols(*g, {0, 5, M, 7}, {"Bar", "Bar", "Star"}, {}, 10, claRed, true);
  EXPECT_EQ(objects(*g), (QStringList{"9/2 (5,10) ffff0000", "11/2 (7,12) ffff0000"}));
}

TEST_F(GraphTest, DotsAndLabelsOfPairsAndIndices) {
  plotxy(*g, {0, 2, M}, {0, 5, 1}, claRed, true);  // flipped: (2, 5) goes to x = 5
  // With start 0 the values 4 and 6 stand at 0 + 1 - 1 = 0 and 0 + 3 - 1 = 2.
  plotindex(*g, {0, 4, M, 6}, 0, claRed, false);
  plotrowlabels(*g, {0, 1, 2}, {0, 3, 4}, claRed, {"r1", "r2"}, false, false);
  // The offset 2 shifts the labels against the rows: row 1 takes label 1 + 2, "r3". Row 2 has no y
  // and adds nothing.
  plotoffsetlabels(*g, {0, 1, 2}, {0, 3, M}, claRed, {"r1", "r2", "r3"}, 2, true, false);
  EXPECT_EQ(objects(*g), (QStringList{"1/2 (5,2) ffff0000", "1/2 (0,4) ffff0000", "1/2 (2,6) ffff0000",
                                      "13/2 (1,3) r1 ffff0000", "13/2 (2,4) r2 ffff0000",
                                      "13/2 (1,3) r3 ffff0000"}));
  EXPECT_FALSE(g->grobjects[3].visible);
  EXPECT_TRUE(g->grobjects[5].visible);
}

TEST_F(GraphTest, VectorLinesStepsStemsAndBars) {
  // The line bridges a missing element and returns the last position.
  EXPECT_EQ(plotvectorline(*g, {0, 5, M, 7}, 1, claRed, TStrokeDash::Dash, false, 2), 3);
  EXPECT_EQ(objects(*g), QStringList{"0/1 (1,5)-(3,7) w2 ffff0000"});
  EXPECT_EQ(g->grobjects[0].style, TStrokeDash::Dash);
  cleargraph(*g);
  EXPECT_EQ(plotvectorline(*g, {0, M, M}, 1, claRed, TStrokeDash::Solid, false, -1), -2147483647.0);
  EXPECT_TRUE(g->grobjects.empty());

  // Each value gives a tread one unit wide, joined to the next by a riser: 2 and 4 from position 0
  // make (0,2)-(1,2), (1,2)-(1,4) and (1,4)-(2,4).
  plotsteps(*g, {0, 2, 4}, 0, claRed, false);
  plotsteps(*g, {0, 2, M, 3}, 0, claRed, true);  // risers to a missing value are dropped
  EXPECT_EQ(objects(*g), (QStringList{"0/1 (0,2)-(1,2) w-1 ffff0000", "0/1 (1,2)-(1,4) w-1 ffff0000",
                                      "0/1 (1,4)-(2,4) w-1 ffff0000", "0/1 (2,0)-(2,1) w-1 ffff0000",
                                      "0/1 (3,2)-(3,3) w-1 ffff0000"}));
  cleargraph(*g);
  plotstems(*g, {0, -1, M, 2}, 5, claRed, false);
  EXPECT_EQ(objects(*g), (QStringList{"0/1 (5,0)-(5,-1) w-1 ffff0000", "0/1 (7,0)-(7,2) w-1 ffff0000"}));

  // Two series share the band 2.75 to 3.25 around position 3.
  cleargraph(*g);
  const TarrayCol colors = {0, 0xFF000001u, 0xFF000002u, 0xFF000003u};
  const TarrayD v = {0, M, M, 8};
  // Each of the two series gets half of the band of 0.5: series 1 spans 2.75 to 3 and series 2
  // spans 3 to 3.25. The third call swaps the axes, so its bar lies along x.
  plotbars(*g, v, 1, 1, 2, colors, false);
  plotbars(*g, v, 1, 2, 2, colors, false);
  plotbars(*g, v, 1, 2, 2, colors, true);
  EXPECT_EQ(objects(*g), (QStringList{"15/1 (2.75,0)-(3,8) ff000003", "15/1 (3,0)-(3.25,8) ff000003",
                                      "15/1 (0,3)-(8,3.25) ff000003"}));
  EXPECT_FALSE(g->grobjects[0].transparent || g->grobjects[0].nostroke);
}

TEST_F(GraphTest, PolylinesAndSilhouettes) {
  addpolyline(*g, {0, 1, 2, M, 4}, {0, 5, M, 7, 8}, 2, claRed, TStrokeDash::Dot, true, 1.5);
  // Its single row lacks x, yet the call still adds an object, so code that walks polylines must
  // expect zero vertices.
  addpolyline(*g, {0, M}, {0, 1}, 2, claRed, TStrokeDash::Solid, false, -1);  // appended, empty
  EXPECT_EQ(objects(*g), (QStringList{"49/2 (5,1)(8,4) ffff0000", "49/2  ffff0000"}));
  EXPECT_EQ(g->grobjects[0].style, TStrokeDash::Dot);
  EXPECT_EQ(g->grobjects[0].width, 1.5);

  cleargraph(*g);
  plotsilhouette(*g, {0, 1, 2, 1}, 0, 1, claRed, false);
  plotsilhouettexy(*g, {0, 2, 3}, {0, 5, 6}, 0, claRed, true);
  plotsilhouette(*g, {0, M}, 0, 1, claRed, false);  // nothing present: no polygon
  EXPECT_EQ(objects(*g), (QStringList{"47/0 (1,1)(2,2)(3,1)(3,0)(1,0) ffff0000",
                                      "47/0 (5,2)(6,3)(0,3)(0,2) ffff0000"}));
  const grobject& o = g->grobjects[0];
  EXPECT_TRUE(o.nostroke && o.transparent && !o.colormapped && !o.force_nofill);
  EXPECT_EQ(o.fillColor, claRed);
}

TEST_F(GraphTest, APlotOfEveryKindExportsWellFormedDocuments) {
  // One series per builder, every symbol name, the stroke kinds, areas and
  // axes with category labels; the SVG must parse and the PDF pass qpdf.
  g->axes = true;
  g->frame = false;
  const TarrayD x = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const TarrayD y = {0, 3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, M};
  QStringList names;
  for (int i = 0; i < 16; ++i) names << symbolname(i);
  // Rows 1 to 16 need 17 elements, since index 0 is unused; the alpha byte 0x80 brings partly
  // transparent colours into the exports.
  TarrayCol colors(17);
  colors.fill(0x80336699u);
  plotsymbols(*g, x, y, 2, names, {}, colors, false);
  addsymbol(*g, 8, 8, 2, QStringLiteral("Label text"), QStringLiteral("R&D <1>"), claRed);
  addpolyline(*g, x, y, 2, claRed, TStrokeDash::DashDot, false, 2);
  plotsilhouette(*g, y, 0, 1, 0xFF00FF00u, false);
  plotvectorline(*g, y, 1, claRed, TStrokeDash::Dash, false, -1);
  plotsteps(*g, y, 0, claRed, false);
  plotbars(*g, y, 1, 1, 2, colors, false);
  addarrow(*g, 1, 1, 5, 5, 1, claRed, 8, -1, 1, true);
  addhoribarline(*g, 2, 4, 6, 1, claRed, TStrokeDash::Dot);
  addvertbarline(*g, 2, 4, 6, 1, claRed, TStrokeDash::Solid);
  addbubble(*g, 10, 5, 1, claRed, 0, false, 0, 1, true);
  addbubble(*g, 12, 5, 6, claRed, claRed, true, 0.5, 1, false);
  g->filledpoly = true;
  g->xlabels = true;
  g->M = 2;
  g->xlabelstringlist = {"A & B", "<C>"};
  g->xlabeltext = QStringLiteral("Sample (n)");
  // The backslash is the escape character of PDF strings, as & and < are special in XML, so the
  // labels put both kinds of escaping to work.
  g->ylabeltext = QStringLiteral("Value \\ m\u00B2");
  autoscale(*g, true, true);

  expectwellformedexports(100);
}

}  // namespace
}  // namespace vemra
