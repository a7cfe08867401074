#include <gtest/gtest.h>

#include <QRegularExpression>

#include <analyses/stratigraphy/stratchart.h>
#include <graph/recordcanvas.h>

#include "stratcolumns.h"

namespace vemra {
namespace {

using test::stratcolumnset;

constexpr double gap = missingvalue;

// The texts drawn, in order.
QStringList drawntexts(const TrecordCanvas& canvas) {
  QStringList texts;
  static const QRegularExpression quoted(QStringLiteral("'(.*)'"));
  for (const QString& line : canvas.lines(QStringLiteral("text"))) texts << quoted.match(line).captured(1);
  return texts;
}

class StratChart : public ::testing::Test {
 protected:
  StratChart() {
    columns = stratcolumnset({{"depth", {10, 20, gap, 40, 50}},
                              {"a", {3.7, 18.2, 99, 5, gap}},
                              {"b", {1, 2, 3, 4, 5}},
                              {"text", {1, 2, 3, 4, 5}}});
    chart.columns = columns.get();
    chart.fontname = QStringLiteral("DejaVu Sans");
  }
  TrecordCanvas redraw(bool reset) {
    TrecordCanvas canvas(chart.chartwidth, chart.chartheight);
    mismatch = chart.redrawchart(canvas, reset);
    return canvas;
  }
  TcolumnsP columns;
  Tstratchart chart;
  bool mismatch = false;
};

TEST_F(StratChart, PanelsSitSideBySideAfterTheLeftMargin) {
  chart.addpanel();
  EXPECT_EQ(chart.chartwidth, 160);
  chart.addpanel();
  chart.setpanelwidth(1, 150);
  EXPECT_EQ(chart.chartwidth, 310);
  const TrecordCanvas canvas = redraw(false);
  // The value axes run along each drawing area, 20 pixels short of the next panel.
  EXPECT_EQ(canvas.lines(QStringLiteral("line")),
            (QStringList{"line 50 335 130 335 FF000000 w1", "line 150 335 280 335 FF000000 w1"}));
  chart.removepanel(0);
  chart.removepanel(0);
  EXPECT_EQ(chart.chartwidth, 60);
}

TEST_F(StratChart, LevelRangeFollowsTheModeAndSkipsMissingValues) {
  double b = 0, t = 0;
  chart.bracketlevels(b, t);  // no panel: the starting values
  EXPECT_EQ(std::pair(b, t), std::pair(2147483647.0, -2147483647.0));
  chart.addpanel();
  chart.bracketlevels(b, t);
  EXPECT_EQ(std::pair(b, t), std::pair(10.0, 50.0));
  chart.depth = true;
  chart.bracketlevels(b, t);
  EXPECT_EQ(std::pair(b, t), std::pair(50.0, 10.0));
  // A second panel on another level column widens the range, never narrows it.
  chart.bottomlevel = 45;
  chart.toplevel = 15;
  chart.addpanel();
  chart.panels[1].level = 2;  // 1 to 5
  chart.extendlevels();
  EXPECT_EQ(std::pair(chart.bottomlevel, chart.toplevel), std::pair(50.0, 1.0));
  chart.panels[1].level = 9;  // beyond the set: skipped
  chart.bracketlevels(b, t);
  EXPECT_EQ(std::pair(b, t), std::pair(50.0, 10.0));
}

TEST_F(StratChart, LevelsAndValuesMapToPixels) {
  chart.addpanel();
  chart.panels[0].xstart = 0;
  chart.panels[0].xend = 10;
  chart.bottomlevel = 0;
  chart.toplevel = 100;
  struct Tcase {
    bool depth;
    double d, x, y, px;
    bool inside;
  };
  // 375 high: levels from y 40 to 335; drawing area 50 to 130.
  for (const Tcase& c : {Tcase{false, 100, 0, 40, 50, true}, Tcase{false, 25, 5, 261.25, 90, true},
                         Tcase{false, 0, 10, 335, 130, true}, Tcase{false, 101, 5, 37.05, 90, false},
                         Tcase{false, 50, 11, 187.5, 138, false}}) {
    chart.depth = c.depth;
    double d = c.d, x = c.x;
    EXPECT_EQ(chart.inside(1, d, x), c.inside) << c.d << " " << c.x;
    chart.transpoint(1, 50, d, x);
    EXPECT_DOUBLE_EQ(d, c.y);
    EXPECT_DOUBLE_EQ(x, c.px);
  }
  chart.depth = true;
  chart.bottomlevel = 100;
  chart.toplevel = 0;
  EXPECT_DOUBLE_EQ(chart.dconvert(25), 113.75);
  EXPECT_TRUE(chart.inside(1, 0, 0));
  EXPECT_FALSE(chart.inside(1, -1, 0));
}

TEST_F(StratChart, LevelAxesCarryTicksAndLabels) {
  chart.addpanel();
  chart.panels[0].title = QStringLiteral("Core");
  chart.panels[0].levelsleft = chart.panels[0].levelsright = true;
  chart.depth = true;
  chart.toplevel = 0;
  chart.bottomlevel = 100;
  TrecordCanvas canvas = redraw(true);
  QStringList lines = canvas.lines(QStringLiteral("line"));
  // Two axes, then a left and a right tick for each of 0 .. 90, then the value axis and ticks.
  EXPECT_EQ(lines[0], "line 50 40 50 335 FF000000 w1");
  EXPECT_EQ(lines[1], "line 130 40 130 335 FF000000 w1");
  EXPECT_EQ(lines[2], "line 45 40 50 40 FF000000 w1");
  EXPECT_EQ(lines[3], "line 130 40 135 40 FF000000 w1");
  EXPECT_EQ(lines[4], "line 45 69.5 50 69.5 FF000000 w1");
  EXPECT_EQ(lines[22], "line 50 335 130 335 FF000000 w1");
  const QStringList texts = drawntexts(canvas);
  EXPECT_EQ(texts.mid(0, 5), (QStringList{"Core", "0", "0", "10", "10"}));
  EXPECT_EQ(texts.mid(19), (QStringList{"90", "90", "10", "20", "30", "40"}));
  // Title centred over the drawing area, left label ending 7 pixels left of the axis.
  const auto drawn = [&canvas](const char* text) {
    return *std::find_if(canvas.primitives.begin(), canvas.primitives.end(), [text](const Tprimitive& p) {
      return p.op == "text" && p.text.contains(QStringLiteral("'%1'").arg(QLatin1String(text)));
    });
  };
  const Tprimitive title = drawn("Core"), label = drawn("10");
  EXPECT_EQ(title.values[0], 50);
  EXPECT_EQ(title.values[2], 130);
  EXPECT_EQ(label.values[2], 43);
  EXPECT_EQ(label.values[1] + label.values[3], 2 * 69.5);

  // Levels 0 to 1 in elevation mode: eleven labels "0.0" to "1.0".
  chart.depth = false;
  chart.bottomlevel = 0;
  chart.toplevel = 1;
  chart.panels[0].levelsright = false;
  canvas = redraw(true);
  EXPECT_EQ(drawntexts(canvas).mid(1, 11),
            (QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}));
  EXPECT_EQ(canvas.lines(QStringLiteral("line"))[1], "line 45 335 50 335 FF000000 w1");
}

TEST_F(StratChart, ScaleResetWritesTheDataRangeIntoTheXTexts) {
  chart.addpanel();
  chart.bottomlevel = 0;
  chart.toplevel = 100;
  Tspanelsettings& p = chart.panels[0];
  p.level = 0;
  p.datastart = p.dataend = 1;  // 99 lies at a missing level
  TrecordCanvas canvas = redraw(true);
  EXPECT_FALSE(mismatch);
  EXPECT_EQ(std::pair(p.xstarttext, p.xendtext), std::pair(QString("3.7"), QString("18.2")));
  EXPECT_EQ(drawntexts(canvas), (QStringList{"", "5", "10", "15"}));

  // Without a reset the boxes decide; a text that is no number keeps the value.
  p.xstarttext = QStringLiteral(" 2,5 ");
  p.xendtext = QStringLiteral("lots");
  redraw(false);
  EXPECT_EQ(std::pair(p.xstart, p.xend), std::pair(2.5, 18.2));

  struct Tcase {
    int start, end, type;
    double xstart, xend;
    int valueticks;
  };
  for (const Tcase& c : {Tcase{1, 2, 0, 1, 18.2, 3}, Tcase{3, 3, 0, 0, 100, 4},  // text columns only
                         Tcase{1, 2, int(Tpaneltype::stacked), 0, 100, 0}, Tcase{2, 1, 0, 0, 100, 4}}) {
    p.datastart = c.start;
    p.dataend = c.end;
    p.type = c.type;
    canvas = redraw(true);
    EXPECT_EQ(std::pair(p.xstart, p.xend), std::pair(c.xstart, c.xend)) << c.start << c.end << c.type;
    EXPECT_EQ(canvas.lines(QStringLiteral("line")).size(), 1 + c.valueticks);
  }
}

// Levels and values far below 1e-10 or far above 1 get the ticks of their
// scales, as ordinary numbers do, with labels that read as their values:
// tick lines run left of the level axis and under the value axis.
TEST_F(StratChart, TinyAndHugeNumbersGetTheirTicks) {
  columns = stratcolumnset({{"depth", {10, 20, 30, 40, 50}},
                            {"tiny", {1e-11, 2e-11, 3e-11, 4e-11, 5e-11}},
                            {"tinier", {1e-300, 2e-300, 3e-300, 4e-300, 5e-300}},
                            {"huge", {1e140, 2e140, 3e140, 4e140, 5e140}}});
  chart.columns = columns.get();
  chart.addpanel();
  chart.setpanelwidth(0, 400);  // room for every value label
  Tspanelsettings& p = chart.panels[0];
  p.levelsleft = true;
  struct Tcase {
    int level, data;
    QStringList levellabels, valuelabels;
  };
  // Level ticks 10 to 45 in fives; value ticks 2, 3, 4 times 1E-11, 2 to 4
  // times 1E140 (the first tick stands a rounding error below the data, as
  // does the level tick 1E140), or 1 to 4 times 1E-300.
  const Tcase cases[] = {
      {0, 1, {"10", "15", "20", "25", "30", "35", "40", "45"}, {"2E-11", "3E-11", "4E-11"}},
      {2, 3, {"1E-300", "1.5E-300", "2E-300", "2.5E-300", "3E-300", "3.5E-300", "4E-300", "4.5E-300"},
       {"2E140", "3E140", "4E140"}},
      {3, 2, {"1.5E140", "2E140", "2.5E140", "3E140", "3.5E140", "4E140", "4.5E140", "5E140"},
       {"1E-300", "2E-300", "3E-300", "4E-300"}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.level);
    p.level = c.level;
    p.datastart = p.dataend = c.data;
    chart.bracketlevels(chart.bottomlevel, chart.toplevel);
    const TrecordCanvas canvas = redraw(true);
    int levelticks = 0, valueticks = 0;
    for (const Tprimitive& line : canvas.primitives) {
      if (line.op != QLatin1String("line")) continue;
      levelticks += line.values[0] == 45 && line.values[2] == 50;
      valueticks += line.values[1] == 335 && line.values[3] == 340;
    }
    EXPECT_EQ(levelticks, c.levellabels.size());
    EXPECT_EQ(valueticks, c.valuelabels.size());
    EXPECT_EQ(drawntexts(canvas), QStringList{""} + c.levellabels + c.valuelabels);
  }
}

// The ranges taken from the data start from the first value: numbers beyond
// 2147483647 (the missing value) either way give their own range; only a
// panel without any value falls back to 0 to 100, and levels without any
// value to the missing value's bounds.
TEST_F(StratChart, RangesOfNumbersBeyondTheMissingValueAreTheirOwn) {
  columns = stratcolumnset({{"depth", {10, 20, 30, 40, 50}},
                            {"huge", {2e140, 1e140, gap, 4e140, 5e140}},
                            {"hugebelow", {-2e140, -1e140, gap, -4e140, -5e140}},
                            {"edge", {-2147483647.0, -2147483647.0, gap, gap, gap}},
                            {"none", {gap, gap, gap, gap, gap}}});
  chart.columns = columns.get();
  chart.addpanel();
  Tspanelsettings& p = chart.panels[0];
  struct Tcase {
    int column;
    QString xstart, xend;
    std::pair<double, double> elevations, depths;  // bottom and top levels
  };
  const Tcase cases[] = {
      {1, "1E140", "5E140", {1e140, 5e140}, {5e140, 1e140}},
      {2, "-5E140", "-1E140", {-5e140, -1e140}, {-1e140, -5e140}},
      {3, "-2.1475E09", "-2.1475E09", {-2147483647.0, -2147483647.0}, {-2147483647.0, -2147483647.0}},
      {4, "0", "100", {2147483647.0, -2147483647.0}, {-2147483647.0, 2147483647.0}},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.column);
    p.level = p.datastart = p.dataend = c.column;
    redraw(true);
    EXPECT_EQ(std::pair(p.xstarttext, p.xendtext), std::pair(c.xstart, c.xend));
    double b = 0, t = 0;
    chart.depth = false;
    chart.bracketlevels(b, t);
    EXPECT_EQ(std::pair(b, t), c.elevations);
    chart.depth = true;
    chart.bracketlevels(b, t);
    EXPECT_EQ(std::pair(b, t), c.depths);
  }
}

