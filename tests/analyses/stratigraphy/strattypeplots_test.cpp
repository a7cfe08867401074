#include <gtest/gtest.h>

#include <analyses/stratigraphy/stratchart.h>
#include <analyses/stratigraphy/strattypeplots.h>
#include <analyses/stratigraphy/stratzones.h>
#include <graph/recordcanvas.h>
#include <numerics/runtimerandom.h>

#include <set>

#include "stratcolumns.h"

namespace vemra {
namespace {

using test::addtextcolumn;
using test::stratcolumnset;

constexpr double nolevel = missingvalue;

// One panel 120 wide on a chart 180 high with the levels 0 (y 140) to 100
// (y 40): y = 140 - level, and for X 0 to 10, x = 50 + 10 x value.
class StratTypes : public ::testing::Test {
 protected:
  StratTypes() {
    chart.fontname = QStringLiteral("DejaVu Sans");
    chart.chartheight = 180;
    chart.bottomlevel = 0;
    chart.toplevel = 100;
    chart.addpanel();
    chart.setpanelwidth(0, 120);
    panel().xstarttext = QStringLiteral("0");
    panel().xendtext = QStringLiteral("10");
  }
  Tspanelsettings& panel() { return chart.panels[0]; }
  void use(TcolumnsP set) {
    columns = std::move(set);
    chart.columns = columns.get();
  }
  void settype(Tpaneltype type, int datastart, int dataend) {
    panel().type = static_cast<int>(type);
    panel().datastart = datastart;
    panel().dataend = dataend;
  }
  // The primitives of the panel's data: what a redraw adds to the frame.
  QStringList data(const QString& op = QString()) {
    TrecordCanvas frame(chart.chartwidth, chart.chartheight), all(chart.chartwidth, chart.chartheight);
    chart.columns = nullptr;
    chart.redrawchart(frame, false);
    chart.columns = columns.get();
    chart.redrawchart(all, false);
    QStringList lines;
    for (std::size_t i = frame.primitives.size(); i < all.primitives.size(); ++i)
      if (op.isEmpty() || all.primitives[i].op == op) lines << all.primitives[i].str();
    return lines;
  }

