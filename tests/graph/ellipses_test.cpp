/*
 * Adds ellipses and coloured circles to a graph and checks the same shape in three outputs: the
 * primitives of the recording canvas, the SVG lines and the PDF content lines. The add functions
 * store objects in the graph, and the fixture renders it afresh at each call of record(),
 * svglayers() or pdflayers(), so a setting changed between two calls shows in the next output.
 * Expected pixels follow from the plot area: a graph value v in 0..1 lies at 80 + 268 v, counted
 * from the top for y unless the axis is reversed, as 1 - v.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <graph/docformat.h>
#include <graph/ellipses.h>
#include <graph/gradient.h>
#include <platform/alphacolors.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;


// The number of an attribute in the first SVG element that carries it.
double svgnumber(const QString& svg, const QString& attribute) {
  // Without a match the captured text is empty and the result is 0.
  const QRegularExpression re(attribute + QStringLiteral("=\"([-0-9.E]+)\""));
  return re.match(svg).captured(1).toDouble();
}

QString svgellipse(const QStringList& layers) {
  // indexOf matches the expression against whole strings, hence the ".*". The lines from this one
  // to the closing "/>" are joined with a bar, which makes the line breaks visible in the expected
  // texts.
  const qsizetype first = layers.indexOf(QRegularExpression(QStringLiteral("<ellipse.*")));
  return first < 0 ? QString() : layers.mid(first, layers.indexOf(QStringLiteral("/>"), first) - first + 1).join(u'|');
}

TEST_F(GraphTest, ConfidenceEllipseFollowsTheLevel) {
  // Three points: F with 2 and 1 degrees of freedom, k = 4 F.
  addellipse(*g, 0.5, 0.5, 1e-4, 0.25e-4, 0, 0, claRed, TStrokeDash::Solid, 3, false, false);
  const struct {
    double level, F;  // R: qf(level / 100, 2, 1)
  } cases[] = {{95, 199.49999999999966}, {90, 49.500000000000028}};
  for (const auto& c : cases) {
    g->ellipselevel = c.level;
    const QString e = svgellipse(svglayers());
    EXPECT_NEAR(svgnumber(e, QStringLiteral("rx")), std::sqrt(4 * c.F * 1e-4) * g->scalex, 1e-9) << c.level;
    EXPECT_NEAR(svgnumber(e, QStringLiteral("ry")), std::sqrt(4 * c.F * 0.25e-4) * g->scaley, 1e-9) << c.level;
  }
  // The object keeps its variances.
  EXPECT_EQ(g->grobjects[0].x1r, 1e-4);
  EXPECT_EQ(g->grobjects[0].x2, 1e-4);

  // A point count of 2 has no scaling: not drawn, not counted by autoscale.
  g->grobjects[0].a1 = 2;
  EXPECT_TRUE(layers(record()).isEmpty());
  EXPECT_TRUE(svglayers().isEmpty());
  addellipse(*g, 5, 5, 1, 1, 0, 0, claRed, TStrokeDash::Solid, 0, false, false);
  autoscale(*g, true, true);
  // The second ellipse reaches from 5 - 1 = 4. Had the first one at 0.5 counted, the axis would
  // start further left.
  EXPECT_EQ(g->xscalestart, 4);
}

TEST_F(GraphTest, EllipseInTheDocuments) {
  g->filledpoly = true;
  g->penwidth = 2;
  addellipse(*g, 0.3, 0.5, 0.25, 0.125, M_PI / 6, 0, claRed, TStrokeDash::Dash, 0, true, false);
  // In pixels, without a scale: the stroke is as wide all round. Turned by 30
  // degrees counterclockwise on the screen, where y grows downwards.
  EXPECT_EQ(svgellipse(svglayers()),
            "<ellipse cx=\"160.4\" cy=\"214\" rx=\"67\" ry=\"33.5\" transform=\"rotate(-30,160.4,214)\" "
            "stroke-width=\"2\" stroke=\"rgb(255,0,0)\" |fill-opacity=\"0.25\" |fill=\"rgb(255,0,0)\"| "
            "stroke-dasharray=\"5,5\"|/>");
  const QStringList pdf = pdflayers();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(pdf[0].startsWith(QStringLiteral("q 2 w 1 0 0 RG 1 0 0 rg /GS1 gs ")));
  EXPECT_TRUE(pdf[0].endsWith(QStringLiteral(" c B Q ")));

  // Reversed x mirrors the centre and the angle.
  g->reversex = true;
  g->filledpoly = false;
  g->grobjects[0].transparent = false;
  g->grobjects[0].style = TStrokeDash::Solid;
  // The mirrored centre is 80 + 0.7 * 268 = 267.6. An opaque, solid, unfilled ellipse has neither
  // an opacity nor a dash line.
  EXPECT_EQ(svgellipse(svglayers()),
            "<ellipse cx=\"267.6\" cy=\"214\" rx=\"67\" ry=\"33.5\" transform=\"rotate(30,267.6,214)\" "
            "stroke-width=\"2\" stroke=\"rgb(255,0,0)\" |fill=\"none\"|/>");
  EXPECT_TRUE(pdflayers()[0].startsWith(QStringLiteral("q 2 w 1 0 0 RG ")));
  EXPECT_TRUE(pdflayers()[0].endsWith(QStringLiteral(" c S Q ")));
}

// With unequal scales on the two axes the turned ellipse is another ellipse
// on the screen: the SVG one passes through the ends of the bitmap's curves.
TEST_F(GraphTest, SvgEllipseLiesOnTheBitmapOutline) {
  g->yscaleend = 3;
  // scalex and scaley are derived from the axis limits and have to be computed again after a
  // change; here scaley falls to a third.
  updatescale(*g);
  ASSERT_NE(g->scalex, g->scaley);
  for (const double angle : {0.0, M_PI / 6, 2.0, -1.0}) {
    cleargraph(*g);
    addellipse(*g, 0.4, 1.5, 0.3, 0.5, angle, 0, claRed, TStrokeDash::Solid, 0, false, true);
    const QString e = svgellipse(svglayers());
    const double cx = svgnumber(e, QStringLiteral("cx")), cy = svgnumber(e, QStringLiteral("cy"));
    const double rx = svgnumber(e, QStringLiteral("rx")), ry = svgnumber(e, QStringLiteral("ry"));
    const QRegularExpression rotate(QStringLiteral("rotate\\(([-0-9.e]+),"));
    const double turn = rotate.match(e).captured(1).toDouble() * M_PI / 180;
    // A scale in the transform would stretch the stroke as well, making it wider along one axis.
    EXPECT_FALSE(e.contains(QStringLiteral("scale")));
    // The reference bound to the member keeps the canvas returned by record() alive for the whole
    // loop.
    for (const Tprimitive& p : record().primitives) {
      if (p.op != QLatin1String("path")) continue;
      // The 13 points are a start and four curves of three points each, so points 0, 3, 6, 9 and
      // 12 are on the outline and the others are control points.
      for (int k = 0; k < 13; k += 3) {  // the curves' ends lie on the ellipse
        const double dx = p.values[2 * k] - cx, dy = p.values[2 * k + 1] - cy;
        // Turns the point back into the ellipse's own axes, where (u / rx, v / ry) has length 1 on
        // the outline. The tolerance is half a pixel relative to the larger radius.
        const double u = dx * std::cos(turn) + dy * std::sin(turn), v = -dx * std::sin(turn) + dy * std::cos(turn);
        EXPECT_NEAR(std::hypot(u / rx, v / ry), 1, 0.5 / std::max(rx, ry)) << angle << " point " << k;
      }
    }
  }
}

TEST_F(GraphTest, EllipseAnglesFillsAndColours) {
  struct Case {
    const char* what;
    double angle;
    bool filledpoly, nofill, colors;
    const char* rotate;
    const char* fill;      // SVG fill
    const char* canvas;    // canvas ops
    TalphaColor outline, fillcolor;
  };
  // Whole and half turns drop out of the angle, so 360 degrees give 0 and -270 give 90. The fill
  // is drawn before the outline, with alpha 0x40, which is 0.25 of 255 rounded; nofill wins over
  // filledpoly.
  const Case cases[] = {
      {"a full turn is no turn", 2 * M_PI, false, false, true, "rotate(0,214,214)", "none", "path", claRed, 0},
      {"-270 degrees are 90", -1.5 * M_PI, false, false, true, "rotate(-90,214,214)", "none", "path", claRed, 0},
      {"filled regions", 0, true, false, true, "rotate(0,214,214)", "rgb(255,0,0)", "fillpath path", claRed,
       0x40FF0000u},
      {"never filled", 0, true, true, true, "rotate(0,214,214)", "none", "path", claRed, 0},
      {"without colours", 0, true, false, false, "rotate(0,214,214)", "rgb(0,0,0)", "fillpath path", 0xFF000000u,
       0x40000000u},
  };
  for (const Case& c : cases) {
    cleargraph(*g);
    g->filledpoly = c.filledpoly;
    g->colors = c.colors;
    addellipse(*g, 0.5, 0.5, 0.2, 0.1, c.angle, 0, claRed, TStrokeDash::Solid, 0, true, c.nofill);
    const QString e = svgellipse(svglayers());
    EXPECT_TRUE(e.contains(c.rotate)) << c.what << " " << e.toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("|fill=\"%1\"|").arg(QLatin1String(c.fill)))) << c.what;
    const TrecordCanvas canvas = record();
    QStringList ops;
    for (const Tprimitive& p : canvas.primitives)
      if (p.op.contains(QStringLiteral("path"))) {
        ops << p.op;
        EXPECT_EQ(p.color, p.op == QLatin1String("path") ? c.outline : c.fillcolor) << c.what;
      }
    EXPECT_EQ(ops.join(u' '), QLatin1String(c.canvas)) << c.what;
  }
}

TEST_F(GraphTest, EllipseOutlineOnTheCanvas) {
  // A circle of radius 0.25 about (0.5, 0.5), turned by 90 degrees: the first
  // of the 13 points, (0.25, 0.5) before turning, comes to (0.5, 0.25), and
  // the curves end where they began.
  addellipse(*g, 0.5, 0.5, 0.25, 0.25, M_PI / 2, 0, claRed, TStrokeDash::Dot, 0, false, false);
  // The pen width is read from the graph at render time, so setting it after the ellipse was added
  // still counts.
  g->penwidth = 3;
  const TrecordCanvas c = record();
  const std::vector<Tprimitive> paths = [&] {
    std::vector<Tprimitive> out;
    for (const Tprimitive& p : c.primitives)
      if (p.op == QLatin1String("path")) out.push_back(p);
    return out;
  }();
  ASSERT_EQ(paths.size(), 1u);
  const std::vector<double>& v = paths[0].values;
  ASSERT_EQ(v.size(), 26u);
  // x is 80 + 0.5 * 268 = 214, and y = 0.25 lies at 80 + 0.75 * 268 = 281. Values 24 and 25 are
  // the last of the 13 points, 6 and 7 the end of the first curve.
  EXPECT_NEAR(v[0], 214, 1e-4);
  EXPECT_NEAR(v[1], 281, 1e-4);
  EXPECT_NEAR(v[24], 214, 1e-4);
  EXPECT_NEAR(v[25], 281, 1e-4);
  EXPECT_NEAR(v[6], 147, 1e-4);  // the quarter point: (0.25, 0.5) on the screen
  EXPECT_NEAR(v[7], 214, 1e-4);
  EXPECT_EQ(paths[0].thickness, 3);
  EXPECT_EQ(paths[0].dash, TStrokeDash::Dot);
}

TEST_F(GraphTest, EllipsesOutsideTheViewportWriteNothing) {
  // Boxes of half-width 0.1 about centres left, right, above, below and on
  // the edge of the viewport 0..1.
  const struct {
    double x, y;
    bool drawn;
  } cases[] = {{-0.15, 0.5, false}, {1.15, 0.5, false}, {0.5, 1.15, false}, {0.5, -0.15, false},
               {-0.05, 0.5, true},  {0.5, 1.05, true}};
  // A box counts as soon as it overlaps the viewport: about -0.15 it ends at -0.05 and is skipped,
  // about -0.05 it ends at 0.05 and is drawn.
  for (const auto& c : cases) {
    cleargraph(*g);
    addellipse(*g, c.x, c.y, 0.1, 0.1, 0, 0, claRed, TStrokeDash::Solid, 0, false, false);
    addcolcircle(*g, c.x, c.y, 0.1, 0.5, 0, false);
    EXPECT_EQ(layers(record()).size(), c.drawn ? 2 : 0) << c.x << ',' << c.y;
    // An unfilled shape takes three SVG lines: the element with its stroke, the fill and the
    // closing "/>".
    EXPECT_EQ(svglayers().size(), c.drawn ? 6 : 0);
    EXPECT_EQ(pdflayers().size(), c.drawn ? 2 : 0);
  }
}

TEST_F(GraphTest, ColouredCircle) {
  g->filledpoly = true;
  g->reversey = true;
  addcolcircle(*g, 0.25, 0.75, 0.1, 0.5, 0, true);
  const TalphaColor colour = gradientcolor(*g, 0.5);
  const QString c = svgcolor(colour);
  EXPECT_EQ(svgellipse(svglayers()), "<ellipse cx=\"147\" cy=\"281\" rx=\"26.8\" ry=\"26.8\" "
                                     "transform=\"rotate(0,147,281)\" stroke-width=\"1\" stroke=\"" + c + "\" |"
                                     "fill-opacity=\"0.25\" |fill=\"" + c + "\"|/>");
  const QString pdf = pdflayers().join(u'|');
  // The path is drawn about the origin and moved into place by the matrix. With y reversed the
  // centre is 281 from the top, which is 428 - 281 = 147 from the bottom, where PDF counts from.
  EXPECT_TRUE(pdf.startsWith(QStringLiteral("q 1 0 0 1 147 147 cm ") + pdfcolor(colour) + " RG " +
                             pdfcolor(colour) + " rg /GS1 gs -26.8 0 m ")) << pdf.toStdString();
  EXPECT_TRUE(pdf.endsWith(QStringLiteral(" -26.8 0 c B Q ")));
  QStringList fills;
  for (const Tprimitive& p : record().primitives)
    if (p.op == QLatin1String("fillpath")) fills << QString::number(p.color, 16);
  EXPECT_EQ(fills, QStringList{QString::number((colour & 0xFFFFFFu) | 0x40000000u, 16)});

  g->colors = false;
  g->filledpoly = false;
  EXPECT_TRUE(svgellipse(svglayers()).contains(QStringLiteral("stroke=\"rgb(0,0,0)\" |fill-opacity=\"0.25\" |fill=\"none\"|")));
}

}  // namespace
}  // namespace vemra
