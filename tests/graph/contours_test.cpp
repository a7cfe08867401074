#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <graph/contours.h>
#include <graph/contourtrace.h>

#include "../numerics/numericstesting.h"
#include "../support/scripteddialogs.h"
#include "graphfixture.h"

namespace vemra {
namespace {

using test::mat1;
using test::vec1;

constexpr TalphaColor green = 0xFF008000u;

struct Tpt {
  double x, y;
};
using Tline = std::vector<Tpt>;

class ContourTest : public test::GraphTest {
 protected:
  // The contour lines at levels from `lowest` by `spacing` below `top`.
  std::vector<Tline> contours(const TarrayDD& m, double lowest, double spacing, double xmin,
                              double ymin, double xmax, double ymax, double top = missingvalue,
                              const TarrayD& hullx = {}, const TarrayD& hully = {}) {
    cleargraph(*g);
    g->contourmin = lowest;
    g->contourspace = spacing;
    plotcontours(*g, m, xmin, ymin, xmax, ymax, top, hullx.length() > 0, hullx, hully, green);
    std::vector<Tline> lines;
    for (const grobject& o : g->grobjects) {
      EXPECT_EQ(o.otyp, otype::Polyline);
      EXPECT_EQ(o.tag, 2);
      EXPECT_EQ(o.Color, green);
      EXPECT_EQ(o.width, 0.707);
      Tline l;
      for (std::ptrdiff_t i = 0; i < vertexcount(o); ++i) l.push_back({o.pointlistx[i], o.pointlisty[i]});
      lines.push_back(l);
    }
    return lines;
  }
};

void expectline(const Tline& line, const std::vector<Tpt>& expected) {
  ASSERT_EQ(line.size(), expected.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_NEAR(line[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(line[i].y, expected[i].y, 1e-12) << i;
  }
}

// The 3 x 3 matrix of zeros with `centre` in the middle.
TarrayDD peak(double centre) { return mat1(3, 3, {0, 0, 0, 0, centre, 0, 0, 0, 0}); }

TEST_F(ContourTest, BorderCrossingsBreakTheLine) {
  // Row 1, column 2 holds 5 (the top right of the rectangle): the crossings
  // towards the matrix edge are border records, so one segment remains,
  // between the points 0.2 of the way from each neighbour to the 5.
  const auto lines = contours(mat1(2, 2, {0, 5, 0, 0}), 1, 10, 0, 0, 2, 2);
  ASSERT_EQ(lines.size(), 1u);
  expectline(lines[0], {{1.5, 0.7}, {0.7, 1.5}});
  // The matrix's row 1 stays at the ymax end when ymax is below ymin.
  const auto flipped = contours(mat1(2, 2, {0, 5, 0, 0}), 1, 10, 0, 2, 2, 0);
  ASSERT_EQ(flipped.size(), 1u);
  expectline(flipped[0], {{1.5, 1.3}, {0.7, 0.5}});
}

TEST_F(ContourTest, ClosedDiamondAroundAPeak) {
  // Walked from the bottom crossing to the left, top and right ones and back.
  const auto lines = contours(peak(5), 1, 10, 0, 0, 3, 3);
  ASSERT_EQ(lines.size(), 1u);
  expectline(lines[0], {{1.5, 0.7}, {0.7, 1.5}, {1.5, 2.3}, {2.3, 1.5}, {1.5, 0.7}});
}

TEST_F(ContourTest, LevelsAndTop) {
  const struct {
    double centre, lowest, spacing, top;
    std::size_t lines;
  } cases[] = {
      {1, 1, 5, 2, 0},             // a cell equal to the level is not above it
      {5, 1, 1, 2, 1},             // only the levels below top: 1
      {5, 1, 1, 3, 2},             // 1 and 2
      {5, 1, 1, missingvalue, 4},  // 1 to 4 below the largest value 5
      {5, 1, 0, 3, 0},             // no spacing: refused, no endless loop
      {5, 1, -1, 3, 0},
      // Data near 1e9 with the default levels 0, 1, 2, ...: the 1e9 levels
      // below the data are stepped over, 1e9 to 1e9 + 4 are drawn.
      {1e9 + 5, 0, 1, missingvalue, 5},
  };
  for (const auto& c : cases) {
    TarrayDD m = peak(c.centre);
    if (c.centre > 100)
      for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 3; ++k)
          if (m[r][k] == 0) m[r][k] = 1e9;
    EXPECT_EQ(contours(m, c.lowest, c.spacing, 0, 0, 3, 3, c.top).size(), c.lines)
        << c.centre << " " << c.spacing << " " << c.top;
  }
}

TEST(ContourLevels, RefusedAndCappedRuns) {
  const struct {
    const char* name;
    double lowest, spacing, top, datamin;
    std::size_t count;
    double first, last;
    bool capped;
  } cases[] = {
      {"plain", 0.5, 1, 3, 0, 3, 0.5, 2.5, false},
      {"0 and 1 lie below the data", 0, 1, 3, 1.2, 1, 2, 2, false},
      {"no spacing", 0, 0, 3, 0, 0, 0, 0, false},
      {"as many as the cap", 0, 1, contourlevelcap - 0.5, 0, contourlevelcap, 0, contourlevelcap - 1, false},
      {"one level too many: the lowest ones", 0, 1, contourlevelcap + 0.5, 0, contourlevelcap, 0,
       contourlevelcap - 1, true},
      {"far too many, above the data's lowest value", 0, 1e-9, 1, 0.5, contourlevelcap, 0.5,
       0.5 + (contourlevelcap - 1) * 1e-9, true},
      {"the spacing does not move the level", 1e17, 1, 2e17, 0, 1, 1e17, 1e17, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool capped = !c.capped;
    const std::vector<double> levels = contourlevels(c.lowest, c.spacing, c.top, c.datamin, capped);
    EXPECT_EQ(capped, c.capped);
    ASSERT_EQ(levels.size(), c.count);
    if (c.count == 0) continue;
    EXPECT_NEAR(levels.front(), c.first, 2e-9);
    EXPECT_NEAR(levels.back(), c.last, 2e-9);
  }
}

// A spacing that needs more levels than the cap draws the lowest ones and
// says so once for the graph, however often it is drawn again.
TEST_F(ContourTest, TooManyLevelsDrawTheLowestAndSaySoOnce) {
  test::TdialogScope scope;
  const TarrayDD m = peak(5);
  const std::size_t drawn = contours(m, 1, 4.0 / (2 * contourlevelcap), 0, 0, 3, 3).size();
  EXPECT_EQ(drawn, std::size_t(contourlevelcap));
  EXPECT_EQ(contours(m, 1, 4.0 / (2 * contourlevelcap), 0, 0, 3, 3).size(), drawn);
  EXPECT_EQ(scope.dialogs.messages(), QStringList{"Contour spacing too small: only the lowest 1000 levels are drawn"});
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);
  contours(m, 1, 1, 0, 0, 3, 3);
  contours(m, 1, 1e-6, 0, 0, 3, 3);
  EXPECT_EQ(scope.dialogs.shown().size(), 2u);
}

TEST_F(ContourTest, SameCrossingsAsMarchingSquares) {
  // R: contourLines(x = (1:5) - 0.5, y = (1:4) - 0.5, z = t(m[4:1, ]),
  // levels = c(1.5, 3.5, 5.5)), the unique points of all lines; our lines
  // leave out no crossing between two cells of the matrix.
  const TarrayDD m = mat1(4, 5, {0, 1, 2, 1, 0, 1, 5, 3, 6, 1, 2, 4, 1, 3, 2, 0, 1, 2, 1, 0});
  std::vector<Tpt> expected = {
      {0.5, 1.25},   {0.5, 2},      {0.625, 2.5},  {1.125, 2.5},  {1.25, 1.5},   {1.5, 2 / 3.0},
      {1.5, 4 / 3.0}, {1.5, 2.875}, {1.5, 3.375},  {5 / 3.0, 1.5}, {2, 0.5},     {2, 3.5},
      {2.25, 2.5},   {7 / 3.0, 1.5}, {2.5, 1},     {2.5, 1.75},   {8 / 3.0, 2.5}, {2.75, 1.5},
      {3, 0.5},      {3, 3.5},      {10 / 3.0, 2.5}, {3.5, 0.75}, {3.5, 5 / 3.0}, {3.5, 7 / 3.0},
      {3.5, 2.6},    {3.5, 3},      {3.5, 3.4},    {3.6, 2.5},    {4, 2.5},      {4.4, 2.5},
      {4.5, 1.25},   {4.5, 2}};
  std::vector<Tpt> got;
  for (const Tline& l : contours(m, 1.5, 2, 0, 0, 5, 4))
    for (const Tpt& p : l) {
      const bool seen = std::any_of(got.begin(), got.end(), [&](const Tpt& q) {
        return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9;
      });
      if (!seen) got.push_back(p);
    }
  const auto byxy = [](const Tpt& a, const Tpt& b) {
    return a.x < b.x - 1e-9 || (std::fabs(a.x - b.x) < 1e-9 && a.y < b.y);
  };
  std::sort(got.begin(), got.end(), byxy);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-12) << i;
  }
}

TEST_F(ContourTest, HullCutsLinesIntoPieces) {
  // A 2 x 2 block of 5 in a 4 x 4 matrix: eight crossings. The band
  // 1 <= y <= 3 (counter-clockwise) keeps the left and right pairs as two
  // separate lines.
  const TarrayDD m = mat1(4, 4, {0, 0, 0, 0, 0, 5, 5, 0, 0, 5, 5, 0, 0, 0, 0, 0});
  const auto lines =
      contours(m, 1, 10, 0, 0, 4, 4, missingvalue, vec1({0, 4, 4, 0}), vec1({1, 1, 3, 3}));
  ASSERT_EQ(lines.size(), 2u);
  expectline(lines[0], {{0.7, 1.5}, {0.7, 2.5}});
  expectline(lines[1], {{3.3, 2.5}, {3.3, 1.5}});
}

TEST_F(ContourTest, MissingCells) {
  // A missing cell takes its column's mean (here 2.5, crossed at 0.4 of the
  // way from its left neighbour); a column without any value is left out,
  // and the lines stop at it as at the edge.
  TarrayDD m = peak(5);
  m[1][2] = missingvalue;
  bool crossed = false;
  for (const Tline& l : contours(m, 1, 10, 0, 0, 3, 3))
    for (const Tpt& p : l) crossed |= std::fabs(p.x - 0.9) < 1e-12 && std::fabs(p.y - 2.5) < 1e-12;
  EXPECT_TRUE(crossed);

  m = peak(5);
  for (int r = 1; r <= 3; ++r) m[r][3] = missingvalue;
  const auto lines = contours(m, 1, 10, 0, 0, 3, 3);
  ASSERT_EQ(lines.size(), 1u);
  expectline(lines[0], {{1.5, 0.7}, {0.7, 1.5}, {1.5, 2.3}});
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) m[r][c] = missingvalue;
  EXPECT_TRUE(contours(m, 1, 10, 0, 0, 3, 3).empty());
  EXPECT_TRUE(contours(mat1(1, 3, {0, 5, 0}), 1, 10, 0, 0, 3, 1).empty());  // one row
}

