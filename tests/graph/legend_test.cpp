#include <gtest/gtest.h>

#include <graph/docformat.h>
#include <platform/alphacolors.h>

#include "graphfixture.h"

namespace vemra {
namespace {


// A legend on the 428 x 428 bitmap (axes off): entry 1 is anchored at
// (80, 10), its sample centred on y = 16, PDF height 412.
class LegendTest : public test::GraphTest {
 protected:
  LegendTest() { g->legend = true; }
  void entries(const QStringList& texts, const QStringList& symbols, bool group) {
    g->legendstringlist = texts;
    g->symbolstringlist = symbols;
    g->grouplegend = group;
    g->legendcolors = TarrayCol(texts.size() + 1);
    for (qsizetype i = 1; i <= texts.size(); ++i) g->legendcolors[i] = claRed;
  }
  // What the documents hold after the plot area's clip.
  QStringList svglegend() {
    const QStringList lines = svg().split(QStringLiteral("\r\n"));
    const qsizetype end = lines.lastIndexOf(QStringLiteral("</g>"));
    return lines.mid(end + 1, lines.size() - end - 3);  // without </svg> and the empty last line
  }
  QStringList pdflegend() {
    const QStringList lines = pdfcontent();
    return lines.mid(lines.lastIndexOf(QStringLiteral("Q ")) + 1);
  }
};

TEST_F(LegendTest, GroupSamples) {
  const QString text = QStringLiteral("<text x=\"95\" y=\"20\" font-size=\"11\" text-anchor=\"start\" fill=\"black\" "
                                      "font-family=\"Arial\">A &#38; B</text>");
  const QString pdftext = QStringLiteral("0 0 0 rg BT /F1 11 Tf 95 408 Td (A & B)Tj ET ");
  const struct {
    const char* name;
    const char* svg;  // empty: no sample
    const char* pdf;
  } cases[] = {
      {"Dot", "<circle cx=\"80\" cy=\"16\" r=\"4\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>", "q 1 0 0 rg 76 412 m "},
      {"Square", "<rect width=\"8\" height=\"8\" x=\"76\" y=\"12\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "1 0 0 RG 1 w 76 408 8 8 re S "},
      {"Diamond", "<path d=\"M 80 12 L 76 16 80 20 84 16 80 12\" stroke=\"rgb(255,0,0)\" fill=\"none\"/>",
       "1 0 0 RG 1.5 w 80 416 m 76 412 l 80 408 l 84 412 l s "},
      {"Dash", "<rect width=\"8\" height=\"4\" x=\"76\" y=\"14\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 76 410 8 4 re f "},
      {"Fill inv. tri", "<path d=\"M 80 19.464 L 76 12.536 84 12.536\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
       "1 0 0 rg 80 408.536 m 76 415.464 l 84 415.464 l f "},
      {"Image 3", "", ""},
      {"Label text", "", ""},
      {"dot", "", ""},
  };
  for (const auto& c : cases) {
    entries({QStringLiteral("A & B")}, {QLatin1String(c.name)}, true);
    const QStringList svg = svglegend(), pdf = pdflegend();
    if (*c.svg) {
      EXPECT_EQ(svg, (QStringList{QLatin1String(c.svg), text})) << c.name;
      ASSERT_EQ(pdf.size(), 2) << c.name;
      EXPECT_TRUE(pdf[0].startsWith(QLatin1String(c.pdf))) << c.name;
    } else {
      EXPECT_EQ(svg, QStringList{text}) << c.name;
      EXPECT_EQ(pdf.size(), 1) << c.name;
    }
    EXPECT_EQ(pdf.last(), pdftext);
    EXPECT_EQ(afterclip(record()).size(), *c.svg ? 2 : 1) << c.name;
  }
  // The Diamond's outline is 1 pixel on the bitmap, 1.5 in PDF.
  entries({QStringLiteral("d")}, {QStringLiteral("Diamond")}, true);
  EXPECT_TRUE(afterclip(record())[0].endsWith(QStringLiteral(" FFFF0000 w1")));
}

TEST_F(LegendTest, ColoursPointSymbolsAndLines) {
  entries({QStringLiteral("a")}, {QStringLiteral("Square")}, true);
  g->colors = false;
  EXPECT_TRUE(svglegend()[0].contains(QStringLiteral("stroke=\"rgb(0,0,0)\"")));
  g->colors = true;
  g->pointsymbols = true;  // every group sample is a dot
  EXPECT_EQ(svglegend()[0], QStringLiteral("<circle cx=\"80\" cy=\"16\" r=\"4\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>"));

  entries({QStringLiteral("curve")}, {}, false);
  EXPECT_EQ(svglegend()[0], QStringLiteral("<line x1=\"80\" y1=\"16\" x2=\"90\" y2=\"16\" stroke-width=\"5\" stroke=\"rgb(255,0,0)\"/>"));
  EXPECT_EQ(pdflegend()[0], QStringLiteral("1 0 0 RG 5 w 80 412 m 90 412 l S "));
  EXPECT_EQ(afterclip(record())[0], QStringLiteral("line 80 16 90 16 FFFF0000 w5"));

  // Nothing without entries.
  entries({}, {}, true);
  EXPECT_TRUE(svglegend().isEmpty());
  EXPECT_TRUE(pdflegend().isEmpty());
  EXPECT_TRUE(afterclip(record()).isEmpty());
}

TEST_F(LegendTest, ColumnsOfFourRows) {
  // Texts start 15 pixels right of their anchors: (x, 10 + 12 row).
  const struct {
    int count, xmargin;
    std::vector<std::pair<double, double>> anchors;  // of entries 1, 4, 5, 9 as far as they exist
  } cases[] = {
      {4, 80, {{80, 10}, {80, 46}}},
      {5, 40, {{40, 10}, {40, 46}, {214, 10}}},  // columns (428 - 80) / 2 = 174 apart
      {9, 80, {{80, 10}, {80, 46}, {80 + 268.0 / 3, 10}, {80 + 2 * 268.0 / 3, 10}}},
  };
  for (const auto& c : cases) {
    QStringList texts;
    for (int i = 1; i <= c.count; ++i) texts << QStringLiteral("e%1").arg(i);
    entries(texts, QStringList(c.count, QStringLiteral("Dot")), true);
    g->xmargin = c.xmargin;
    updatescale(*g);
    QStringList lefts;
    for (const QString& p : afterclip(record()))
      if (p.startsWith(QStringLiteral("text "))) lefts << p.section(u' ', 1, 1);
    ASSERT_EQ(lefts.size(), c.count);
    const int entry[] = {1, 4, 5, 9};
    for (std::size_t k = 0; k < c.anchors.size(); ++k)
      EXPECT_EQ(lefts[entry[k] - 1], floattext(c.anchors[k].first + 15)) << c.count << ' ' << entry[k];
    const QStringList svg = svglegend().filter(QStringLiteral("<text"));
    for (std::size_t k = 0; k < c.anchors.size(); ++k)
      EXPECT_TRUE(svg[entry[k] - 1].startsWith(QStringLiteral("<text x=\"%1\" y=\"%2\"")
                                                   .arg(floattext(c.anchors[k].first + 15), floattext(c.anchors[k].second + 10))))
          << svg[entry[k] - 1].toStdString();
  }
}

}  // namespace
}  // namespace vemra

namespace vemra {
namespace {

// Crowded legends on the 428-pixel bitmap keep every entry, and no two
// texts overlap: five long names fit two columns of four rows; 18 groups,
// too wide for five columns of four, wrap to four columns of five rows with
// their whole names; 150 long names fill the bitmap's height and are cut to
// their columns.
TEST_F(LegendTest, CrowdedEntriesWrapAndNeverOverlap) {
  const struct {
    int n;
    const char* text;
    int rows;       // entries to a column
    bool cut;
  } cases[] = {
      {5, "Sample %1 of the survey", 4, false},
      {18, "Group %1", 5, false},
      {150, "Sample %1 of the survey", 34, true},
  };
  for (const auto& c : cases) {
    QStringList texts;
    for (int i = 1; i <= c.n; ++i) texts << QString::fromLatin1(c.text).arg(i);
    entries(texts, QStringList(c.n, QStringLiteral("Dot")), true);
    const TrecordCanvas canvas = record();
    const std::vector<QRectF> boxes = test::textboxes(canvas);
    EXPECT_FALSE(test::anyoverlap(boxes)) << c.n;
    ASSERT_EQ(boxes.size(), std::size_t(c.n)) << c.n;
    for (const QRectF& box : boxes) {
      EXPECT_LE(box.right(), 428 - 80 + 0.5) << c.n;
      EXPECT_LE(box.bottom(), 428) << c.n;
    }
    // Entry rows + 1 heads the second column.
    if (c.n > c.rows) {
      EXPECT_EQ(boxes[std::size_t(c.rows)].top(), boxes[0].top()) << c.n;
    }
    EXPECT_GT(boxes[std::size_t(c.rows - 1)].top(), boxes[0].top()) << c.n;
    const QStringList shown = canvas.lines(QStringLiteral("text"));
    EXPECT_EQ(shown.filter(QStringLiteral("...'")).size(), c.cut ? c.n : 0) << c.n;
    if (!c.cut) {
      EXPECT_TRUE(shown.last().contains(QStringLiteral("'") + texts.last() + QStringLiteral("'"))) << c.n;
    }
  }
}

}  // namespace
}  // namespace vemra
