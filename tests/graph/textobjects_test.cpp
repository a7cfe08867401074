#include <cmath>

#include <gtest/gtest.h>

#include <graph/docformat.h>
#include <graph/textobjects.h>

#include "graphfixture.h"

namespace vemra {
namespace {

using test::GraphTest;

// Width and height of a text in the graph's font, as the pass measures it.
struct Tmetrics {
  double w, h;
};
Tmetrics measure(const grcontext& g, const QString& text) {
  TrecordCanvas c(10, 10);
  c.setfont(g.font, g.fontsize);
  return {c.textwidth(text), c.textheight(text)};
}

std::vector<Tprimitive> texts(const TrecordCanvas& c) {
  std::vector<Tprimitive> out;
  for (const Tprimitive& p : c.primitives)
    if (p.op == QLatin1String("text")) out.push_back(p);
  return out;
}

// The document lines that carry a text.
QStringList textlines(const QString& document, const char* marker) {
  return document.split(QStringLiteral("\r\n")).filter(QLatin1String(marker));
}

TEST_F(GraphTest, PlainTextKinds) {
  const QString text = QStringLiteral("R&D (1)");
  const auto [w, h] = measure(*g, text);
  g->fixedlabels = true;  // drawn at their anchors, not repelled
  struct Case {
    void (*add)(grcontext&, double, double, int, TalphaColor, const QString&, bool);
    double left;          // box left = 214 + left * w
    double dy;            // SVG y = 214 + dy; PDF y = 428 - 214 - dy
    const char* anchor;
  };
  const Case cases[] = {{addtext, 0, h / 4, ""},
                        {addtextright, -1, 10, " text-anchor=\"end\""},
                        {addtextcenter, -0.5, 5, " text-anchor=\"middle\""}};
  for (const Case& c : cases) {
    cleargraph(*g);
    c.add(*g, 0.5, 0.5, 2, 0xFFFF0000u, text, true);
    TrecordCanvas canvas(428, 428);
    const QString svgdoc = QString::fromUtf8(document(Tdocumentkind::svg, &canvas));
    const std::vector<Tprimitive> drawn = texts(canvas);
    ASSERT_EQ(drawn.size(), 1u);
    const double left = 214 + c.left * w;
    const std::vector<double> box = {left, 214 - h / 2, left + w, 214 + h - h / 2};
    EXPECT_EQ(drawn[0].values, box);
    EXPECT_EQ(drawn[0].text, QStringLiteral("center center '") + text + u'\'');
    EXPECT_EQ(drawn[0].color, 0xFFFF0000u);
    EXPECT_EQ(textlines(svgdoc, "<text"),
              QStringList{QStringLiteral("<text x=\"214\" y=\"%1\" font-size=\"11\" fill=\"rgb(255,0,0)\" "
                                         "font-family=\"Arial\"%2>R&#38;D (1)</text>")
                              .arg(floattext(214 + c.dy), QLatin1String(c.anchor))});
    EXPECT_EQ(pdfcontent().filter(QStringLiteral("Tj")),
              QStringList{QStringLiteral("1 0 0 rg BT /F1 11 Tf %1 %2 Td (R&D \\(1\\))Tj ET ")
                              .arg(floattext(left), floattext(428 - 214 - c.dy))});
  }
}

// A label at the plot area's edge that would run out of it (and be cut by the
// clip) goes to the other side of its point, in the canvas and the SVG.
TEST_F(GraphTest, TextsAtTheEdgeStayInsideThePlotArea) {
  const QString text = QStringLiteral("Sample 12");
  const double w = measure(*g, text).w;
  g->fixedlabels = true;
  struct Case {
    void (*add)(grcontext&, double, double, int, TalphaColor, const QString&, bool);
    double x;       // world x of the point (the plot area is 80 to 348 pixels)
    double left;    // box left in pixels
    const char* anchor;
  };
  const Case cases[] = {{addtext, 0.99, 80 + 0.99 * 268 - w, " text-anchor=\"end\""},
                        {addtextright, 0.01, 80 + 0.01 * 268, ">"},
                        {addtext, 0.5, 214, ">"}};
  for (const Case& c : cases) {
    cleargraph(*g);
    c.add(*g, c.x, 0.5, 2, 0xFF000000u, text, true);
    TrecordCanvas canvas(428, 428);
    const QString svgdoc = QString::fromUtf8(document(Tdocumentkind::svg, &canvas));
    const std::vector<Tprimitive> drawn = texts(canvas);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].values[0], c.left, 1e-9) << c.x;
    EXPECT_GE(drawn[0].values[0], 80);
    EXPECT_LE(drawn[0].values[2], 348);
    const QStringList lines = textlines(svgdoc, "<text");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"Arial\"") + QLatin1String(c.anchor))) << lines[0].toStdString();
  }
}

