#include <QBuffer>

#include <gtest/gtest.h>

#include <app/mainUnit.h>
#include <app/program/startup.h>
#include <graph/symbols.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

using Tadd = void (*)(grcontext&, double, double, int, TalphaColor);

// Every geometric symbol in red at world (0.25, 0.25), pixel (147, 281), PDF
// height 147, with the default size 1.5: its canvas primitives, its SVG
// element and its PDF content line, written out from the symbol templates
// (python3: '%.15g' of each coordinate expression).
struct Tsymbolcase {
  Tadd add;
  const char* canvas;  // primitives joined by "; "
  const char* svg;
  const char* pdf;
};
const Tsymbolcase symbolcases[] = {
      {adddot,
       "fillellipse 144 278 150 284 FFFF0000",
       "<circle cx=\"147\" cy=\"281\" r=\"3\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "q 1 0 0 rg 144 147 m 144 148.655352 145.344648 150 147 150 c 148.655352 150 150 148.655352 150 147 c 150 145.344648 148.655352 144 147 144 c 145.344648 144 144 145.344648 144 147 c f Q "},
      {addcross,
       "line 144 281 150 281 FFFF0000 w1; line 147 278 147 284 FFFF0000 w1",
       "<path d=\"M 144 281 L 150 281 M 147 278 L 147 284\" stroke-width=\"1\" stroke=\"rgb(255,0,0)\"/>",
       "1 0 0 RG 1 w 144 147 m 150 147 l 147 144 m 147 150 l S "},
      {addsquare,
       "rect 144 278 150 284 FFFF0000 w1",
       "<rect width=\"6\" height=\"6\" x=\"144\" y=\"278\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "1 0 0 RG 1 w 144 144 6 6 re S "},
      {addcrossx,
       "line 144 278 150 284 FFFF0000 w1; line 144 284 150 278 FFFF0000 w1",
       "<path d=\"M 144 278 L 150 284 M 144 284 L 150 278\" stroke-width=\"1\" stroke=\"rgb(255,0,0)\"/>",
       "1 0 0 RG 1 w 144 150 m 150 144 l 144 144 m 150 150 l S "},
      {addtriangle,
       "polygon 147 278.402 144 283.598 150 283.598 147 278.402 FFFF0000 w1",
       "<path d=\"M 147 278.402 L 144 283.598 150 283.598 147 278.402\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "1 0 0 RG 1 w 147 149.598 m 144 144.402 l 150 144.402 l s "},
      {addcircle,
       "ellipse 144 278 150 284 FFFF0000 w1",
       "<circle cx=\"147\" cy=\"281\" r=\"3\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "q 1 0 0 RG 144 147 m 144 148.655352 145.344648 150 147 150 c 148.655352 150 150 148.655352 150 147 c 150 145.344648 148.655352 144 147 144 c 145.344648 144 144 145.344648 144 147 c S Q "},
      {adddiamond,
       "polygon 147 278 144 281 147 284 150 281 147 278 FFFF0000 w1",
       "<path d=\"M 147 278 L 144 281 147 284 150 281 147 278\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "1 0 0 RG 1.5 w 147 150 m 144 147 l 147 144 l 150 147 l s "},
      {addlinesymbol,
       "fillrect 144 279.5 150 282.5 FFFF0000",
       "<rect width=\"6\" height=\"3\" x=\"144\" y=\"279.5\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 144 145.5 6 3 re f "},
      {addbar,
       "fillrect 145.5 278 148.5 284 FFFF0000",
       "<rect width=\"3\" height=\"6\" x=\"145.5\" y=\"278\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 145.5 144 3 6 re f "},
      {addfilledsq,
       "fillrect 144 278 150 284 FFFF0000",
       "<rect width=\"6\" height=\"6\" x=\"144\" y=\"278\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 144 144 6 6 re f "},
      {addstar,
       "line 144.879 278.879 149.121 283.121 FFFF0000 w1; line 144.879 283.121 149.121 278.879 FFFF0000 w1; line 147 278 147 284 FFFF0000 w1; line 144 281 150 281 FFFF0000 w1",
       "<path d=\"M 144.879 278.879 L 149.121 283.121 M 144.879 283.121 L 149.121 278.879 M 147 278 L 147 284 M 144 281 L 150 281\" stroke-width=\"1\" stroke=\"rgb(255,0,0)\"/>",
       "1 0 0 RG 1 w 144.879 149.121 m 149.121 144.879 l 144.879 144.879 m 149.121 149.121 l 147 150 m 147 144 l 144 147 m 150 147 l S "},
      {addoval,
       "ellipse 144 279.5 150 282.5 FFFF0000 w1",
       "<ellipse cx=\"147\" cy=\"281\" rx=\"3\" ry=\"1.5\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "q 1 0 0 RG 144 147 m 144 147.827676 145.344648 148.5 147 148.5 c 148.655352 148.5 150 147.827676 150 147 c 150 146.172324 148.655352 145.5 147 145.5 c 145.344648 145.5 144 146.172324 144 147 c S Q "},
      {addfilledtri,
       "fillpolygon 147 278.402 144 283.598 150 283.598 147 278.402 FFFF0000",
       "<path d=\"M 147 278.402 L 144 283.598 150 283.598\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 147 149.598 m 144 144.402 l 150 144.402 l f "},
      {addinvtri,
       "polygon 147 283.598 144 278.402 150 278.402 147 283.598 FFFF0000 w1",
       "<path d=\"M 147 283.598 L 144 278.402 150 278.402 147 283.598\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "1 0 0 RG 1 w 147 144.402 m 144 149.598 l 150 149.598 l s "},
      {addfillinvtri,
       "fillpolygon 147 283.598 144 278.402 150 278.402 147 283.598 FFFF0000",
       "<path d=\"M 147 283.598 L 144 278.402 150 278.402\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 147 144.402 m 144 149.598 l 150 149.598 l f "},
      {addfilldiamond,
       "fillpolygon 147 278 144 281 147 284 150 281 147 278 FFFF0000",
       "<path d=\"M 147 278 L 144 281 147 284 150 281\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 147 150 m 144 147 l 147 144 l 150 147 l f "},
};

TEST_F(GraphTest, EveryGeometricSymbolInAllThreeOutputs) {
  for (const Tsymbolcase& c : symbolcases) {
    cleargraph(*g);
    c.add(*g, 0.25, 0.25, 2, 0xFFFF0000u);
    SCOPED_TRACE(c.svg);
    EXPECT_EQ(layers(record()).join(QStringLiteral("; ")), QLatin1String(c.canvas));
    EXPECT_EQ(svglayers(), QStringList{QLatin1String(c.svg)});
    EXPECT_EQ(pdflayers(), QStringList{QLatin1String(c.pdf)});
  }
}

// A kind and colour drawn more than once becomes one form object, drawn by
// translation; a symbol drawn once keeps its own line. The form holds the
// symbol's line about the origin (the red circle of the table above moved
// by -147, -147).
TEST_F(GraphTest, RepeatedSymbolsShareOneFormInThePdf) {
  addcircle(*g, 0.25, 0.25, 2, 0xFFFF0000u);
  addcircle(*g, 0.5, 0.75, 2, 0xFFFF0000u);
  addcircle(*g, 0.25, 0.25, 2, 0xFF0000FFu);
  addcircle(*g, 0.5, 0.5, 4, 0xFF0000FFu);  // layer 4 is never drawn
  EXPECT_EQ(pdflayers(),
            (QStringList{"q 1 0 0 1 147 147 cm /S1 Do Q ", "q 1 0 0 1 214 281 cm /S1 Do Q ",
                         "q 0 0 1 RG 144 147 m 144 148.655352 145.344648 150 147 150 c 148.655352 150 150 148.655352 "
                         "150 147 c 150 145.344648 148.655352 144 147 144 c 145.344648 144 144 145.344648 144 147 c "
                         "S Q "}));
  const QByteArray doc = pdf();
  EXPECT_TRUE(doc.contains("4 0 obj<</Font <</F1 5 0 R>> /ExtGState << /GS1 <</ca 0.25>> >>\r\n/XObject << /S1 7 0 R >>"));
  const QByteArray form =
      "q 1 0 0 RG -3 0 m -3 1.655352 -1.655352 3 0 3 c 1.655352 3 3 1.655352 3 0 c 3 -1.655352 1.655352 -3 0 -3 c "
      "-1.655352 -3 -3 -1.655352 -3 0 c S Q \r\n";
  EXPECT_TRUE(doc.contains("7 0 obj << /Type /XObject /Subtype /Form /BBox [-4 -4 4 4] /Resources 4 0 R /Length " +
                           QByteArray::number(form.size()) + " >>\r\nstream\r\n" + form))
      << doc.toStdString();
  expectwellformedexports(0);
}

TEST_F(GraphTest, SymbolOptionsOfTheGraph) {
  for (const Tsymbolcase& c : symbolcases) c.add(*g, 0.25, 0.25, 2, 0x80FF0000u);
  const qsizetype kinds = std::size(symbolcases);

  // "Point symbols": every kind is drawn and written as a dot.
  g->pointsymbols = true;
  const QStringList dots = svglayers();
  ASSERT_EQ(dots.size(), kinds);
  EXPECT_EQ(dots.filter(QLatin1String(symbolcases[0].svg)).size(), kinds);
  EXPECT_EQ(layers(record()).filter(QStringLiteral("fillellipse 144 278 150 284 80FF0000")).size(), kinds);
  g->pointsymbols = false;

  // A translucent colour stays translucent on the canvas and is opaque in
  // both documents; without colours everything is black.
  for (const QString& p : layers(record())) EXPECT_TRUE(p.contains(QStringLiteral(" 80FF0000"))) << p.toStdString();
  EXPECT_EQ(svglayers().filter(QStringLiteral("rgb(255,0,0)")).size(), kinds);
  EXPECT_EQ(pdflayers().filter(QStringLiteral("1 0 0 ")).size(), kinds);
  g->colors = false;
  EXPECT_TRUE(layers(record()).filter(QStringLiteral("FF0000 ")).isEmpty());
  EXPECT_EQ(svglayers().filter(QStringLiteral("rgb(0,0,0)")).size(), kinds);
  EXPECT_EQ(pdflayers().filter(QStringLiteral("0 0 0 ")).size(), kinds);

  // Size 0 draws and writes nothing.
  g->symbolsize = 0;
  EXPECT_TRUE(layers(record()).isEmpty());
  EXPECT_TRUE(svglayers().isEmpty());
  EXPECT_TRUE(pdflayers().isEmpty());
}

TEST_F(GraphTest, SymbolPositionsViewportAndLogAxes) {
  addsquare(*g, 1, 0.5, 2, 0xFF000000u);     // on the right edge: drawn
  addsquare(*g, 1.001, 0.5, 2, 0xFF000000u);  // just outside: not drawn
  addsquare(*g, 0.5, 0.5, 4, 0xFF000000u);    // layer 4 is never drawn
  EXPECT_EQ(layers(record()), QStringList{"rect 345 211 351 217 FF000000 w1"});

  // On log axes a point at 100 stands at 2.
  cleargraph(*g);
  g->logx = g->logy = true;
  setviewport(*g, 0, 4, 0, 4);
  adddot(*g, 100, 100, 2, 0xFF000000u);
  EXPECT_EQ(layers(record()), QStringList{"fillellipse 211 211 217 217 FF000000"});
}

// A graph test with the program running, for the main window's user images.
class UserImageTest : public GraphTest {
 protected:
  void SetUp() override { startprogram({}); }
  void TearDown() override { endprogram(); }
};

TEST_F(UserImageTest, ImageSymbolsOnCanvasAndInSvgOnly) {
  QImage image(40, 40, QImage::Format_ARGB32);
  image.fill(0xFF2080C0u);
  mainForm->symbitmaps[3] = image;
  addimage(*g, 0.25, 0.25, 2, 3, 0xFFFF0000u);

  // Half size at the default symbol size, centred on pixel (147, 281).
  EXPECT_EQ(layers(record()), QStringList{"bitmap 0 0 39 39 137 271 157 291 40x40 smooth 00000000"});
  const QStringList lines = svglayers();
  const QString head = QStringLiteral("<image preserveAspectRatio=\"none\" width=\"20\" height=\"20\" x=\"137\" "
                                      "y=\"271\" xlink:href=\"data:image/png;base64,");
  ASSERT_TRUE(lines.first().startsWith(head));
  ASSERT_TRUE(lines.last().endsWith(QStringLiteral("\"/>")));
  // The PNG in lines of 76 characters decodes to the image itself.
  QString data = lines.join(QString()).mid(head.size());
  data.chop(3);
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size() - (i == 0 ? head.size() : 0), 76);
  EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(data.toLatin1()), "PNG").convertToFormat(QImage::Format_ARGB32), image);
  EXPECT_TRUE(pdflayers().isEmpty());

  // An image symbol ignores "Point symbols" and is drawn even at size 0.
  g->pointsymbols = true;
  g->symbolsize = 0;
  EXPECT_EQ(layers(record()), QStringList{"bitmap 0 0 39 39 147 281 147 281 40x40 smooth 00000000"});

  // An empty user image, or a number beyond 8, draws and writes nothing.
  cleargraph(*g);
  addimage(*g, 0.25, 0.25, 2, 4, 0);
  addimage(*g, 0.25, 0.25, 2, 9, 0);
  EXPECT_TRUE(layers(record()).isEmpty());
  EXPECT_TRUE(svglayers().isEmpty());
}

}  // namespace
}  // namespace vemra