// Value labels that would print over each other under a narrow panel are
// thinned out to every second, fifth, ... tick, from the first, keeping 4
// pixels apart; labels that stand apart, however closely, are all drawn.
// Every tick keeps its mark.
TEST_F(StratChart, OverlappingValueLabelsAreThinnedOut) {
  columns = stratcolumnset({{"depth", {10, 20, 30, 40, 50}},
                            {"huge", {1.2e140, 2e140, 3e140, 4e140, 5.4e140}},
                            {"hundreds", {0, 200, 400, 600, 1000}},
                            {"thousands", {0, 2000, 4000, 6000, 10000}}});
  chart.columns = columns.get();
  chart.addpanel();
  Tspanelsettings& p = chart.panels[0];
  struct Tcase {
    int data, width;
    int ticks;
    QStringList labels;
    double gap;  // the least room between two labels drawn
  };
  const Tcase cases[] = {
      {1, 100, 3, {"1.5E140", "4.5E140"}, 4},  // by 1.5E140, 29 pixels apart
      {1, 400, 3, {"1.5E140", "3E140", "4.5E140"}, 4},
      {2, 100, 4, {"0", "250", "500", "750"}, 0},  // by 250, 20 pixels apart
      {3, 100, 4, {"0", "5000"}, 4},
      {3, 160, 4, {"0", "2500", "5000", "7500"}, 4},
  };
  for (const Tcase& c : cases) {
    SCOPED_TRACE(c.data * 1000 + c.width);
    p.datastart = p.dataend = c.data;
    chart.setpanelwidth(0, c.width);
    const TrecordCanvas canvas = redraw(true);
    int ticks = 0;
    std::vector<QRectF> boxes;
    for (const Tprimitive& d : canvas.primitives) {
      ticks += d.op == QLatin1String("line") && d.values[1] == 335 && d.values[3] == 340;
      if (d.op == QLatin1String("text") && d.values[1] > 335)
        boxes.push_back(QRectF(QPointF(d.values[0], d.values[1]), QPointF(d.values[2], d.values[3])));
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(drawntexts(canvas).mid(1), c.labels);
    for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_GE(boxes[i].left() - boxes[i - 1].right(), c.gap) << i;
  }
}

TEST_F(StratChart, DegenerateRangesDrawTheFrameOnly) {
  chart.addpanel();
  Tspanelsettings& p = chart.panels[0];
  p.levelsleft = true;
  p.title = QStringLiteral("T");
  // Reversed for the mode: the axes and value ticks, no level tick.
  chart.depth = true;
  chart.toplevel = 100;
  chart.bottomlevel = 0;
  p.datastart = p.dataend = 2;
  TrecordCanvas canvas = redraw(true);
  EXPECT_EQ(drawntexts(canvas), (QStringList{"T", "1", "2", "3", "4"}));
  EXPECT_EQ(canvas.lines(QStringLiteral("line")).size(), 2 + 4);
  // Equal X bounds: no value tick; equal levels: no level tick.
  p.xstarttext = p.xendtext = QStringLiteral("4");
  chart.toplevel = chart.bottomlevel = 30;
  canvas = redraw(false);
  EXPECT_EQ(drawntexts(canvas), QStringList{"T"});
  EXPECT_EQ(canvas.lines(QStringLiteral("line")).size(), 2);
}

TEST_F(StratChart, PanelBeyondTheColumnSetIsReportedAndDrawnAsFrame) {
  chart.addpanel();
  chart.addpanel();
  chart.panels[0].title = QStringLiteral("gone");
  chart.panels[0].level = 4;
  chart.panels[1].dataend = 7;
  TrecordCanvas canvas = redraw(true);
  EXPECT_TRUE(mismatch);
  EXPECT_EQ(drawntexts(canvas), (QStringList{"gone", ""}));
  EXPECT_TRUE(canvas.lines(QStringLiteral("line")).isEmpty());
  // Without a column set: frames from the X texts, no report.
  chart.columns = nullptr;
  canvas = redraw(true);
  EXPECT_FALSE(mismatch);
  EXPECT_EQ(canvas.lines(QStringLiteral("line")).size(), 2);
  EXPECT_EQ(chart.panels[0].xstarttext, "100");
}

}  // namespace
}  // namespace vemra
