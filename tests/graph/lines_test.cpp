/*
 * Checks how lines, arrows and error bars are stored in a graph and then drawn by three outputs: a
 * recording canvas, SVG and PDF. Each test adds objects to the fixture's graph, renders it and
 * compares the exact drawing operations. Canvas and SVG count y downwards from the top while PDF
 * counts upwards, so on the 428-pixel page a pixel y appears in PDF as 428 - y. The expected
 * strings depend on the viewport, pen width and colour settings in force when the graph is
 * rendered.
 */
#include <gtest/gtest.h>

#include <graph/lines.h>
#include <platform/alphacolors.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;


// One missing coordinate out of four is enough to reject a line or an arrow when it is added, so
// nothing reaches the renderers. A bar with a missing position is still stored, which is why the
// final count is 1.
TEST_F(GraphTest, MissingEndsAddNoLineOrArrow) {
  addline(*g, 0, 0, 1, missingvalue, 1, claRed, TStrokeDash::Solid, -1);
  addarrow(*g, missingvalue, 0, 1, 1, 1, claRed, 8, -1, 0, false);
  EXPECT_TRUE(g->grobjects.empty());
  addhoribarline(*g, 0, 1, missingvalue, 1, claRed, TStrokeDash::Solid);  // bars are not tested
  EXPECT_EQ(g->grobjects.size(), 1u);
}

TEST_F(GraphTest, LinesClippedDashedAndInBlack) {
  struct Case {
    // World x of the two ends; y stays at 0.5, which is pixel 348 - 0.5 * 268 = 214 and the same
    // number in PDF.
    double x1, x2;
    TStrokeDash style;
    // Pixels; -1 asks for the default, which comes out as 1 here.
    double width;
    bool colors;
    QStringList canvas, svg, pdf;
  };
  // Left without its closing because the element is written over several lines: a dash attribute
  // may follow before the final "/>".
  const QString solid = QStringLiteral(
      "<line x1=\"80\" y1=\"214\" x2=\"348\" y2=\"214\" stroke-width=\"1\" stroke=\"rgb(255,0,0)\"");
  const Case cases[] = {
      // Clipped to the viewport at both edges of the plot area.
      {-1, 2, TStrokeDash::Solid, -1, true, {"line 80 214 348 214 FFFF0000 w1"}, {solid, "/>"},
       {"[] 0 d 1 w 1 0 0 RG 80 214 m 348 214 l S "}},
      // Entirely left of the viewport: nothing at all.
      {-2, -1, TStrokeDash::Solid, -1, true, {}, {}, {}},
      // Dashed: the documents' single pattern, ended on the same line.
      {-1, 2, TStrokeDash::Dash, -1, true, {"line 80 214 348 214 FFFF0000 w1 dash1"},
       {solid, " stroke-dasharray=\"5,5\"", "/>"},
       {"[5] 0 d 1 w 1 0 0 RG 80 214 m 348 214 l S [] 0 d "}},
      // A width of its own; without colours black everywhere.
      {0, 0.5, TStrokeDash::Dot, 2.5, false, {"line 80 214 214 214 FF000000 w2.5 dash2"},
       {"<line x1=\"80\" y1=\"214\" x2=\"214\" y2=\"214\" stroke-width=\"2.5\" stroke=\"rgb(0,0,0)\"",
        " stroke-dasharray=\"5,5\"", "/>"},
       {"[5] 0 d 2.5 w 0 0 0 RG 80 214 m 214 214 l S [] 0 d "}},
  };
  for (const Case& c : cases) {
    // Empties the graph so that only this case's line is rendered; colours are set anew each turn
    // because the last case switches them off.
    cleargraph(*g);
    g->colors = c.colors;
    addline(*g, c.x1, 0.5, c.x2, 0.5, 1, claRed, c.style, c.width);
    EXPECT_EQ(layers(record()), c.canvas);
    EXPECT_EQ(svglayers(), c.svg);
    EXPECT_EQ(pdflayers(), c.pdf);
  }
}

