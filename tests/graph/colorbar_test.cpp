/*
 * Checks the colour bar and the grid lines in the canvas, SVG and PDF output of a graph. The
 * colour bar test works out the layout from the bitmap size and compares it with the canvas
 * records and the text of both documents. The main grid tests go the other way: they read pixel
 * positions out of the SVG, turn them back into world values with `gridvalues`, and compare these
 * with lists from `steps`. Settings stay in the graph during a test, so later cases build on flags
 * set earlier.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <graph/colorbar.h>
#include <graph/docformat.h>
#include <graph/gradient.h>
#include <graph/polygons.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

TEST(ColorBar, LabelTexts) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"}, {1.0 / 3, "0.333"}, {2.0 / 3, "0.667"}, {1500, "1.5E+03"}, {-123.4, "-123"},
               {0.00001, "0.00001"}, {0.000001, "1E-06"}, {999.6, "1E+03"}};
  // Three significant digits decide the form: 999.6 rounds to 1000, which no longer fits them and
  // so becomes 1E+03, while 0.00001 is still written out.
  for (const auto& c : cases) EXPECT_EQ(colorbarlabel(c.value), QLatin1String(c.text)) << c.value;
}

TEST_F(GraphTest, ColorBarLayout) {
  // A 600 x 500 bitmap with margins of 80: bar length L = 340 / 3, bottom B
  // = (L + 500) / 2; 113 rows from x = 535 to 550; labels from x = 553.
  bitmap = QImage(600, 500, QImage::Format_ARGB32_Premultiplied);
  updatescale(*g);
  g->colorscale = true;
  g->colorscaletitle = QStringLiteral("A & <B>");
  // With L = 113.33 the bar is centred on y = 250, from B = 306.67 at the bottom up to 193.33.
  const double L = 340.0 / 3, B = (L + 500) / 2;
  TrecordCanvas canvas(600, 500);
  const QString doc = QString::fromUtf8(document(Tdocumentkind::svg, &canvas));
  const QStringList drawn = afterclip(canvas);
  ASSERT_EQ(drawn.size(), 1 + 4 + 113);

  canvas.setfont(g->font, g->fontsize);
  const double th = canvas.textheight(QStringLiteral("0"));
  const double tw = canvas.textwidth(g->colorscaletitle);
  const double top = 250 - L / 2 - 20;  // the title's bottom, 173.33
  EXPECT_EQ(drawn[0], "text 520 " + floattext(top - th) + " 600 " + floattext(top) +
                          " center center 'A & <B>' FF000000");
  const char* labels[] = {"0", "0.333", "0.667", "1"};
  for (int k = 0; k < 4; ++k) {
    const double y = B - k * L / 3, w = canvas.textwidth(QLatin1String(labels[k]));
    EXPECT_EQ(drawn[1 + k], QStringLiteral("text 553 %1 %2 %3 center center '%4' FF000000")
                                .arg(floattext(y - th / 2), floattext(553 + w), floattext(y + th / 2),
                                     QLatin1String(labels[k])));
  }
  // Samples the first, middle and last row, i = 1, 57 and 113; the colour fraction starts at 0 and
  // reaches 112 / 113.33 = 0.988.
  for (int i = 1; i <= 113; i += 56) {
    const TalphaColor c = gradientcolor(*g, (i - 1) / L);
    EXPECT_EQ(drawn[4 + i], QStringLiteral("line 535 %1 550 %1 %2 w1")
                                .arg(floattext(B - i), QString::number(c, 16).toUpper()));
  }

  const QStringList lines = doc.split(QStringLiteral("\r\n"));
  const qsizetype first = lines.indexOf(QStringLiteral("</g>")) + 1;
  EXPECT_EQ(lines[first], "<text x=\"560\" y=\"" + floattext(top) + "\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                          "font-family=\"Arial\" text-anchor=\"middle\">A &#38; &#60;B&#62;</text>");
  EXPECT_EQ(lines[first + 1], "<text x=\"553\" y=\"" + floattext(B + 3) + "\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                              "font-family=\"Arial\" text-anchor=\"start\">0</text>");
  EXPECT_EQ(lines[first + 5], "<line x1=\"535\" y1=\"" + floattext(B - 1) + "\" x2=\"550\" y2=\"" +
                                  floattext(B - 1) + "\" stroke-width=\"2.2\" stroke=\"rgb(0,0,255)\"/>");
  EXPECT_EQ(lines.filter(QStringLiteral("stroke-width=\"2.2\"")).size(), 113);

  const QStringList pdf = pdfcontent();
  const qsizetype p = pdf.lastIndexOf(QStringLiteral("Q ")) + 1;
  // PDF counts y from the bottom, which turns y into 500 - y: the title's 173.33 becomes 326.67.
  // The text is placed by its left end, so half its width is taken off the centre 560.
  EXPECT_EQ(pdf[p], "0 0 0 rg BT /F1 11 Tf " + floattext(560 - tw / 2) + ' ' + floattext(250 + L / 2 + 20) +
                        " Td (A & <B>)Tj ET ");
  EXPECT_EQ(pdf[p + 4], "0 0 0 rg BT /F1 11 Tf 553 " + floattext(500 - (B - L) - 3) + " Td (1)Tj ET ");
  EXPECT_EQ(pdf[p + 5], "0 0 1 RG 2.0 w 535 " + floattext(500 - B + 1) + " m 550 " + floattext(500 - B + 1) +
                            " l S ");
  EXPECT_EQ(pdf.size() - p, 1 + 4 + 113);

  // The bar shows only while both flags are set.
  g->colorbar = false;
  EXPECT_TRUE(afterclip(record()).isEmpty());
}

// The world values of the grid lines that an SVG document draws, from their
// pixel positions on a plot area of 268 pixels.
struct Tgridlines {
  std::vector<double> vertical, horizontal;
};
Tgridlines gridvalues(const QString& svg, const grcontext& g) {
  Tgridlines out;
  static const QRegularExpression line(
      QStringLiteral("<line x1=\"([-0-9.E]+)\" y1=\"([-0-9.E]+)\" x2=\"([-0-9.E]+)\" y2=\"([-0-9.E]+)\" "
                     "stroke-width=\"0.5\" stroke=\"gray\" />"));
  for (auto m = line.globalMatch(svg); m.hasNext();) {
    const auto match = m.next();
    const double x1 = match.captured(1).toDouble(), y1 = match.captured(2).toDouble();
    // Equal x texts mean a vertical line. Its pixel gives a fraction of the plot width: x = 147 is
    // u = 0.25, the value 2.5 in a range 0 to 10, or 7.5 when x is reversed.
    if (match.captured(1) == match.captured(3)) {
      const double u = (x1 - 80) / 268;
      out.vertical.push_back(g.reversex ? g.xscaleend - u * (g.xscaleend - g.xscalestart)
                                        : g.xscalestart + u * (g.xscaleend - g.xscalestart));
    } else {
      out.horizontal.push_back(g.yscalestart + (348 - y1) / 268 * (g.yscaleend - g.yscalestart));
    }
  }
  return out;
}

std::vector<double> steps(double first, double last, double step) {
  std::vector<double> v;
  // Multiplying instead of adding up keeps rounding errors from piling up, and the 1e-9 still lets
  // the last value in when rounding puts it a little above `last`.
  for (int i = 0; first + i * step <= last + 1e-9; ++i) v.push_back(first + i * step);
  return v;
}

void expectvalues(const std::vector<double>& got, const std::vector<double>& want, double lo) {
  // Sizes are asserted first because the loop indexes both lists; the tolerance grows with the
  // value, to about 1e-6 at 1000.
  ASSERT_EQ(got.size(), want.size()) << lo;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9 * (1 + std::fabs(want[i]))) << lo;
}

TEST_F(GraphTest, GridLines) {
  g->grid = true;
  const struct {
    double lo, hi;
    std::vector<double> vertical, horizontal;
  } cases[] = {
      {0, 10, steps(1, 10, 1), steps(1, 9, 1)},          // no line on the top edge
      {-5, 5, steps(-5, 5, 1), steps(-5, 4, 1)},
      {0, 1, steps(0.1, 1, 0.1), steps(0.1, 1, 0.1)},    // trunc(b) = 10 is not the end 1
      {100, 1000, steps(200, 1000, 100), steps(200, 1000, 100)},
      {2.3, 7.9, steps(3, 7, 1), steps(3, 7, 1)},
  };
  for (const auto& c : cases) {
    setviewport(*g, c.lo, c.hi, c.lo, c.hi);
    const Tgridlines grid = gridvalues(svg(), *g);
    expectvalues(grid.vertical, c.vertical, c.lo);
    expectvalues(grid.horizontal, c.horizontal, c.lo);
  }
  // Reversed x: each line still stands at its value.
  g->reversex = true;
  setviewport(*g, 2.3, 7.9, 0, 1);
  expectvalues(gridvalues(svg(), *g).vertical, steps(3, 7, 1), 2.3);
  // A polar grid switches the rectangular one off.
  g->polargrid = true;
  EXPECT_TRUE(svglayers().isEmpty());
  EXPECT_TRUE(pdflayers().isEmpty());
}

// Ranges at the limits of a double: the grid draws at most a few dozen
// lines and ends, where counting up in whole numbers of 1e16 would never
// reach the last line, and ends that rounding makes equal give none.
TEST_F(GraphTest, GridOfOddRangesEnds) {
  g->grid = true;
  // Near 1e17 neighbouring doubles lie 16 apart, so the first range has no number between its
  // ends; the second is just as narrow near 10.
  const double ranges[][2] = {{1e17, 1e17 + 16}, {9.999999999999999, 10}, {1e-300, 5e-300}, {-1e300, 1e300}};
  for (const auto& [lo, hi] : ranges) {
    setviewport(*g, lo, hi, lo, hi);
    const Tgridlines grid = gridvalues(svg(), *g);
    EXPECT_LE(grid.vertical.size(), 40u) << lo;
    EXPECT_LE(grid.horizontal.size(), 40u) << lo;
  }
}

TEST_F(GraphTest, GridBetweenLayerZeroAndTheRest) {
  g->grid = true;
  setviewport(*g, 2.3, 7.9, 2.3, 7.9);
  // The layer 1 rectangle is added first, yet layer 0 is drawn before the grid and layer 1 after
  // it: the order follows the layer, not the calls.
  addrec(*g, 3.5, 3.5, 4.5, 4.5, 1, 0xFFFF0000u, false, false);
  addrec(*g, 3.5, 3.5, 4.5, 4.5, 0, 0xFF00FF00u, false, false);
  QStringList ops;
  for (const QString& p : layers(record())) ops << p.section(u' ', 0, 0);
  EXPECT_EQ(ops.join(u' '), QStringLiteral("fillrect rect line line line line line line line line line line fillrect rect"));
  for (const QString& p : layers(record()).filter(QStringLiteral("line ")))
    EXPECT_TRUE(p.endsWith(QStringLiteral(" FF808080 w0.5")));
  const QStringList pdf = pdflayers();
  // The whole values 3 to 7 give five lines each way, ten in all, held between q and Q; each
  // rectangle is one entry.
  ASSERT_EQ(pdf.size(), 1 + 1 + 10 + 1 + 1);
  EXPECT_EQ(pdf[1], QStringLiteral("q "));
  // The first line stands at x = 3, which is 0.7 into a range of 5.6: 80 + 0.7 * 268 / 5.6 =
  // 113.5.
  EXPECT_EQ(pdf[2], QStringLiteral("0.75 w 0.5 0.5 0.5 RG %1 348 m %1 80 l S ").arg(floattext(80 + 0.7 * 268 / 5.6)));
  EXPECT_EQ(pdf[12], QStringLiteral("Q "));
}

}  // namespace
}  // namespace vemra