TEST(ContourGrid, RingsAndDebugDump) {
  // D[column][row], row 0 at the bottom: the 5 at the top right.
  TDataMatrix D(2, 2);
  D[1][1] = 5;
  std::unique_ptr<TContour> contour;
  std::ostringstream out;
  contourgrid(true, 1, D, contour, out);
  ASSERT_TRUE(contour);
  EXPECT_EQ(contour->Height, 1);
  ASSERT_EQ(contour->NumOf(), 1);
  const TContourRing& ring = contour->Get(1);
  const TMoveRecord& first = ring.Get(1);  // the crossing above the start cell
  EXPECT_EQ(first.Location, TMoveLocation::tmlInner);
  EXPECT_EQ(first.MoveDir, 1);
  EXPECT_EQ(first.MovePosX, 1);
  EXPECT_EQ(first.MovePosY, 0);
  EXPECT_EQ(first.DestPosY, 1);
  EXPECT_DOUBLE_EQ(first.CorrectY(1), 0.2);
  bool border = false;
  for (int i = 1; i <= ring.NumOf(); ++i) border |= ring.Get(i).Location == TMoveLocation::tmlBorder;
  EXPECT_TRUE(border);

  const std::string dump = out.str();
  EXPECT_NE(dump.find(" --- original array ---\n\n   0 1 \n 0 . .\n 1 . X\n"), std::string::npos);
  EXPECT_NE(dump.find(" --- over sampled array with border ---\n\n   -1001122\n-1 ........\n"),
            std::string::npos);
  EXPECT_NE(dump.find("B | MD | tfx  tfy  | mx my | tx ty | f(mx,my) f(tx,ty) \n"
                      "--+----+-----------+-------+-------+-------------------\n"
                      "I |  1 | 1.00 0.20 |  1  0 |  1  1 | 0.00 5.00 \n"),
            std::string::npos);
  EXPECT_NE(dump.find("| NAN 5.00 \n"), std::string::npos);  // a border record
}

}  // namespace
}  // namespace vemra