TEST_F(GraphTest, ArrowHeads) {
  // One world unit per pixel: world (x, 428 - y) is pixel (x, y).
  setviewport(*g, 80, 348, 80, 348);
  struct Case {
    // The shaft starts at x = 100, so x2 = 100 makes both ends coincide.
    double x2, headsize;
    int style;
    // Puts the head's tip at the middle of the shaft, (100 + 200) / 2 = 150, instead of at its
    // end.
    bool halfway;
    QStringList canvas, svg, pdf;
  };
  const QString shaft = QStringLiteral("line 100 100 200 100 FFFF0000 w1");
  const QString svgshaft = QStringLiteral(
      "<line x1=\"100\" y1=\"100\" x2=\"200\" y2=\"100\" stroke-width=\"1\" stroke=\"rgb(255,0,0)\"/>");
  const QString pdfshaft = QStringLiteral("[] 0 d 1 w 1 0 0 RG 100 328 m 200 328 l S ");
  // Arms of 8 pixels 30 degrees either side of the shaft (python3: 200 + 8 cos(150 deg)).
  const Case cases[] = {
      {200, 8, 0, false,
       {shaft, "line 200 100 193.071796769725 104 FFFF0000 w1", "line 200 100 193.071796769725 96 FFFF0000 w1"},
       {svgshaft, "<path d=\"M 193.071796769725 104 L 200 100 193.071796769725 96\" fill=\"none\" stroke=\"rgb(255,0,0)\"/>"},
       {pdfshaft, "193.071796769725 324 m 200 328 l 193.071796769725 332 l S "}},
      {200, 8, 0, true,
       {shaft, "line 150 100 143.071796769725 104 FFFF0000 w1", "line 150 100 143.071796769725 96 FFFF0000 w1"},
       {svgshaft, "<path d=\"M 143.071796769725 104 L 150 100 143.071796769725 96\" fill=\"none\" stroke=\"rgb(255,0,0)\"/>"},
       {pdfshaft, "143.071796769725 324 m 150 328 l 143.071796769725 332 l S "}},
      {200, 8, 1, false,
       {shaft, "polygon 200 100 193.071796769725 104 193.071796769725 96 200 100 FFFF0000 w1",
        "fillpolygon 200 100 193.071796769725 104 193.071796769725 96 200 100 FFFF0000"},
       {svgshaft, "<path d=\"M 200 100 L 193.071796769725 104 193.071796769725 96\" fill=\"rgb(255,0,0)\" stroke=\"rgb(255,0,0)\"/>"},
       {pdfshaft, "1 0 0 rg 193.071796769725 324 m 200 328 l 193.071796769725 332 l f "}},
      // No head: head style 2, head length 0, or coinciding ends.
      {200, 8, 2, false, {shaft}, {svgshaft}, {pdfshaft}},
      {200, 0, 0, false, {shaft}, {svgshaft}, {pdfshaft}},
      {100, 8, 0, false, {"line 100 100 100 100 FFFF0000 w1"},
       {"<line x1=\"100\" y1=\"100\" x2=\"100\" y2=\"100\" stroke-width=\"1\" stroke=\"rgb(255,0,0)\"/>"},
       {"[] 0 d 1 w 1 0 0 RG 100 328 m 100 328 l S "}},
  };
  for (const Case& c : cases) {
    // The viewport set before the loop has to survive this call, since every expected coordinate
    // relies on it.
    cleargraph(*g);
    addarrow(*g, 100, 328, c.x2, 328, 1, claRed, c.headsize, -1, c.style, c.halfway);
    EXPECT_EQ(layers(record()), c.canvas);
    EXPECT_EQ(svglayers(), c.svg);
    EXPECT_EQ(pdflayers(), c.pdf);
  }
}

// Bars are dropped when wholly outside the viewport but otherwise drawn at full length: world y -1
// and 2 become pixels 348 + 268 = 616 and 348 - 536 = -188. Caps reach 3 pixels either side of the
// bar.
TEST_F(GraphTest, ErrorBarsAreSolidInTheDocumentsAndUnclipped) {
  g->penwidth = 2;
  addhoribarline(*g, 0.25, 0.75, 0.5, 1, claRed, TStrokeDash::Dash);
  addvertbarline(*g, -1, 2, 0.5, 1, claRed, TStrokeDash::Solid);   // reaches beyond the viewport
  addvertbarline(*g, 0.5, 0.5, 0.25, 1, claRed, TStrokeDash::Solid);  // ends coincide: caps all the same
  addhoribarline(*g, -2, -1, 0.5, 1, claRed, TStrokeDash::Solid);  // left of the viewport: nothing
  EXPECT_EQ(layers(record()),
            (QStringList{"line 147 214 281 214 FFFF0000 w2 dash1", "line 147 211 147 217 FFFF0000 w2 dash1",
                         "line 281 211 281 217 FFFF0000 w2 dash1", "line 214 616 214 -188 FFFF0000 w2",
                         "line 211 616 217 616 FFFF0000 w2", "line 211 -188 217 -188 FFFF0000 w2",
                         "line 147 214 147 214 FFFF0000 w2", "line 144 214 150 214 FFFF0000 w2",
                         "line 144 214 150 214 FFFF0000 w2"}));
  // Bar and both caps share one path, and the dashed first bar carries no dash attribute.
  EXPECT_EQ(svglayers(),
            (QStringList{"<path d=\"M 147 214 L 281 214 M 147 211 L 147 217 M 281 211 L 281 217\" "
                         "stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"2\"/>",
                         "<path d=\"M 214 616 L 214 -188 M 211 616 L 217 616 M 211 -188 L 217 -188\" "
                         "stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"2\"/>",
                         "<path d=\"M 147 214 L 147 214 M 144 214 L 150 214 M 144 214 L 150 214\" "
                         "stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"2\"/>"}));
  // The y values are flipped, so the cap from pixel 211 to 217 runs from 217 to 211 here.
  EXPECT_EQ(pdflayers(),
            (QStringList{"1 0 0 RG 2 w 147 214 m 281 214 l 147 217 m 147 211 l 281 217 m 281 211 l S ",
                         "1 0 0 RG 2 w 214 -188 m 214 616 l 211 -188 m 217 -188 l 211 616 m 217 616 l S ",
                         "1 0 0 RG 2 w 147 214 m 147 214 l 144 214 m 150 214 l 144 214 m 150 214 l S "}));
}

}  // namespace
}  // namespace vemra
