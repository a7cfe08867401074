#include <gtest/gtest.h>

#include <analyses/univariate/meansgraph.h>
#include <graph/grouppalette.h>

namespace vemra {
namespace {

class MeansGraph : public ::testing::Test {
 protected:
  // An r x c layout whose cell (i, j) has the mean 10 i + j.
  Tmeansgraphdata layout(std::int32_t r, std::int32_t c) {
    means = TarrayDD(r + 1, c + 1);
    Tmeansgraphdata d;
    for (std::int32_t i = 1; i <= r; ++i) {
      d.anames << QStringLiteral("A%1").arg(i);
      for (std::int32_t j = 1; j <= c; ++j) means[i][j] = 10 * i + j;
    }
    for (std::int32_t j = 1; j <= c; ++j) d.bnames << QStringLiteral("B%1").arg(j);
    d.means = &means;
    d.r = r;
    d.c = c;
    d.dataname = QStringLiteral("weight");
    return d;
  }
  std::vector<const grobject*> kind(otype k) const {
    std::vector<const grobject*> found;
    for (const grobject& o : g->grobjects)
      if (o.otyp == k) found.push_back(&o);
    return found;
  }

  TarrayDD means;
  QImage bitmap = QImage(489, 380, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
};

// "Factor A" order with 3 levels of A and 2 of B: two lines over three
// categories, each in its colour and symbol; "Factor B": three over two.
TEST_F(MeansGraph, OneLinePerLevelOfTheOtherFactor) {
  meansgraph(*g, layout(3, 2), false, false);
  TarrayCol colours;
  grouppalette(colours, 2, g->discretecolorscheme);
  EXPECT_EQ(g->M, 3);
  EXPECT_EQ(g->xlabelstringlist, (QStringList{"A1", "A2", "A3"}));
  EXPECT_EQ(g->legendstringlist, (QStringList{"B1", "B2"}));
  EXPECT_TRUE(g->legend);
  EXPECT_TRUE(g->xlabels);
  EXPECT_EQ(g->legendcolors[1], colours[0]);
  EXPECT_EQ(g->legendcolors[2], colours[1]);
  const auto segments = kind(otype::Line);
  ASSERT_EQ(segments.size(), 4u);  // two segments per line
  EXPECT_EQ(segments[0]->Color, colours[0]);
  EXPECT_EQ(segments[0]->tag, 1);
  EXPECT_EQ(QList<double>({segments[0]->x1, segments[0]->y1, segments[0]->x2, segments[0]->y2}),
            QList<double>({1, 11, 2, 21}));
  const auto dots = kind(otype::Dot), pluses = kind(otype::Cross);
  ASSERT_EQ(dots.size(), 3u);
  ASSERT_EQ(pluses.size(), 3u);
  EXPECT_EQ(pluses[2]->x1, 3.0);
  EXPECT_EQ(pluses[2]->y1, 32.0);
  EXPECT_EQ(pluses[2]->Color, colours[1]);
  EXPECT_EQ(pluses[2]->tag, 2);
  EXPECT_EQ(g->xscalestart, 0.0);
  EXPECT_EQ(g->xscaleend, 4.0);
  EXPECT_EQ(g->ylabeltext, "weight");

  meansgraph(*g, layout(3, 2), true, false);
  EXPECT_EQ(g->M, 2);
  EXPECT_EQ(g->legendstringlist, (QStringList{"A1", "A2", "A3"}));
  EXPECT_EQ(kind(otype::Line).size(), 3u);
  EXPECT_EQ(kind(otype::Square).size(), 2u);
  EXPECT_EQ(g->xscaleend, 3.0);
}

// Flipped, the categories run up the vertical axis from 0 to n + 1 and the
// value axis (drawn horizontally) keeps the data column's name.
TEST_F(MeansGraph, FlipAxes) {
  meansgraph(*g, layout(2, 3), false, true);
  EXPECT_TRUE(g->flipaxes);
  EXPECT_EQ(g->yscalestart, 0.0);
  EXPECT_EQ(g->yscaleend, 3.0);
  EXPECT_EQ(g->ylabeltext, "weight");
  const auto dots = kind(otype::Dot);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[1]->x1, 21.0);
  EXPECT_EQ(dots[1]->y1, 2.0);
  EXPECT_EQ(kind(otype::Line)[0]->x1, 11.0);
  EXPECT_EQ(kind(otype::Line)[0]->y1, 1.0);
}

// The seventeenth line takes the first symbol again.
TEST_F(MeansGraph, SymbolsCycleThroughSixteenNames) {
  meansgraph(*g, layout(1, 17), false, false);
  const auto dots = kind(otype::Dot);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[1]->Color, g->legendcolors[17]);
  EXPECT_EQ(kind(otype::Filldiamond).size(), 1u);
}

}  // namespace
}  // namespace vemra
