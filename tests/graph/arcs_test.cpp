#include <gtest/gtest.h>

#include <graph/arcs.h>
#include <platform/alphacolors.h>

#include "graphfixture.h"

namespace vemra {
namespace {


// A viewport from -1 to 1 on both axes: the origin is pixel (214, 214) and a
// world unit 134 pixels.
class ArcTest : public test::GraphTest {
 protected:
  ArcTest() { setviewport(*g, -1, 1, -1, 1); }
};

TEST(Arcs, BezierSegment) {
  // k = sin(s) (sqrt(4 + 3 tan^2(s / 2)) - 1) / 3 of the radius along the
  // tangent at each end: (sqrt(7) - 1) / 3 for a quarter turn, 0.04656 for 8
  // degrees.
  const struct {
    double sweep, k;
  } cases[] = {{90, (std::sqrt(7.0) - 1) / 3}, {8, 0.04656}};
  for (const auto& c : cases) {
    const std::array<QPointF, 4> b = arcbezier(0, 0, 2, 4, 0, c.sweep);  // centre (1, 2), radii 1, 2
    EXPECT_EQ(b[0], QPointF(2, 2));
    EXPECT_NEAR(b[1].x(), 2, 1e-15);
    EXPECT_NEAR((b[0].y() - b[1].y()) / 2, c.k, 1e-5) << c.sweep;
    const double t = c.sweep * M_PI / 180;
    EXPECT_NEAR(b[3].x(), 1 + std::cos(t), 1e-15);
    EXPECT_NEAR(b[3].y(), 2 - 2 * std::sin(t), 1e-15);
    EXPECT_NEAR(b[2].x() - b[3].x(), c.k * std::sin(t), 1e-6);
  }
}

TEST_F(ArcTest, ArcInAllThreeOutputs) {
  g->penwidth = 2;
  g->colors = false;  // an arc keeps its colour
  addarc(*g, 0, 0, 0, M_PI / 2, 0.5, -1, 1, claRed, TStrokeDash::Dash);
  const TrecordCanvas c = record();
  const QStringList drawn = layers(c);
  ASSERT_EQ(drawn.size(), 1);
  EXPECT_TRUE(drawn[0].startsWith(QStringLiteral("path 214 147 ")));  // from the end angle, clockwise
  EXPECT_TRUE(drawn[0].endsWith(QStringLiteral(" 281 214 FFFF0000 w2 dash1")));
  EXPECT_EQ(svglayers(), QStringList{"<path d=\"M 281 214 A 67 67 0 0 0 214 147\" fill=\"none\" "
                                     "stroke=\"rgb(255,0,0)\" stroke-width=\"2\"/>"});
  const QStringList pdf = pdflayers();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(pdf[0].startsWith(QStringLiteral("2 w 1 0 0 RG 214 281 m ")));
  EXPECT_EQ(pdf[0].count(QStringLiteral(" c ")), 11);  // 90 degrees in segments of 8.18
  EXPECT_TRUE(pdf[0].endsWith(QStringLiteral(" 281 214 c S ")));
}

TEST_F(ArcTest, SvgArcFlagsAndFullTurns) {
  // Wider than half a turn: the large arc; a full turn: two half turns, since
  // an arc between coinciding points draws nothing.
  const struct {
    double a1, a2;
    const char* d;
  } cases[] = {
      {0, M_PI / 2, "M 281 214 A 67 67 0 0 0 214 147"},
      {0, 1.5 * M_PI, "M 281 214 A 67 67 0 1 0 214 281"},
      {0, 2 * M_PI, "M 281 214 A 67 67 0 1 0 147 214 A 67 67 0 1 0 281 214"},
  };
  for (const auto& c : cases) {
    cleargraph(*g);
    addarc(*g, 0, 0, c.a1, c.a2, 0.5, 1, 1, claRed, TStrokeDash::Solid);
    EXPECT_EQ(svglayers(), QStringList{QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"rgb(255,0,0)\" "
                                                      "stroke-width=\"1\"/>").arg(QLatin1String(c.d))});
  }
  // A 359-degree arc is 44 PDF segments; an arc whose centre lies outside the
  // viewport is still drawn and written.
  cleargraph(*g);
  addarc(*g, 3, 3, 0, 359 * M_PI / 180, 0.5, 1, 1, claRed, TStrokeDash::Solid);
  EXPECT_EQ(layers(record()).size(), 1);
  EXPECT_EQ(pdflayers().join(u' ').count(QStringLiteral(" c ")), 44);
}

TEST_F(ArcTest, SectorInAllThreeOutputs) {
  g->penwidth = 2;
  addsector(*g, 0, 90, 0.5, 0, 0, 1, claRed, TStrokeDash::Dash, false, false);
  const QStringList drawn = layers(record());
  ASSERT_EQ(drawn.size(), 2);
  EXPECT_TRUE(drawn[0].startsWith(QStringLiteral("fillpath 214 214 214 147 ")));
  EXPECT_TRUE(drawn[0].endsWith(QStringLiteral(" FFFF0000")));
  EXPECT_TRUE(drawn[1].startsWith(QStringLiteral("path 214 214 214 147 ")));
  EXPECT_TRUE(drawn[1].endsWith(QStringLiteral(" FF000000 w2")));  // solid, whatever its style
  EXPECT_EQ(svglayers(), (QStringList{"<path d=\"M 214 214 L 281 214 A 67 67 0 ", "0",
                                      " 0 214 147 z\" fill=\"rgb(255,0,0)\" stroke=\"black\" stroke-width=\"2\"/>"}));
  const QStringList pdf = pdflayers();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(pdf[0].startsWith(QStringLiteral("2 w 1 0 0 rg 0 0 0 RG 214 214 m 214 281 l ")));
  EXPECT_TRUE(pdf[0].endsWith(QStringLiteral(" 281 214 c b ")));

  // Without colours: light gray.
  g->colors = false;
  EXPECT_TRUE(layers(record())[0].endsWith(QStringLiteral(" FFD3D3D3")));
  EXPECT_TRUE(svglayers()[2].contains(QStringLiteral("fill=\"rgb(211,211,211)\"")));
  EXPECT_TRUE(pdflayers()[0].startsWith(QStringLiteral("2 w 0.827 0.827 0.827 rg ")));
}

TEST_F(ArcTest, SectorLargeArcFlagAndSegments) {
  const struct {
    double a2;
    const char* flag;
    int segments;
  } cases[] = {{200, "1", 25}, {180, "1", 22}, {179.9, "0", 22}, {5, "0", 1}};
  for (const auto& c : cases) {
    cleargraph(*g);
    addsector(*g, 0, c.a2, 0.5, 0, 0, 1, claRed, TStrokeDash::Solid, false, false);
    EXPECT_EQ(svglayers().value(1), QLatin1String(c.flag)) << c.a2;
    EXPECT_EQ(pdflayers().join(u' ').count(QStringLiteral(" c ")), c.segments) << c.a2;
    EXPECT_EQ(layers(record()).size(), 2) << c.a2;
  }
  // A whole pie: two half turns in SVG.
  cleargraph(*g);
  addsector(*g, 0, 360, 0.5, 0, 0, 1, claRed, TStrokeDash::Solid, false, false);
  EXPECT_EQ(svglayers(), (QStringList{"<path d=\"M 214 214 L 281 214 A 67 67 0 ", "1",
                                      " 0 147 214 A 67 67 0 1 0 281 214 z\" fill=\"rgb(255,0,0)\" "
                                      "stroke=\"black\" stroke-width=\"1\"/>"}));
  // Entirely beyond one side of the viewport: nothing.
  cleargraph(*g);
  addsector(*g, 0, 90, 0.5, 2, 0, 1, claRed, TStrokeDash::Solid, false, false);
  EXPECT_TRUE(layers(record()).isEmpty());
  EXPECT_TRUE(svglayers().isEmpty());
  EXPECT_TRUE(pdflayers().isEmpty());
}

TEST_F(ArcTest, SectorOnUnequalScales) {
  // Half as many pixels per unit along y: an ellipse slice on the canvas and
  // in SVG, a circle slice of the x scale in PDF.
  setviewport(*g, -1, 1, -2, 2);
  addsector(*g, 0, 90, 0.5, 0, 0, 1, claRed, TStrokeDash::Solid, false, false);
  EXPECT_EQ(svglayers().value(0), QStringLiteral("<path d=\"M 214 214 L 281 214 A 67 33.5 0 "));
  EXPECT_EQ(svglayers().value(2).left(19), QStringLiteral(" 0 214 180.5 z\" fil"));
  EXPECT_TRUE(pdflayers().value(0).startsWith(QStringLiteral("1 w 1 0 0 rg 0 0 0 RG 214 214 m 214 281 l ")));
}

TEST_F(ArcTest, SectorRadiusTextAndLabel) {
  addsector(*g, 0, 90, 12.7, 0, 0, 1, claRed, TStrokeDash::Solid, true, true);
  ASSERT_EQ(g->grobjects.size(), 2u);
  const grobject& s = g->grobjects[0];
  EXPECT_NEAR(s.r, 3.5637059362410923, 1e-15);
  EXPECT_EQ(s.x1, -s.r);
  EXPECT_EQ(s.y2, s.r);
  EXPECT_EQ(s.text, QStringLiteral("12"));
  const grobject& label = g->grobjects[1];
  EXPECT_EQ(label.otyp, otype::TxtCenter);
  EXPECT_EQ(label.text, QStringLiteral("12"));
  EXPECT_EQ(label.tag, 2);
  EXPECT_EQ(label.Color, 0xFF000000u);
  EXPECT_TRUE(label.visible);
  EXPECT_NEAR(label.x1, 0.8 * s.r * std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(label.y1, 0.8 * s.r * std::sqrt(0.5), 1e-12);

  cleargraph(*g);
  addsector(*g, 0, 90, -3.7, 0, 0, 1, claRed, TStrokeDash::Solid, false, true);  // radius below 0
  addsector(*g, 0, 90, 0, 0, 0, 1, claRed, TStrokeDash::Solid, true, true);       // radius 0
  ASSERT_EQ(g->grobjects.size(), 2u);
  EXPECT_EQ(g->grobjects[0].text, QStringLiteral("-3"));
  EXPECT_EQ(g->grobjects[1].text, QStringLiteral("0"));
}

}  // namespace
}  // namespace vemra