  TcolumnsP columns;
  Tstratchart chart;
};

TEST_F(StratTypes, ValueTypesDrawEachValueAtItsOwnSortedLevel) {
  // Sorted levels 10, 20, 30 come from rows 2, 4 and 1; row 3's level is
  // missing and is left out.
  use(stratcolumnset({{"level", {30, 10, nolevel, 20}},
                      {"a", {5, 1, 7, 2.5}},
                      {"b", {5, missingvalue, 7, 2.5}},
                      {"c", {4, 2, 6, 12}}}));
  struct Tcase {
    Tpaneltype type;
    int column;
    QStringList expected;
  };
  const Tcase cases[] = {
      {Tpaneltype::line, 1, {"path 60 130 75 120 100 110 FF000000 w1"}},
      // A missing value leaves no gap: one path through the other points.
      {Tpaneltype::line, 2, {"path 75 120 100 110 FF000000 w1"}},
      {Tpaneltype::dots, 1,
       {"fillellipse 58 128 62 132 FF000000", "fillellipse 73 118 77 122 FF000000",
        "fillellipse 98 108 102 112 FF000000"}},
      {Tpaneltype::linedots, 2,
       {"path 75 120 100 110 FF000000 w1", "fillellipse 73 118 77 122 FF000000",
        "fillellipse 98 108 102 112 FF000000"}},
      // The value 12 lies beyond X end; the end points are always there.
      {Tpaneltype::silhouette, 3, {"fillpolygon 50 130 70 130 90 110 50 110 40000000"}},
      {Tpaneltype::bars, 3,
       {"fillrect 50 128 70 132 80000000", "rect 50 128 70 132 FF000000 w1", "fillrect 50 108 90 112 80000000",
        "rect 50 108 90 112 FF000000 w1"}},
  };
  for (const Tcase& c : cases) {
    settype(c.type, c.column, c.column);
    EXPECT_EQ(data(), c.expected) << static_cast<int>(c.type);
  }
}

// A missing cell draws nothing even where the panel's value range reaches
// past 2147483647, the number that marks it (values from 0 to 1E10 here).
TEST_F(StratTypes, MissingValuesStayOutOfRangesThatReachPastTheirMark) {
  use(stratcolumnset({{"level", {10, 20, 30}}, {"a", {5e9, missingvalue, 1e10}}}));
  panel().xendtext = QStringLiteral("1E10");
  struct Tcase {
    Tpaneltype type;
    QStringList expected;
  };
  const Tcase cases[] = {
      {Tpaneltype::line, {"path 100 130 150 110 FF000000 w1"}},
      {Tpaneltype::dots, {"fillellipse 98 128 102 132 FF000000", "fillellipse 148 108 152 112 FF000000"}},
      {Tpaneltype::silhouette, {"fillpolygon 50 130 100 130 150 110 50 110 40000000"}},
      {Tpaneltype::bars,
       {"fillrect 50 128 100 132 80000000", "rect 50 128 100 132 FF000000 w1", "fillrect 50 108 150 112 80000000",
        "rect 50 108 150 112 FF000000 w1"}},
  };
  for (const Tcase& c : cases) {
    settype(c.type, 1, 1);
    EXPECT_EQ(data(), c.expected) << static_cast<int>(c.type);
  }
}

TEST_F(StratTypes, ShortColumnsReadNoRowTheyDoNotHaveNorAnEarlierColumnsValues) {
  use(stratcolumnset({{"level", {10, 20, 30}}, {"long", {1, 2, 3}}, {"short", {4}}, {"text", {1, 2, 3}}}));
  settype(Tpaneltype::line, 1, 3);  // the text column draws nothing
  EXPECT_EQ(data(), (QStringList{"path 60 130 70 120 80 110 FF000000 w1", "path 90 130 FF000000 w1"}));
}

TEST_F(StratTypes, SilhouetteStartsAtTheFirstLevelEvenOutsideTheRange) {
  use(stratcolumnset({{"level", {-10, 50, nolevel, 60}}, {"a", {1, 2, 9, 3}}}));
  settype(Tpaneltype::silhouette, 1, 1);
  EXPECT_EQ(data(), (QStringList{"fillpolygon 50 150 70 90 80 80 50 80 40000000"}));
}

TEST_F(StratTypes, StackedDrawsCumulativePercentages) {
  // Row 2 sums to 0, counted as 1: every percentage 0. The missing value of
  // row 1 counts as 0 and draws no point of column b.
  use(stratcolumnset({{"level", {10, 20}}, {"a", {1, 0}}, {"b", {missingvalue, 0}}, {"c", {3, 0}}}));
  panel().xendtext = QStringLiteral("100");
  settype(Tpaneltype::stacked, 1, 3);
  EXPECT_EQ(data(), (QStringList{"fillpolygon 50 130 50 120 50 120 75 130 50 130 FF808080",
                                 "fillpolygon 50 120 50 120 FF0000FF",
                                 "fillpolygon 75 130 50 120 50 120 150 130 75 130 FFFFA500"}));
  // Ten columns: the tenth takes the first colour again.
  std::vector<std::pair<QString, std::vector<double>>> ten{{"level", {10, 20}}};
  for (int i = 0; i < 10; ++i) ten.push_back({QStringLiteral("c%1").arg(i), {1, 1}});
  use(stratcolumnset(ten));
  settype(Tpaneltype::stacked, 1, 10);
  const QStringList polygons = data();
  ASSERT_EQ(polygons.size(), 10);
  EXPECT_TRUE(polygons[8].endsWith("FFFF0000"));
  EXPECT_TRUE(polygons[9].endsWith("FF808080"));
  // Data end before Data start draws nothing.
  settype(Tpaneltype::stacked, 2, 1);
  EXPECT_TRUE(data().isEmpty());
}

TEST_F(StratTypes, SpindleBarsSpreadFromTheSlotCentreWithoutRangeTest) {
  // One column, maximum 4: slot 120 - 20 - 20 = 80 wide from x 60, centre
  // 100; a bar is v / 4 x 100 wide. Both intervals reach beyond the range.
  use(stratcolumnset({{"level", {-10, 50, 110}}, {"a", {2, 4, 1}}, {"b", {0, 0, 0}}}));
  settype(Tpaneltype::spindle, 1, 1);
  EXPECT_EQ(data(), (QStringList{"fillrect 75 90 125 150 FF000000", "rect 75 90 125 150 FF000000 w1",
                                 "fillrect 50 30 150 90 FF000000", "rect 50 30 150 90 FF000000 w1"}));
  settype(Tpaneltype::spindle, 2, 2);  // every maximum 0
  EXPECT_TRUE(data().isEmpty());
}

TEST_F(StratTypes, ZonesTakeTheirColoursByExactName) {
  use(stratcolumnset({{"level", {-20, 10, 50, 120}}}));
  addtextcolumn(*columns, "zone", {"Jurassic", "Jurassic", "jurassic", "Jurassic "});
  chart.columns = columns.get();
  settype(Tpaneltype::zones, 1, 1);
  // The first interval starts outside the range; the last starts inside and
  // is drawn whole, beyond the top level.
  EXPECT_EQ(data(QStringLiteral("fillrect")),
            (QStringList{"fillrect 50 90 150 130 FF34B2C9", "fillrect 50 20 150 90 FFFFFFFF"}));
  // The label reads upwards, centred in its zone.
  TrecordCanvas canvas(chart.chartwidth, chart.chartheight);
  canvas.setfont(chart.fontname, 9);
  const double w = canvas.textwidth("Jurassic"), h = canvas.textheight("Jurassic");
  const QStringList matrices = data(QStringLiteral("matrix"));
  ASSERT_EQ(matrices.size(), 2);  // one per label
  const QTransform m = QTransform().translate(50 + (100 - h) / 2, (130 + 90 + w) / 2).rotate(-90);
  Tprimitive labelmatrix;
  labelmatrix.op = "matrix";
  labelmatrix.values = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
  EXPECT_EQ(matrices[0], labelmatrix.str());
  // A numeric Data start column draws no zone.
  settype(Tpaneltype::zones, 0, 0);
  EXPECT_TRUE(data().isEmpty());
}

TEST_F(StratTypes, ZoneTableHoldsEachUnitOnce) {
  std::set<std::u16string> names;
  for (const Tzonecolor& z : zonecolors) names.insert(z.name);
  EXPECT_EQ(names.size(), 175u);
  struct Tcase {
    const char* name;
    TalphaColor colour;
  };
  for (const Tcase& c : {Tcase{"Jurassic", 0xFF34B2C9u}, Tcase{"Hadean", 0xFFAE027Eu},
                         Tcase{"Phanerozoic", 0xFF9AD9DDu}, Tcase{"jurassic", 0xFFFFFFFFu},
                         Tcase{"Jurassic ", 0xFFFFFFFFu}, Tcase{"", 0xFFFFFFFFu}})
    EXPECT_EQ(zonecolor(QString::fromLatin1(c.name)), c.colour) << c.name;
}

TEST_F(StratTypes, LithologyPatternsFollowTheirCodes) {
  // Intervals 0-20 (y 120 to 140), 20-40 and 40-60, full width: e = 100.
  use(stratcolumnset({{"level", {0, 20, 40, 60}}}));
  addtextcolumn(*columns, "code", {"sls", "cgl", "xyz", "SST"});
  chart.columns = columns.get();
  settype(Tpaneltype::lithology, 1, 1);
  const std::uint32_t seed = 12345;
  setruntimeseed(seed);
  const QStringList all = data();
  const auto count = [&all](const QString& prefix) {
    return std::count_if(all.begin(), all.end(), [&](const QString& l) { return l.startsWith(prefix); });
  };
  EXPECT_EQ(count("fillrect"), 3);  // the grey boxes
  EXPECT_EQ(all[0], "fillrect 50 120 150 140 FFF0F0F0");
  EXPECT_EQ(all[1], "rect 50 120 150 140 FF000000 w1");
  // sls: 3 rows (y 121, 127, 133) of 16 filled grains of radius 1, then
  // bricks in rows 122, 127, 132 (a line and 12 strokes each) and the closing
  // line at 137. cgl: 2 rows (101, 109) of 16 open grains of radius 2.
  EXPECT_EQ(count("fillellipse"), 48);
  EXPECT_EQ(count("ellipse"), 32);
  EXPECT_EQ(count("line"), 40);
  EXPECT_TRUE(all.contains("line 50 137 150 137 FF000000 w1"));
  EXPECT_TRUE(all.contains("line 54 127 54 131 FF000000 w1"));  // (127 div 5) mod 2 = 1 shifts by 4
  // Grain k of a row from two successive draws r1, r2: x 50 + 6k - 3 + 4 r1 - 2, y + 4 r2.
  std::uint32_t s = seed;
  const double r1 = runtimeuniformfrom(s), r2 = runtimeuniformfrom(s);
  const double cx = 50 + 6 - 3 + r1 * 4 - 2, cy = 121 + r2 * 4;
  const Tprimitive grain{"fillellipse", {cx - 1, cy - 1, cx + 1, cy + 1}, {}, 0xFF000000u};
  EXPECT_EQ(all[2], grain.str());
  const auto firstcgl = std::find_if(all.begin(), all.end(), [](const QString& l) { return l.startsWith("ellipse"); });
  ASSERT_NE(firstcgl, all.end());
  EXPECT_NEAR(firstcgl->split(' ')[4].toDouble() - firstcgl->split(' ')[2].toDouble(), 4, 1e-9);
  // No draw of the generator beyond the grains.
  std::uint32_t after = seed;
  for (int i = 0; i < 2 * (48 + 32); ++i) runtimeuniformfrom(after);
  EXPECT_EQ(runtimeseed(), after);
}

TEST_F(StratTypes, LithologyWidthsComeFromTheNextColumn) {
  use(stratcolumnset({{"level", {0, 20, 40, 60}}}));
  addtextcolumn(*columns, "code", {"MIS", "IGN", "x"});
  columns->columnlist.push_back(std::move(stratcolumnset({{"width", {50, 24, missingvalue}}})->columnlist[0]));
  columns->numcolumns = 3;
  chart.columns = columns.get();
  settype(Tpaneltype::lithology, 1, 2);
  const QStringList boxes = data(QStringLiteral("fillrect"));
  // 50 %, 24 %; the missing width counts as 100 %.
  EXPECT_EQ(boxes, (QStringList{"fillrect 50 120 100 140 FFF0F0F0", "fillrect 50 100 74 120 FFF0F0F0",
                                "fillrect 50 80 150 100 FFF0F0F0"}));
  const QStringList lines = data(QStringLiteral("line"));
  EXPECT_EQ(lines.mid(0, 2), (QStringList{"line 50 120 100 140 FF000000 w1", "line 100 120 50 140 FF000000 w1"}));
  // IGN on e = 24: rows 102, 108, 114 (y < 119); crosses at x 50, 62, 74,
  // shifted by 6 in rows whose (y div 6) is odd, while x + 5 < 74.
  EXPECT_EQ(lines.mid(2, 4), (QStringList{"line 56 102 61 102 FF000000 w1", "line 58.5 99.5 58.5 104.5 FF000000 w1",
                                          "line 68 102 73 102 FF000000 w1", "line 70.5 99.5 70.5 104.5 FF000000 w1"}));
  EXPECT_EQ(lines[6], "line 50 108 55 108 FF000000 w1");
  EXPECT_EQ(lines.size(), 2 + 2 * (2 + 2 + 2));
  // Data end before Data start: every width 100.
  settype(Tpaneltype::lithology, 1, 0);
  EXPECT_EQ(data(QStringLiteral("fillrect")).first(), "fillrect 50 120 150 140 FFF0F0F0");
}

// An interval whose first level is in the range is drawn whole, however far
// its second level or its width reach: the canvas (180 x 180) shows the marks
// near it only, which are drawn (from within a pattern period of 120 pixels
// above it), and the rows that show keep their places.
TEST_F(StratTypes, LithologyReachingFarDrawsTheMarksThatShow) {
  struct Tcase {
    double farlevel, width;
  };
  // Level 20 is at y 120 and level 140 at y 0; level 380 at y -240, two
  // pattern periods of 120 higher, and 1.2E8 more a million periods.
  const Tcase cases[] = {{140, 100}, {380, 100}, {1e140, 100}, {380, 1e140}, {1.2e8 + 380, 100}};
  QStringList shownfromtop;
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.farlevel);
    SCOPED_TRACE(c.width);
    use(stratcolumnset({{"level", {0, 20, c.farlevel}}}));
    addtextcolumn(*columns, "code", {"x", "SLS"});
    columns->columnlist.push_back(std::move(stratcolumnset({{"width", {100, c.width}}})->columnlist[0]));
    columns->numcolumns = 3;
    chart.columns = columns.get();
    settype(Tpaneltype::lithology, 1, 2);
    TrecordCanvas canvas(chart.chartwidth, chart.chartheight);
    chart.redrawchart(canvas, false);
    QStringList shown;     // the bricks' lines on the canvas
    std::vector<double> rows;  // the y of their horizontal ones
    int marks = 0;
    for (const Tprimitive& p : canvas.primitives) {
      if (p.op != QLatin1String("line") && p.op != QLatin1String("fillellipse")) continue;
      ++marks;
      for (double v : p.values) EXPECT_TRUE(v > -136 && v < 196) << p.str().toStdString();
      if (p.op != QLatin1String("line") || p.values[1] < 0 || p.values[3] >= 120) continue;
      shown << p.str();
      if (p.values[1] == p.values[3]) rows.push_back(p.values[1]);
    }
    EXPECT_LT(marks, 2000);
    // Brick rows 5 pixels apart from the canvas top down to the box bottom.
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front(), 5);
    EXPECT_GE(rows.back(), 110);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], 5);
    if (c.farlevel == 140) shownfromtop = shown;
    if (c.width == 100 && (c.farlevel == 380 || c.farlevel == 1.2e8 + 380)) {
      EXPECT_EQ(shown, shownfromtop);
    }
  }
}

TEST_F(StratTypes, PanelsWithoutUsableDataDrawTheirFrameOnly) {
  use(stratcolumnset({{"text", {10, 20}}, {"a", {1, 2}}}));
  settype(Tpaneltype::line, 1, 1);  // a text column as Level
  EXPECT_TRUE(data().isEmpty());
  panel().level = 1;
  settype(Tpaneltype::lithology, 1, 1);  // codes not in a text column
  EXPECT_TRUE(data().isEmpty());
  settype(Tpaneltype::line, 1, 0);  // Data end before Data start
  EXPECT_TRUE(data().isEmpty());
}

}  // namespace
}  // namespace vemra