TEST_F(GraphTest, TextOnLogAxesHiddenAndBlack) {
  g->xscaleend = 3;
  g->logx = true;
  g->fixedlabels = true;
  updatescale(*g);
  addtext(*g, 100, 0.5, 2, 0xFF00FF00u, QStringLiteral("log"), true);         // at x = 2
  addtextcenter(*g, 100, 0.5, 2, 0xFF00FF00u, QStringLiteral("raw"), true);   // at 100: outside
  addtext(*g, 0.5, 0.5, 2, 0xFF00FF00u, QStringLiteral("hidden"), false);
  g->colors = false;
  TrecordCanvas canvas(428, 428);
  const QString doc = QString::fromUtf8(document(Tdocumentkind::svg, &canvas));
  const std::vector<Tprimitive> drawn = texts(canvas);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].values[0], 80 + 2 * 268 / 3.0);
  EXPECT_EQ(drawn[0].color, 0xFF000000u);
  EXPECT_EQ(textlines(doc, "<text").size(), 1u);
  EXPECT_FALSE(doc.contains(QStringLiteral("hidden")));
}

// The matrix of the canvas while a rotated text is filled, and the box it is
// filled into.
struct Trotated {
  QTransform matrix;
  std::vector<double> box;
};
std::vector<Trotated> rotatedtexts(const TrecordCanvas& c) {
  std::vector<Trotated> out;
  QTransform m;
  for (const Tprimitive& p : c.primitives) {
    if (p.op == QLatin1String("matrix"))
      m = QTransform(p.values[0], p.values[1], p.values[2], p.values[3], p.values[4], p.values[5]);
    if (p.op == QLatin1String("text")) out.push_back({m, p.values});
  }
  return out;
}

TEST_F(GraphTest, RotatedTextAtNinetyDegrees) {
  const QString text = QStringLiteral("a(b)");
  const auto [w, h] = measure(*g, text);
  for (int pin : {0, 1}) {
    cleargraph(*g);
    addtextrot(*g, 0.5, 0.25, 2, pin, 0xFF0000FFu, text);
    TrecordCanvas canvas(428, 428);
    plot(*g, canvas);
    const std::vector<Trotated> r = rotatedtexts(canvas);
    ASSERT_EQ(r.size(), 1u);
    // Reads upwards from 2 pixels above its point: the unrotated top-left
    // corner sits at (xs - h/2 - 2, ys - 2), whatever the pin.
    EXPECT_NEAR(r[0].matrix.dx(), 214 - h / 2 - 2, 1e-9);
    EXPECT_NEAR(r[0].matrix.dy(), 281 - 2, 1e-9);
    const QPointF up = r[0].matrix.map(QPointF(10, 0)) - r[0].matrix.map(QPointF(0, 0));
    EXPECT_NEAR(up.x(), 0, 1e-9);
    EXPECT_NEAR(up.y(), -10, 1e-9);
    EXPECT_EQ(r[0].box, (std::vector<double>{0, 0, w, h}));
    EXPECT_EQ(canvas.primitives[canvas.primitives.size() - 2].op, QStringLiteral("matrix"));
    EXPECT_TRUE(canvas.matrix().isIdentity());
  }
  const QStringList pdfline = pdfcontent().filter(QStringLiteral("Tm"));
  ASSERT_EQ(pdfline.size(), 1);
  EXPECT_EQ(pdfline[0], QStringLiteral("0 0 1 rg BT /F1 11 Tf 0 1 -1 0 %1 %2 Tm 0 0 Td (a\\(b\\))Tj ET ")
                            .arg(floattext(214 - h / 2 - 2 + 10), floattext(428 - 279.0)));
  EXPECT_EQ(textlines(svg(), "<text"),
            QStringList{QStringLiteral("<text transform=\"translate(%1,279),rotate(-90)\" font-size=\"11\" "
                                       "fill=\"rgb(0,0,255)\" font-family=\"Arial\">a(b)</text>")
                            .arg(floattext(214 - h / 2 - 2 + 10))});
}

