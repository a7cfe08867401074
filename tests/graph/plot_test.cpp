/*
 * Renders the fixture's graph and checks what a whole pass puts out: the primitives recorded by a
 * canvas, the lines of the SVG and PDF documents, and the pixels of a real bitmap. Tests set
 * options or add labels on the shared context g, run a pass and compare, then often change one
 * option and run again, so later expectations in a test depend on the settings made before them.
 * The plot area is pixels 80 to 348 of a 428 x 428 bitmap.
 */
#include <QLocale>
#include <QThread>

#include <gtest/gtest.h>

#include <graph/docformat.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <numerics/interrupt.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

// The ops and texts of a recording, without their state.
QStringList outline(const TrecordCanvas& c) {
  QStringList out;
  // A text is represented by what stands between its first two apostrophes, so labels compared
  // this way must not contain one themselves.
  for (const Tprimitive& p : c.primitives)
    out << (p.op == QLatin1String("text") ? p.text.section(u'\'', 1, 1) : p.op);
  return out;
}

// Layers are drawn in ascending order of tag, whatever the order of adding; within a layer the
// order of adding holds, hence "two later" after "two". Tags 4 and 11 do not appear in the pass.
// The title comes after "restore" because it lies in the margin, outside the clip.
TEST_F(GraphTest, PassOrderLayersAndClip) {
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("two"), true);
  addtext(*g, 0.5, 0.5, 1, 0, QStringLiteral("one"), true);
  addtext(*g, 0.5, 0.5, 4, 0, QStringLiteral("four"), true);
  addtext(*g, 0.5, 0.5, 11, 0, QStringLiteral("eleven"), true);
  addtext(*g, 0.5, 0.5, 0, 0, QStringLiteral("zero"), true);
  addtext(*g, 0.6, 0.5, 2, 0, QStringLiteral("two later"), true);
  g->title = QStringLiteral("Title");
  TrecordCanvas c = record();
  EXPECT_EQ(outline(c), (QStringList{"clear", "rect", "save", "clip", "zero", "one", "two",
                                     "two later", "restore", "Title"}));
  EXPECT_EQ(c.primitives[0].str(), QStringLiteral("clear FFFFFFFF"));
  EXPECT_EQ(c.primitives[1].str(), QStringLiteral("rect 80 80 348 348 FF000000 w1"));
  EXPECT_EQ(c.primitives[3].str(), QStringLiteral("clip 80 80 348 348"));

  // Without a frame the bitmap is not clipped to the plot area, and a legend
  // hides the title.
  g->frame = false;
  g->legend = true;
  c = record();
  EXPECT_EQ(outline(c), (QStringList{"clear", "save", "clip", "zero", "one", "two", "two later",
                                     "restore"}));
  EXPECT_EQ(c.primitives[2].str(), QStringLiteral("clip 0 0 428 428"));
}

// The documents clip to the plot area even without a frame, and the blue background is drawn only
// together with the frame. PDF rectangles are given as corner, width and height (80 80 268 268),
// canvas ones as two corners (80 80 348 348).
TEST_F(GraphTest, FrameAndClipInTheDocuments) {
  g->blue = true;
  g->frame = false;
  const QStringList svglines = svg().split(QStringLiteral("\r\n"));
  EXPECT_FALSE(svglines.join(u' ').contains(QStringLiteral("<rect width")));
  EXPECT_TRUE(svglines.contains(QStringLiteral("<g clip-path=\"url(#cliprect)\">")));
  EXPECT_EQ(pdfcontent(), (QStringList{"q 80 80 268 268 re W n ", "Q "}));

  g->frame = true;
  TrecordCanvas c(428, 428);
  const QStringList framed = QString::fromUtf8(document(Tdocumentkind::svg, &c)).split(QStringLiteral("\r\n"));
  // The canvas passed to document() records the drawing as well. ADD8E6 is 173, 216, 230 in the
  // SVG and, divided by 255, 0.678 0.847 0.902 in the PDF.
  EXPECT_EQ(c.lines(QStringLiteral("fillrect")), QStringList{"fillrect 80 80 348 348 FFADD8E6"});
  EXPECT_TRUE(framed.contains(
      QStringLiteral("<rect width=\"268\" height=\"268\" x=\"80\" y=\"80\" stroke=\"black\" fill=\"rgb(173,216,230)\"/>")));
  EXPECT_EQ(pdfcontent().first(), QStringLiteral("1 w 0.678 0.847 0.902 rg 0 0 0 RG 80 80 268 268 re B "));
  g->blue = false;
  EXPECT_EQ(pdfcontent().first(), QStringLiteral("1 w 0 0 0 RG 80 80 268 268 re S "));
}

TEST_F(GraphTest, TitleInAllThreeOutputs) {
  g->title = QStringLiteral("Growth (mm)");
  TrecordCanvas c(428, 428);
  // The expected box is measured here, so this canvas needs the graph's font and size first.
  c.setfont(g->font, g->fontsize);
  const double tw = c.textwidth(g->title), th = c.textheight(g->title);
  const QString doc = QString::fromUtf8(document(Tdocumentkind::svg, &c));
  // The title is centred on x = 428 / 2 and on y = 80 / 2, the middle of the top margin. SVG
  // anchors the text at its middle, while PDF starts at the left end, 214 - tw / 2, with the
  // baseline at 428 - 50 = 378.
  EXPECT_EQ(c.primitives.back().values, (std::vector<double>{214 - tw / 2, 40 - th / 2, 214 + tw / 2, 40 + th / 2}));
  EXPECT_TRUE(doc.contains(QStringLiteral("<text x=\"214\" y=\"50\" font-size=\"11\" text-anchor=\"middle\" "
                                          "fill=\"black\" font-family=\"Arial\">Growth (mm)</text>\r\n</svg>\r\n")));
  EXPECT_EQ(pdfcontent().last(), QStringLiteral("0 0 0 rg BT /F1 11 Tf %1 378 Td (Growth \\(mm\\))Tj ET ")
                                      .arg(floattext(214 - tw / 2)));
}

