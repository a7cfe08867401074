#include <cmath>

#include <QSet>

#include <gtest/gtest.h>

#include <graph/axes.h>
#include <graph/docformat.h>

#include "graphfixture.h"

namespace vemra {
namespace {

class AxesTest : public test::GraphTest {
 protected:
  AxesTest() { g->axes = true; }

  // Width and height of a text in the graph's font, as the pass measures it.
  double tw(const QString& s) const { return metrics().textwidth(s); }
  double th(const QString& s) const { return metrics().textheight(s); }
  TrecordCanvas metrics() const {
    TrecordCanvas c(10, 10);
    c.setfont(g->font, g->fontsize);
    return c;
  }

  // The texts drawn and the tick marks and axis lines, in drawing order.
  static QStringList texts(const TrecordCanvas& c) {
    QStringList out;
    for (const Tprimitive& p : c.primitives)
      if (p.op == QLatin1String("text")) out << p.text.section(u'\'', 1, 1);
    return out;
  }
  static QStringList lines(const TrecordCanvas& c) { return c.lines(QStringLiteral("line")); }
  void setview(double x0, double x1, double y0, double y1) { setviewport(*g, x0, x1, y0, y1); }
  QStringList svglines() { return svg().split(QStringLiteral("\r\n")); }
};

TEST_F(AxesTest, NewGraphHasTicksAndLabelsButNoAxisLines) {
  const TrecordCanvas c = record();
  const QStringList tenths = {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"};
  // Both runs reach 1: the eleventh tick is 0.9999999999999999 after ten steps.
  EXPECT_EQ(texts(c), tenths + tenths + QStringList{""});  // the empty vertical title passes too
  const QStringList marks = lines(c);
  ASSERT_EQ(marks.size(), 22);
  EXPECT_EQ(marks[0], QStringLiteral("line 80 348 80 353 FF000000 w1"));
  EXPECT_EQ(marks[10], QStringLiteral("line 348 348 348 353 FF000000 w1"));
  EXPECT_EQ(marks[11], QStringLiteral("line 75 348 80 348 FF000000 w1"));

  const double w0 = tw(QStringLiteral("0.0")), h = th(QStringLiteral("0.0"));
  const Tprimitive& label = c.primitives[6];  // clear, frame, save, clip, restore, mark, label
  EXPECT_EQ(label.values, (std::vector<double>{80 - w0 / 2, 353, 80 + w0 / 2, 353 + h}));
  const QStringList doc = svglines();
  const qsizetype first = doc.indexOf(QStringLiteral("</g>")) + 1;
  EXPECT_EQ(doc.mid(first, 2),
            (QStringList{"<line x1=\"80\" y1=\"348\" x2=\"80\" y2=\"353\" stroke-width=\"1\" stroke=\"black\"/>",
                         "<text x=\"80\" y=\"357\" font-size=\"11\" text-anchor=\"middle\" fill=\"black\" "
                         "font-family=\"Arial\"><tspan dy=\"+0.6em\">0.0</tspan></text>"}));
  EXPECT_TRUE(doc.contains(QStringLiteral(
      "<text x=\"72\" y=\"348\" font-size=\"11\" text-anchor=\"end\" fill=\"black\" "
      "font-family=\"Arial\"><tspan dy=\"+0.3em\">0.0</tspan></text>")));
  const QStringList pdf = pdfcontent();
  const qsizetype after = pdf.indexOf(QStringLiteral("Q ")) + 1;
  EXPECT_EQ(pdf.mid(after, 2), (QStringList{"0 0 0 RG 1 w 80 80 m 80 75 l S ",
                                            "0 0 0 rg BT /F1 11 Tf " + floattext(80 - w0 / 2) + " 64 Td (0.0)Tj ET "}));
  EXPECT_TRUE(pdf.contains("0 0 0 RG 1 w 75 80 m 80 80 l S "));
  EXPECT_TRUE(pdf.contains("0 0 0 rg BT /F1 11 Tf " + floattext(73 - w0) + " 76 Td (0.0)Tj ET "));
}

TEST_F(AxesTest, ReversedAxesRunTheirTicksBackwards) {
  g->reversex = g->reversey = true;
  const QStringList marks = lines(record());
  ASSERT_EQ(marks.size(), 22);
  EXPECT_EQ(marks[0], QStringLiteral("line 348 348 348 353 FF000000 w1"));  // x = 0 on the right
  EXPECT_EQ(marks[5], QStringLiteral("line 214 348 214 353 FF000000 w1"));
  EXPECT_EQ(marks[11], QStringLiteral("line 75 80 80 80 FF000000 w1"));     // y = 0 at the top
  EXPECT_TRUE(pdfcontent().contains(QStringLiteral("0 0 0 RG 1 w 75 348 m 80 348 l S ")));
}

TEST_F(AxesTest, TicksRunWhileBelowTheLastValue) {
  // From -1 the tenth step of 0.2 lands on 1 itself, which is not below the
  // last value: no tick at 1. The fifth step leaves the residue -5.6E-17,
  // which is the tick 0: every label keeps the one decimal of the step.
  setview(-1, 1, 0, 1);
  g->novertaxis = true;
  g->fontsize = 6;  // every label has room beside its neighbours
  EXPECT_EQ(texts(record()), (QStringList{"-1.0", "-0.8", "-0.6", "-0.4", "-0.2", "0.0", "0.2", "0.4", "0.6", "0.8"}));
  // Ten steps of 0.1 from -1 end at -1.1E-16 below the last value 0: the
  // tick 0, not a number in exponent form that turns every label into one.
  setview(-1, 0, 0, 1);
  EXPECT_EQ(texts(record()), (QStringList{"-1.0", "-0.9", "-0.8", "-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2",
                                          "-0.1", "0.0"}));
  // Centred axes leave out the tick at 0, whether the run lands on it
  // exactly (-5 in steps of 1) or with a residue (-2.8E-17 from -0.5 in
  // steps of 0.1).
  g->centerAx = true;
  setview(-0.5, 0.5, -5, 5);
  g->novertaxis = false;
  const QStringList shown = texts(record());
  EXPECT_EQ(shown.mid(0, 9), (QStringList{"-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0.1", "0.2", "0.3", "0.4"}));
  EXPECT_EQ(shown.mid(9, 9), (QStringList{"-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4"}));
}

// Ranges far from 1, as values of 1e-21, 1e-300 or 1e300 and a fuzzed
// settings file give them: the runs of ticks end, and each axis has labels
// that read as distinct numbers within its range. A range narrower than a
// plot area can show (4e-310 wide) is widened about its centre first.
TEST_F(AxesTest, TinyAndHugeRangesGetReadableLabels) {
  const double ranges[][2] = {{0, 1e-21},          {0, 1e-30},      {-1e-30, 1e-30}, {1e-300, 5e-300},
                              {1.6e-314, 8.1e-115}, {1e-310, 5e-310}, {-1e300, 1e300}, {0, 1.7e308}};
  g->fontsize = 6;
  g->novertaxis = true;
  for (const auto& [lo, hi] : ranges) {
    SCOPED_TRACE(testing::Message() << lo << " " << hi);
    setview(lo, hi, 0, 1);
    const QStringList xlabels = texts(record());
    ASSERT_GE(xlabels.size(), 3);
    EXPECT_EQ(QSet<QString>(xlabels.begin(), xlabels.end()).size(), xlabels.size()) << xlabels.join(u' ').toStdString();
    const double step = (g->xscaleend - g->xscalestart) / 2;
    for (const QString& label : xlabels) {
      bool number = false;
      const double v = label.toDouble(&number);
      EXPECT_TRUE(number && v >= g->xscalestart - step && v <= g->xscaleend + step) << label.toStdString();
      EXPECT_LE(label.size(), 12) << label.toStdString();
    }
  }
}

TEST_F(AxesTest, EdgeAxisLinesWithoutFrame) {
  g->frame = false;
  g->xlabeltext = QStringLiteral("Depth");
  g->ylabeltext = QStringLiteral("Age");
  TrecordCanvas c = record();
  EXPECT_EQ(lines(c).mid(0, 2), (QStringList{"line 80 80 80 348 FF000000 w1", "line 80 348 348 348 FF000000 w1"}));
  EXPECT_TRUE(texts(c).contains("Depth") && texts(c).contains("Age"));
  const QStringList pdf = pdfcontent();
  const qsizetype after = pdf.indexOf(QStringLiteral("Q ")) + 1;
  EXPECT_EQ(pdf.mid(after, 2), (QStringList{"0 0 0 RG 1 w 80 348 m 80 80 l S ", "0 0 0 RG 1 w 80 80 m 348 80 l S "}));

  // Each suppress flag takes its axis line, numeric ticks and title.
  g->novertaxis = true;
  c = record();
  EXPECT_EQ(lines(c).first(), QStringLiteral("line 80 348 348 348 FF000000 w1"));
  EXPECT_EQ(lines(c).size(), 1 + 11);
  EXPECT_FALSE(texts(c).contains("Age"));
  g->novertaxis = false;
  g->nohorizaxis = true;
  c = record();
  EXPECT_EQ(lines(c).first(), QStringLiteral("line 80 80 80 348 FF000000 w1"));
  EXPECT_EQ(lines(c).size(), 1 + 11);
  EXPECT_FALSE(texts(c).contains("Depth"));
}

TEST_F(AxesTest, CentredAxesCrossAtTheOrigin) {
  setview(-5, 5, -5, 5);
  g->centerAx = true;
  g->nohorizaxis = g->novertaxis = true;  // the centred lines stay
  EXPECT_EQ(lines(record()), (QStringList{"line 214 80 214 348 FF000000 w1", "line 80 214 348 214 FF000000 w1"}));
  EXPECT_TRUE(pdfcontent().contains("0 0 0 RG 1 w 214 348 m 214 80 l 80 214 m 348 214 l S "));

  g->nohorizaxis = g->novertaxis = false;
  const TrecordCanvas c = record();
  EXPECT_EQ(lines(c)[2], QStringLiteral("line 80 214 80 219 FF000000 w1"));  // tick -5 hangs from the axis
  const Tprimitive* label = nullptr;
  for (const Tprimitive& p : c.primitives)
    if (p.op == QLatin1String("text")) {
      label = &p;
      break;
    }
  ASSERT_TRUE(label);
  EXPECT_EQ(label->values[1], 221);  // 7 pixels below the axis
  const QStringList doc = svglines();
  EXPECT_TRUE(doc.contains("<line x1=\"214\" y1=\"80\" x2=\"214\" y2=\"348\" stroke-width=\"1\" stroke=\"black\"/>"));
  EXPECT_TRUE(doc.contains("<text x=\"80\" y=\"223\" font-size=\"11\" text-anchor=\"middle\" fill=\"black\" "
                           "font-family=\"Arial\"><tspan dy=\"+0.6em\">-5</tspan></text>"));
  EXPECT_TRUE(doc.contains("<text x=\"206\" y=\"348\" font-size=\"11\" text-anchor=\"end\" fill=\"black\"  "
                           "font-family=\"Arial\"><tspan dy=\"+0.3em\">-5</tspan></text>"));
}

TEST_F(AxesTest, TickLabelRule) {
  Tniceticks t;
  struct Case {
    double v;
    int decimals;
    bool exponentform, largerange, logarithm;
    const char* text;
  };
  const Case cases[] = {
      {0.25, 2, false, false, false, "0.25"},     {0.3, 3, false, false, false, "0.300"},
      {2500, 1, false, true, false, "2500"},      {15000, 1, true, false, false, "1.5E+04"},
      {-2e-5, 0, true, false, false, "-2E-05"},   {2, 0, false, false, true, "100"},
      {0.5, 1, false, false, true, "3.2"},        {5e-17, 1, false, false, false, "0.0"},
      {-5e-17, 1, false, false, false, "0.0"},    {7.5, 1, false, false, true, "3.162278E7"},
  };
  for (const Case& c : cases) {
    t.decimals = c.decimals;
    t.exponentform = c.exponentform;
    t.largerange = c.largerange;
    EXPECT_EQ(ticklabel(c.v, t, c.logarithm), QLatin1String(c.text));
  }
}

TEST_F(AxesTest, LabelTransforms) {
  struct Case {
    std::function<void(grcontext&)> set;
    QStringList x, y;  // labels of each axis; empty: not checked
  };
  const Case cases[] = {
      {[](grcontext& g) {  // decimal logarithms
         g.logx = true;
         setviewport(g, 0, 3, 0, 1);
       },
       {"1.0", "3.2", "10.0", "31.6", "100.0", "316.2", "1000.0"}, {}},
      {[](grcontext& g) {  // 2 to the power, also over a log axis
         g.logy = g.linearizey = true;
         setviewport(g, 0, 1, 0, 3);
       },
       {}, {"1.0", "1.4", "2.0", "2.8", "4.0", "5.7", "8.0"}},
      {[](grcontext& g) {
         g.negativex = true;
         setviewport(g, 0, 0.5, 0, 1);
       },
       {"0.00", "-0.05", "-0.10", "-0.15", "-0.20", "-0.25", "-0.30", "-0.35", "-0.40", "-0.45", "-0.50"}, {}},
      {[](grcontext& g) {
         g.negativex = g.absolutex = true;
         setviewport(g, 0, 0.5, 0, 1);
       },
       {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50"}, {}},
      {[](grcontext& g) {  // flipped axes take the absolute value of y to x
         g.flipaxes = g.absolutey = true;
         g.mintick = 3;
         g.mintick2 = 5;
         setviewport(g, -1, 1, -1, 1);
       },
       {"1", "0"}, {"1.0", "0.5", "0.0", "0.5"}},
  };
  for (const Case& c : cases) {
    g = newgraph(&bitmap, nullptr, nullptr);
    updatescale(*g);
    c.set(*g);
    g->fontsize = 6;  // every label has room beside its neighbours
    const QStringList shown = texts(record());
    const qsizetype nx = c.x.isEmpty() ? 11 : c.x.size();
    if (!c.x.isEmpty()) {
      EXPECT_EQ(shown.mid(0, nx), c.x);
    }
    if (!c.y.isEmpty()) {
      EXPECT_EQ(shown.mid(nx, c.y.size()), c.y);
    }
  }
}

TEST_F(AxesTest, CategoryLabelsAlongTheHorizontalAxis) {
  setview(0, 5, 0, 1);
  g->xlabels = true;
  g->M = 5;
  g->xlabelstringlist = {"Alpha", "Twenty-five characters!!!", "A&B<C", "Delta", "Beyond"};
  g->xlabelpos = {0, 1, 2, 2.5, 4, 6};
  g->xlabelcolors = {0, 0xFF000000u, 0xFF000000u, 0xFFFF0000u, 0xFF000000u, 0xFF000000u};
  const TrecordCanvas c = record();
  // No numeric ticks on x; the names, cut to 20 characters, read upwards
  // and end 3 pixels below the plot area; the fifth lies beyond the view.
  const QStringList shown = texts(c);
  EXPECT_EQ(shown.mid(0, 4), (QStringList{"Alpha", "Twenty-five characte", "A&B<C", "Delta"}));
  EXPECT_EQ(shown[4], QStringLiteral("0.0"));  // the vertical ticks follow
  const double positions[] = {1, 2, 2.5, 4};
  int k = 0;
  for (const Tprimitive& p : c.primitives) {
    if (p.op != QLatin1String("matrix") || p.values[4] == 0 || k >= 4) continue;
    const QString s = shown[k];
    const double x = 80 + positions[k] * 53.6;
    EXPECT_NEAR(p.values[4], x - 8, 1e-9);
    EXPECT_DOUBLE_EQ(p.values[5], 348 + tw(s) + 3);
    EXPECT_EQ(p.values[1], -1);  // turned by -90 degrees
    ++k;
  }
  EXPECT_EQ(k, 4);
  const QString doc = svg();
  EXPECT_TRUE(doc.contains("fill=\"rgb(255,0,0)\" font-family=\"Arial\">A&#38;B&#60;C</text>"));
  EXPECT_FALSE(doc.contains("tspan dy=\"+0.6em\""));
}

TEST_F(AxesTest, CategoryLabelsMovedToTheVerticalAxis) {
  setview(0, 1, 0, 5);
  g->xlabels = g->flipaxes = true;
  g->M = 2;
  g->xlabelstringlist = {"Alpha", "Beta"};
  g->xlabelcolors = {0, 0xFF0000FFu, 0xFF000000u};
  g->xlabeltext = QStringLiteral("Groups");
  g->ylabeltext = QStringLiteral("Value");
  const TrecordCanvas c = record();
  const QStringList shown = texts(c);
  EXPECT_EQ(shown.mid(0, 2), (QStringList{"Alpha", "Beta"}));
  EXPECT_EQ(shown.mid(2), (QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "Value"}));
  // Label 1 faces world y = 1, right-aligned 3 pixels left of the plot area.
  const double f = 428 - 53.6 - 80, w = tw(QStringLiteral("Alpha")), h = th(QStringLiteral("Alpha"));
  for (const Tprimitive& p : c.primitives)
    if (p.text.contains(QStringLiteral("'Alpha'"))) {
      EXPECT_EQ(p.values, (std::vector<double>{80 - w - 3, f - 7, 77, f - 7 + h}));
      EXPECT_EQ(p.color, 0xFF0000FFu);
    }
  EXPECT_TRUE(svg().contains(docline("<text x=\"77\" y=\"%1\" font-size=\"11\" fill=\"rgb(0,0,255)\" "
                                     "font-family=\"Arial\" text-anchor=\"end\">Alpha</text>",
                                     f - 7)));
  EXPECT_TRUE(pdfcontent().contains(docline("0 0 1 rg BT /F1 11 Tf %1 %2 Td (Alpha)Tj ET ", 80 - w - 3, 428 - f + 7 - h)));
  // No vertical ticks and no rotated title.
  EXPECT_EQ(c.lines(QStringLiteral("matrix")).size(), 0);
  EXPECT_TRUE(lines(c).filter(QStringLiteral("line 75 ")).isEmpty());
}

TEST_F(AxesTest, CategoryLabelsOfTheYList) {
  setview(0, 1, -3, 1);
  g->ylabels = true;
  g->N = 5;
  g->ylabelstringlist = {"One", "Two", "Three", "Four", "Five"};
  // Label i faces world y = 1 - i: pixels 147, 214, 281, 348; the fifth
  // falls below the plot area.
  TrecordCanvas c = record();
  EXPECT_EQ(texts(c).mid(0, 4), (QStringList{"One", "Two", "Three", "Four"}));
  EXPECT_EQ(texts(c)[4], QStringLiteral("0.0"));  // then the horizontal ticks; no vertical ones
  const double h = th(QStringLiteral("One")), w = tw(QStringLiteral("One"));
  EXPECT_EQ(c.primitives[5].values, (std::vector<double>{80 - w - 3, 140, 77, 140 + h}));
  EXPECT_TRUE(svg().contains("<text x=\"77\" y=\"150\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                             "font-family=\"Arial\" text-anchor=\"end\">One</text>"));
  EXPECT_TRUE(pdfcontent().contains(docline("0 0 0 rg BT /F1 11 Tf %1 %2 Td (One)Tj ET ", 80 - w - 3, 428 - 147 + 9 - h)));
  EXPECT_TRUE(c.lines(QStringLiteral("matrix")).isEmpty());
  // Reversed: label i faces i - N, so the first is beyond the view.
  g->reversey = true;
  c = record();
  EXPECT_EQ(texts(c).mid(0, 4), (QStringList{"Two", "Three", "Four", "Five"}));
}

TEST_F(AxesTest, TernaryCornerNamesOnly) {
  g->ternary = true;
  g->ternarylabel1 = QStringLiteral("Clay");
  g->ternarylabel2 = QStringLiteral("Sand");
  g->ternarylabel3 = QStringLiteral("Silt");
  g->xlabeltext = QStringLiteral("never shown");
  TrecordCanvas c = record();
  EXPECT_EQ(texts(c), (QStringList{"Clay", "Sand", "Silt"}));
  EXPECT_TRUE(lines(c).isEmpty());
  const double b = 84 + 26.8;
  EXPECT_EQ(c.primitives[5].values, (std::vector<double>{214 - tw("Clay") / 2, b - th("Clay"), 214 + tw("Clay") / 2, b}));
  EXPECT_EQ(c.primitives[7].values, (std::vector<double>{348, 353, 348 + tw("Silt"), 353 + th("Silt")}));
  const QStringList doc = svglines();
  EXPECT_TRUE(doc.contains("<text x=\"214\" y=\"110.8\" font-size=\"11\" fill=\"rgb(0,0,0)\" font-family=\"Arial\" "
                           "text-anchor=\"middle\">Clay</text>"));
  EXPECT_TRUE(doc.contains("<text x=\"80\" y=\"351\" font-size=\"11\" fill=\"rgb(0,0,0)\" font-family=\"Arial\" "
                           "text-anchor=\"end\">Sand</text>"));
  EXPECT_TRUE(doc.contains("<text x=\"348\" y=\"351\" font-size=\"11\" fill=\"rgb(0,0,0)\" font-family=\"Arial\">Silt</text>"));
  const QStringList pdf = pdfcontent();
  EXPECT_TRUE(pdf.contains(docline("0 0 0 rg BT /F1 11 Tf %1 %2 Td (Clay)Tj ET ", 214 - tw("Clay") / 2, 428 - b)));
  EXPECT_TRUE(pdf.contains(docline("0 0 0 rg BT /F1 11 Tf %1 77 Td (Sand)Tj ET ", 80 - tw("Sand"))));
  g->reversex = true;
  EXPECT_EQ(texts(record()), (QStringList{"Clay", "Silt", "Sand"}));
}

}  // namespace
}  // namespace vemra

namespace vemra {
namespace {

// Many labels on a small axis: fewer are drawn, never two on top of each
// other, and the first is always among them.
TEST_F(AxesTest, CrowdedLabelsAreThinnedOut) {
  QStringList rows;
  for (int i = 1; i <= 150; ++i) rows << QStringLiteral("Row %1").arg(i);
  struct Tcase {
    const char* what;
    bool xlabels, ylabels, flip;
    int ticks;
  } cases[] = {
      {"150 ticks on both axes", false, false, false, 150},
      {"150 category labels along x", true, false, false, 11},
      {"150 category labels down y", false, true, false, 11},
      {"150 category labels flipped onto y", true, false, true, 11},
  };
  for (const Tcase& k : cases) {
    g->xlabels = k.xlabels;
    g->ylabels = k.ylabels;
    g->flipaxes = k.flip;
    g->mintick = g->mintick2 = k.ticks;
    g->M = g->N = 150;
    g->xlabelstringlist = g->ylabelstringlist = rows;
    if (k.ylabels)
      setview(0, 1, -150, 1);
    else
      setview(0, k.xlabels && !k.flip ? 151 : 1000, 0, k.flip ? 151 : 1000);
    const TrecordCanvas c = record();
    const std::vector<QRectF> boxes = test::textboxes(c);
    EXPECT_FALSE(test::anyoverlap(boxes)) << k.what;
    EXPECT_GT(boxes.size(), 6u) << k.what;
    if (k.xlabels || k.ylabels) {
      EXPECT_TRUE(texts(c).contains(QStringLiteral("Row 1"))) << k.what;
    }
  }
}

}  // namespace
}  // namespace vemra