TEST_F(GraphTest, RotatedTextAtZeroDegrees) {
  g->vertfontrotation = 0;
  addtextrot(*g, 0.5, 0.5, 2, 0, 0xFF000000u, QStringLiteral("flat"));
  const auto [w, h] = measure(*g, QStringLiteral("flat"));
  const double x = 214 - 2, y = 214 - h - 2;
  EXPECT_EQ(textlines(svg(), "<text"),
            QStringList{QStringLiteral("<text transform=\"translate(%1,%2),rotate(0)\" font-size=\"11\" "
                                       "fill=\"rgb(0,0,0)\" font-family=\"Arial\">flat</text>")
                            .arg(floattext(x + 10), floattext(y + 11))});
  EXPECT_EQ(pdfcontent().filter(QStringLiteral("Tm")),
            QStringList{QStringLiteral("0 0 0 rg BT /F1 11 Tf 1 0 0 1 %1 %2 Tm 0 0 Td (flat)Tj ET ")
                            .arg(floattext(x + 10), floattext(428 - (y + 11)))});
  (void)w;
}

TEST_F(GraphTest, TopAndRightLabelSlots) {
  const QString text = QStringLiteral("L");
  const double h = measure(*g, text).h;
  for (bool reversed : {false, true}) {
    cleargraph(*g);
    g->reversex = g->reversey = reversed;
    for (int slot = 1; slot <= 3; ++slot) {
      addtoplabel(*g, slot, 3, 10, 0xFF000000u, text);
      addrightlabel(*g, slot, 3, 10, 0xFF000000u, text);
    }
    addtoplabel(*g, 1, 3, 3, 0xFF000000u, text);  // not in layer 10: never drawn
    // A Txt in layer 10 is drawn last, at its point even beyond the viewport
    // (below it, or above it when reversed).
    addtext(*g, 0.5, -0.1, 10, 0xFF000000u, text, true);
    const std::vector<Trotated> r = rotatedtexts(record());
    ASSERT_EQ(r.size(), 7u);
    EXPECT_NEAR(r[6].box[0], 214, 1e-9);
    EXPECT_NEAR(r[6].box[1], (reversed ? 80 - 26.8 : 348 + 26.8) - h / 2, 1e-9);
    for (int slot = 1; slot <= 3; ++slot) {
      const int s = reversed ? 4 - slot : slot;
      // Label k of n at k / (n + 1) of the plot width, counted from the left
      // (from the right when reversed); right labels likewise down the height.
      EXPECT_NEAR(r[2 * slot - 2].matrix.dx(), s * 268 / 4.0 + 80 - h / 2, 1e-9);
      EXPECT_NEAR(r[2 * slot - 2].matrix.dy(), 74, 1e-9);
      EXPECT_NEAR(r[2 * slot - 1].matrix.dx(), 348, 1e-9);
      EXPECT_NEAR(r[2 * slot - 1].matrix.dy(), s * 268 / 4.0 + 80, 1e-9);
    }
  }
}

}  // namespace
}  // namespace vemra