TEST_F(GraphTest, EarlyStopsLeaveOnlyTheBackground) {
  addtext(*g, 0.5, 0.5, 2, 0, QStringLiteral("x"), true);
  g->title = QStringLiteral("T");
  g->xscaleend = 0;  // zero width
  EXPECT_EQ(record().lines(), QStringList{"clear FFFFFFFF"});
  EXPECT_TRUE(svg().isEmpty());
  // Comparisons with NaN are false, so a test for width <= 0 alone would let this one through.
  g->xscaleend = std::nan("");
  EXPECT_EQ(record().lines(), QStringList{"clear FFFFFFFF"});
  g->xscaleend = 1;
  g->yscalestart = 2;  // negative height
  EXPECT_TRUE(pdf().isEmpty());

  // A bitmap of 150 x 150 with margins of 80 stays white, without a thumbnail.
  QImage small(150, 150, QImage::Format_ARGB32_Premultiplied);
  // Red beforehand, so that a white pixel proves the pass cleared the bitmap before it stopped:
  // 150 - 2 * 80 leaves a plot area of -10 pixels.
  small.fill(Qt::red);
  g->bitmap = &small;
  // Makes the viewport valid again, which leaves the bitmap's size as the only reason to stop.
  g->yscalestart = 0;
  plot(*g);
  EXPECT_EQ(small.pixel(75, 75), 0xFFFFFFFFu);
  EXPECT_TRUE(g->thumbnail.isNull());
}

TEST_F(GraphTest, BitmapAndThumbnail) {
  g->blue = true;
  addtext(*g, 0.5, 0.5, 2, 0xFFFF0000u, QStringLiteral("MMMM"), true);
  plot(*g);
  EXPECT_EQ(bitmap.pixel(10, 10), 0xFFFFFFFFu);    // margin: white
  EXPECT_EQ(bitmap.pixel(300, 300), 0xFFADD8E6u);  // plot area: the frame colour
  EXPECT_LT(qGreen(bitmap.pixel(80, 200)), 150);  // the frame line
  // Which pixels the glyphs cover depends on the font, so one clearly red pixel near the label's
  // anchor (214, 214) is enough.
  bool red = false;
  for (int x = 214; x < 250; ++x)
    for (int y = 205; y < 224; ++y) red |= qRed(bitmap.pixel(x, y)) > 200 && qBlue(bitmap.pixel(x, y)) < 100;
  EXPECT_TRUE(red);
  EXPECT_EQ(g->thumbnail.size(), QSize(80, 80));
  EXPECT_EQ(g->thumbnail.pixel(20, 60), 0xFFADD8E6u);
}

// A stop asked for while a long display list of areas is drawn (on a pool
// thread): the check runs on the thread that asked for the pass, its
// exception leaves plot() there, the thumbnail stays as it was, and the next
// pass draws the whole list.
TEST_F(GraphTest, AStoppedPassEndsOnTheCallingThread) {
  // A local type, so EXPECT_THROW can only be met by the exception thrown from the check below.
  struct Tstopped {};
  for (int i = 0; i < 20000; ++i) {
    const double y = i / 20000.0;
    addvertices(*g, otype::Polygon, QPolygonF{{0, y}, {1, y}, {0.5, y + 0.001}}, 1, 0xFF0000FFu);
  }
  plot(*g);
  // Deep copies, since the passes below paint into the same bitmap again.
  const QImage drawn = bitmap.copy(), thumbnail = g->thumbnail.copy();
  const QThread* checkthread = nullptr;
  int checks = 0;
  {
    const Tinterruptscope scope([&] {
      checkthread = QThread::currentThread();
      // Throwing at the second check means the pass had already gone on past one; the count of 2
      // afterwards shows that no check followed the exception.
      if (++checks == 2) throw Tstopped{};
    });
    // Changes the plot area's colour, so a thumbnail renewed by the stopped pass would differ from
    // the saved one.
    g->blue = true;
    EXPECT_THROW(plot(*g), Tstopped);
  }
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(checkthread, QThread::currentThread());
  EXPECT_EQ(g->thumbnail, thumbnail);
  EXPECT_FALSE(bitmap.paintingActive());
  // Back to the settings of the first pass; otherwise the bitmaps could not be equal.
  g->blue = false;
  plot(*g);
  EXPECT_EQ(bitmap, drawn);
}

TEST_F(GraphTest, NumbersUseThePointInAnyLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Keeps the label at its anchor, so its x is exactly 80 + 0.3 * 268 = 160.4.
  g->fixedlabels = true;
  addtext(*g, 0.3, 0.7, 2, 0, QStringLiteral("p"), true);
  const QString doc = svg();
  // Shows that the comma locale really was in force while the document was written.
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
  // The default locale belongs to the whole process and would otherwise carry over into later
  // tests.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_TRUE(doc.contains(QStringLiteral("<text x=\"160.4\" y=\"")));
  EXPECT_TRUE(doc.contains(QStringLiteral("font-size=\"11\"")));
  EXPECT_FALSE(doc.contains(QStringLiteral("160,4")));
}

}  // namespace
}  // namespace vemra
