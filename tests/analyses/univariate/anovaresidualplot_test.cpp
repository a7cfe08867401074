#include <QImage>
#include <gtest/gtest.h>

#include <analyses/univariate/anovaresidualplot.h>

#include "../../numerics/numericstesting.h"
#include "../../support/scripteddialogs.h"

namespace vemra {
namespace {

std::size_t residualobjects(const grcontext& g, otype kind) {
  std::size_t n = 0;
  for (const grobject& o : g.grobjects) n += o.otyp == kind;
  return n;
}

// The normal probability plot draws its red line through the points; with
// residuals of no spread it says so and draws the points alone. Flipped, the
// line's end points exchange x and y.
TEST(Anovaresiduals, NormalProbabilityLineAndZeroVariance) {
  test::TdialogScope scope;
  QImage bitmap(400, 300, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  Tresidualhistogram h;
  const TarrayD means = test::vec1({1, 1, 2, 2});

  EXPECT_EQ(residualplot(*g, test::vec1({0.5, -0.5, 1, -1}), means, residualnormal, false, h), QStringList());
  EXPECT_EQ(residualobjects(*g, otype::Line), 1u);
  const grobject line = g->grobjects.front();
  EXPECT_EQ(line.Color, 0xFFFF0000u);
  EXPECT_EQ(g->xlabeltext, "Normal order statistic medians");
  residualplot(*g, test::vec1({0.5, -0.5, 1, -1}), means, residualnormal, true, h);
  EXPECT_EQ(g->grobjects.front().x1, line.y1);
  EXPECT_EQ(g->grobjects.front().y2, line.x2);
  EXPECT_TRUE(scope.dialogs.shown().empty());

  EXPECT_EQ(residualplot(*g, test::vec1({0, 0, 0, 0}), means, residualnormal, false, h),
            QStringList{"Zero variance on Y"});
  EXPECT_EQ(residualobjects(*g, otype::Line), 0u);
  EXPECT_EQ(g->grobjects.size(), 4u);

  residualplot(*g, test::vec1({0.5, -0.5, 1, -1}), means, residualmeans, false, h);
  EXPECT_EQ(g->xlabeltext, "Group means");
  EXPECT_EQ(g->grobjects.size(), 4u);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
