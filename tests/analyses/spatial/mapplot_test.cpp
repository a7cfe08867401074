#include <analyses/spatial/mapplot.h>

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <vector>

namespace vemra {
namespace {

constexpr double mapNA = missingvalue;

// Rows of latitude, longitude and further columns; every row red, the given
// symbol, names "r1", "r2", ... and groups as given (all 1 when empty).
Tmyarray maprows(const std::vector<std::vector<double>>& rows, const QString& symbol = QStringLiteral("Dot"),
                 const std::vector<int>& groups = {}) {
  Tmyarray a;
  a.numrows = static_cast<int>(rows.size());
  a.numcolumns = static_cast<int>(rows[0].size());
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  a.rowcolors.setlength(a.numrows + 1);
  a.group1nums.setlength(a.numrows + 1);
  for (int i = 1; i <= a.numrows; ++i) {
    for (int j = 1; j <= a.numcolumns; ++j) a.arr[i][j] = rows[i - 1][j - 1];
    a.rownames << QStringLiteral("r%1").arg(i);
    a.rowsymbols << symbol;
    a.rowcolors[i] = 0xFFFF0000;
    a.group1nums[i] = groups.empty() ? 1 : groups[i - 1];
    a.numgroups1 = std::max(a.numgroups1, a.group1nums[i]);
  }
  for (int j = 1; j <= a.numcolumns; ++j) a.colnames << QStringLiteral("c%1").arg(j);
  return a;
}

Tmapoptions mapmode(Tmapmode mode, bool labels = false, int size = 50) {
  Tmapoptions o;
  o.mode = mode;
  o.labels = labels;
  o.size = size;
  return o;
}

// The text of every <text> element, after parsing the document; fails the
// test when the document is not well-formed.
QStringList svgtexts(const QString& svg) {
  QStringList texts;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText();
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << svg.toStdString();
  return texts;
}

TEST(Tmapdrawing, NumbersScaleAndOffset) {
  EXPECT_EQ(ftostr(1.0 / 3), QStringLiteral("0.333333"));
  EXPECT_EQ(ftostr(1234567.0), QStringLiteral("1.23457e+06"));
  EXPECT_DOUBLE_EQ(mapsymbolscale(50), 1);
  EXPECT_DOUBLE_EQ(mapsymbolscale(0), 0.1);
  EXPECT_NEAR(mapsymbolscale(60), 1.584893, 1e-6);
  EXPECT_DOUBLE_EQ(mapmarkeroffset(2), 360.0 / 8 / 256 * 50);
}

TEST(Tmapdrawing, PointSymbolsWithLabelsAndUnknownNames) {
  const Tmyarray a = maprows({{10, 20}, {mapNA, 5}, {-3, 4}});
  const Tmapelements e = mapdrawing(a, mapmode(Tmapmode::points, true, 0));
  ASSERT_EQ(e.markers.size(), 2u);  // the row without latitude is skipped
  EXPECT_DOUBLE_EQ(e.markers[0].at.lat, 10 - mapmarkeroffset(2));
  EXPECT_EQ(e.markers[0].at.lon, 20);
  EXPECT_EQ(e.markers[0].title, QStringLiteral("r1"));
  EXPECT_EQ(e.markers[0].svg,
            QStringLiteral("<svg width=\"100px\" height=\"100px\" viewBox=\"-50 -50 100 100\" version=\"1.1\" "
                           "xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M -5 0 A 5 5 0 0 1 5 0 A 5 5 0 0 1 -5 0 Z\" "
                           "stroke=\"none\" fill=\"rgb(255,0,0)\" transform=\"scale(0.1)\"/><text x=\"8\" y=\"5\" "
                           "fill=\"rgb(255,0,0)\" font-family=\"sans-serif\" font-size=\"12\">r1</text></svg>"));
  const Tmapelements outline = mapdrawing(maprows({{0, 0}}, QStringLiteral("Diamond")), mapmode(Tmapmode::points, false, 60));
  EXPECT_TRUE(outline.markers[0].svg.contains(
      QStringLiteral("stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"2\" transform=\"scale(1.58489)\"")));
  for (const char* name : {"Label text", "Image 1"}) {
    const Tmapelements none = mapdrawing(maprows({{0, 0}}, QLatin1String(name)), mapmode(Tmapmode::points, true));
    ASSERT_EQ(none.markers.size(), 1u);
    EXPECT_FALSE(none.markers[0].svg.contains(QStringLiteral("<path"))) << name;
    EXPECT_EQ(svgtexts(none.markers[0].svg), QStringList{QStringLiteral("r1")});
  }
}

TEST(Tmapdrawing, NamesAreEscapedInPicturesAndKeptPlainInTitles) {
  Tmyarray a = maprows({{1, 2, 3, 4}});
  a.rownames[0] = QStringLiteral("A&B <\"x\">");
  a.colnames[2] = QStringLiteral("Q<&R");
  for (Tmapmode mode : {Tmapmode::points, Tmapmode::pies, Tmapmode::bubbles}) {
    const Tmapelements e = mapdrawing(a, mapmode(mode, true));
    ASSERT_FALSE(e.markers.empty());
    EXPECT_EQ(e.markers[0].title, a.rownames[0]);
    EXPECT_EQ(svgtexts(e.markers[0].svg), QStringList{a.rownames[0]});
  }
  const Tmapelements pies = mapdrawing(a, mapmode(Tmapmode::pies));
  EXPECT_EQ(svgtexts(pies.markers.back().svg), (QStringList{QStringLiteral("Q<&R"), QStringLiteral("c4")}));
}

TEST(Tmapdrawing, BubblesScaleTheTruncatedValueAndGiveMissingOneMetre) {
  const Tmyarray a = maprows({{1, 2, 0.0157}, {3, 4, mapNA}, {5, mapNA, 1}});
  const Tmapelements e = mapdrawing(a, mapmode(Tmapmode::bubbles, false, 0));
  ASSERT_EQ(e.circles.size(), 2u);
  EXPECT_NEAR(e.circles[0].radius, 15 * 0.1, 1e-12);
  EXPECT_NEAR(e.circles[1].radius, 0.1, 1e-12);
  EXPECT_EQ(e.circles[0].fillopacity, 0.5);
  EXPECT_EQ(e.circles[0].strokewidth, 2);
  EXPECT_EQ(e.circles[1].name, QStringLiteral("r2"));
  EXPECT_TRUE(e.markers.empty());
  EXPECT_TRUE(mapdrawing(maprows({{1, 2}}), mapmode(Tmapmode::bubbles)).circles.empty());
  const Tmapelements labelled = mapdrawing(a, mapmode(Tmapmode::bubbles, true));
  ASSERT_EQ(labelled.markers.size(), 2u);
  EXPECT_TRUE(labelled.markers[0].svg.contains(QStringLiteral("viewBox=\"-100 0 200 30\"")));
  EXPECT_TRUE(labelled.markers[0].svg.contains(QStringLiteral("<text x=\"10\" y=\"25\"")));
}

TEST(Tmapdrawing, PolygonsAndLinesPerGroupOfThreeRowsOrMore) {
  // Group 1: three usable rows of four; group 2: two rows only.
  const Tmyarray a = maprows({{1, 1, 3.7}, {2, 2, 9}, {mapNA, 3, 9}, {3, 1, 9}, {7, 7, 1}, {8, 8, 1}}, QStringLiteral("Dot"),
                             {1, 1, 1, 1, 2, 2});
  const Tmapelements poly = mapdrawing(a, mapmode(Tmapmode::polygons));
  ASSERT_EQ(poly.polygons.size(), 1u);
  EXPECT_EQ(poly.polygons[0].points, (std::vector<Tlatlon>{{1, 1}, {2, 2}, {3, 1}}));
  EXPECT_EQ(poly.polygons[0].strokewidth, 3);
  EXPECT_EQ(poly.polygons[0].fillopacity, 0.5);
  const Tmapelements lines = mapdrawing(a, mapmode(Tmapmode::lines, true));
  ASSERT_EQ(lines.polylines.size(), 1u);
  EXPECT_TRUE(lines.polygons.empty());
  EXPECT_EQ(lines.markers.size(), 3u);
  EXPECT_TRUE(lines.markers[0].svg.contains(QStringLiteral("<text x=\"5\" y=\"25\"")));
  // Two columns, or a first row without a third value: width 2.
  Tmyarray two = maprows({{1, 1}, {2, 2}, {3, 1}});
  EXPECT_EQ(mapdrawing(two, mapmode(Tmapmode::lines)).polylines[0].strokewidth, 2);
  EXPECT_EQ(mapdrawing(maprows({{1, 1, mapNA}, {2, 2, 5}, {3, 1, 5}}), mapmode(Tmapmode::lines)).polylines[0].strokewidth, 2);
}

TEST(Tmapdrawing, PieSlicesLargeArcZeroSumAndLegend) {
  Tmyarray a = maprows({{10, 20, 3, 1, mapNA}, {0, 0, 0, 0, 0}});
  Tmapoptions o = mapmode(Tmapmode::pies);
  o.legendat = {-40, -100};
  const Tmapelements e = mapdrawing(a, o);
  ASSERT_EQ(e.markers.size(), 2u);  // the zero-sum row gets no marker
  const QString& pie = e.markers[0].svg;
  EXPECT_DOUBLE_EQ(e.markers[0].at.lat, 10 - mapmarkeroffset(2));
  // 3/4 of the circle, then the last quarter ending at angle 2π.
  EXPECT_TRUE(pie.contains(QStringLiteral("d=\"M 0 0 L -2.20436e-15 -12 A 12 12 0 1 0 12 0 L 0 0\"")));
  EXPECT_TRUE(pie.contains(QStringLiteral("d=\"M 0 0 L 12 -2.93915e-15 A 12 12 0 0 0 -2.20436e-15 -12 L 0 0\"")));
  EXPECT_EQ(pie.count(QStringLiteral("<path")), 2);
  EXPECT_TRUE(pie.contains(QStringLiteral("stroke-width=\"0.5\" transform=\"scale(2)\"")));
  const Tmapmarker& legend = e.markers[1];
  EXPECT_EQ(legend.title, QStringLiteral("legend"));
  EXPECT_EQ(legend.at, (Tlatlon{-40, -100}));
  EXPECT_TRUE(legend.svg.startsWith(QStringLiteral("<svg width=\"240px\" height=\"52px\" viewBox=\"0 0 240 52\"")));
  EXPECT_TRUE(legend.svg.contains(QStringLiteral("<rect x=\"128\" y=\"33\" width=\"8\" height=\"8\"")));
  EXPECT_EQ(svgtexts(legend.svg), (QStringList{QStringLiteral("c3"), QStringLiteral("c4"), QStringLiteral("c5")}));
}

TEST(Tmapdrawing, HeatMapWeightsOnlyWithThreeColumns) {
  const Tmapelements three = mapdrawing(maprows({{1, 2, 5}, {3, 4, mapNA}, {mapNA, 1, 1}}), mapmode(Tmapmode::heatmap));
  ASSERT_EQ(three.heatmaps.size(), 1u);
  ASSERT_EQ(three.heatmaps[0].points.size(), 2u);
  EXPECT_EQ(three.heatmaps[0].points[0].weight, 5);
  EXPECT_EQ(three.heatmaps[0].points[1].weight, 1);
  const Tmapelements four = mapdrawing(maprows({{1, 2, 5, 6}}), mapmode(Tmapmode::heatmap));
  EXPECT_EQ(four.heatmaps[0].points[0].weight, 1);
}

}  // namespace
}  // namespace vemra
