#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <plots/venngeometry.h>

namespace vemra {
namespace {

constexpr double vennpi = std::numbers::pi;

TEST(VennLens, AreaAtTheEndsAndDistanceByArea) {
  // fx at d = 0 is the smaller disc less the target, at d = a + b minus the target.
  EXPECT_DOUBLE_EQ(fx(0, 0.5, 0.8, 0.1), vennpi * 0.25 - 0.1);
  EXPECT_DOUBLE_EQ(fx(1.3, 0.5, 0.8, 0.1), -0.1);
  EXPECT_DOUBLE_EQ(find_distance_by_area(0.5, 0.8, 0), 1.3);
  EXPECT_NEAR(find_distance_by_area(0.8, 0.5, vennpi * 0.25), 0.3001, 1e-12);
  EXPECT_EQ(rtbis(2, 3, 0.0001, 0.5, 0.8, 0.1), 0);  // no sign change
  // scipy.optimize.brentq on the same lens area over (R - r, R + r).
  struct Tcase {
    double r, R, a, d;
  } cases[] = {
      {0.5, 0.8, 0.3, 0.8427476860496791},
      {1, 1, 1, 1.1350796092003506},
      {0.2, 1.5, 0.05, 1.527912775736754},
  };
  for (const Tcase& c : cases) EXPECT_NEAR(find_distance_by_area(c.r, c.R, c.a), c.d, 2e-4) << c.a;
}

void expectequilateral(const Tvenncircles& c) {
  const double d01 = std::hypot(c.x[0] - c.x[1], c.y[0] - c.y[1]);
  const double d12 = std::hypot(c.x[1] - c.x[2], c.y[1] - c.y[2]);
  const double d02 = std::hypot(c.x[0] - c.x[2], c.y[0] - c.y[2]);
  EXPECT_NEAR(d01, d12, 1e-9);
  EXPECT_NEAR(d01, d02, 1e-9);
  EXPECT_NEAR(c.x[0] + c.x[1] + c.x[2], 0, 1e-12);
  EXPECT_NEAR(c.y[0] + c.y[1] + c.y[2], 0, 1e-12);
  EXPECT_LT(c.y[2], c.y[0]);  // the third circle below the first two
}

TEST(VennThreeSets, PlacementOfTheCircles) {
  const Tvenn3counts equal{3, 3, 3, 3, 3, 3, 3, 0};
  const Tvenn3areas a = compute_venn3_areas(equal, true);
  EXPECT_NEAR(a.A_a, 4.0 / 7, 1e-15);
  EXPECT_NEAR(a.A_ab, 2.0 / 7, 1e-15);
  EXPECT_NEAR(a.A_abc, 1.0 / 7, 1e-15);
  expectequilateral(solve_venn3_circles(a));
  // Without "Proportional" the fixed weights give the same picture for any counts.
  expectequilateral(solve_venn3_circles(compute_venn3_areas({9, 0, 1, 0, 0, 4, 2, 0}, false)));

  // No overlap of the first two: a row, first left, third middle, second right.
  const Tvenncircles row = solve_venn3_circles(compute_venn3_areas({1, 1, 0, 1, 1, 1, 0, 0}, true));
  EXPECT_EQ(row.y, (std::array<double, 3>{0, 0, 0}));
  EXPECT_LT(row.x[0], row.x[2]);
  EXPECT_LT(row.x[2], row.x[1]);
  EXPECT_GT(row.x[1] - row.r[1] - (row.x[0] + row.r[0]), 0);

  // All counts zero: three tiny equal circles side by side, 0.1 r apart.
  const Tvenncircles tiny = solve_venn3_circles(compute_venn3_areas({}, true));
  EXPECT_DOUBLE_EQ(tiny.r[0], std::sqrt(1e-6 / vennpi));
  EXPECT_NEAR(tiny.x[1] - tiny.x[0], 2.1 * tiny.r[0], 1e-15);
  EXPECT_NEAR(tiny.x[2] - tiny.x[1], 2.1 * tiny.r[0], 1e-15);
}

TEST(VennThreeSets, ThirdCentreFromThePairDistances) {
  Tvenncircles c;
  position_venn3_circles_generic(c, 3, 4, 5);  // right angle at the second centre
  EXPECT_DOUBLE_EQ(c.x[2], 3);
  EXPECT_DOUBLE_EQ(c.y[2], -4);
  position_venn3_circles_generic(c, 2, 1, 1 - 1e-17);  // flat triangle: no NaN
  EXPECT_EQ(c.y[2], 0);
}

TEST(VennArcs, LengthsAndSubarcs) {
  EXPECT_DOUBLE_EQ(arc_length_degrees(init_Arc({0, 0}, 1, 350, 10, true)), 20);
  EXPECT_DOUBLE_EQ(arc_length_degrees(init_Arc({0, 0}, 1, 350, 10, false)), 340);
  const Tarc a = init_Arc({1, 2}, 3, 100, -30, false);
  const Tarc whole = arc_subarc(a, 2147483647.0, 2147483647.0);
  EXPECT_DOUBLE_EQ(whole.from_angle, a.from_angle);
  EXPECT_DOUBLE_EQ(std::fmod(whole.to_angle - a.to_angle, 360), 0);
  EXPECT_EQ(whole.direction, a.direction);
  // Half a unit circle: its segment is half the disc.
  EXPECT_DOUBLE_EQ(arc_segment_area(init_Arc({0, 0}, 1, 0, 180, true)), vennpi / 2);
}

// Whether a point lies inside circle k of c.
bool incircle(const Tvenncircles& c, int k, Tvennpoint p) { return std::hypot(p.x - c.x[k], p.y - c.y[k]) < c.r[k]; }

// The membership pattern of each of the seven regions (first, second, third).
constexpr int vennpatterns[7][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};

Tvenncircles threecircles(std::array<double, 9> xyr) {
  Tvenncircles c;
  for (int k = 0; k < 3; ++k) {
    c.x[k] = xyr[3 * k];
    c.y[k] = xyr[3 * k + 1];
    c.r[k] = xyr[3 * k + 2];
  }
  return c;
}

// Areas of the seven regions from numpy: 4e7 uniform points over the
// circles' bounding box, classified by the three circle tests.
TEST(VennRegions, AreasMatchMonteCarloAndLabelsLieInside) {
  struct Tcase {
    std::array<double, 9> circles;
    std::array<double, 7> areas;
    bool labels = true;  // every region's label inside it
  } cases[] = {
      {{0, 0, 0.7, 1, 0, 0.7, 0.5, -0.8, 0.7}, {1.03451, 1.03552, 0.17786, 0.97751, 0.23487, 0.23478, 0.09214}},
      {{0, 0, 1, 1.2, 0.1, 0.6, 0.4, -0.9, 0.5}, {2.50374, 0.85776, 0.27277, 0.42013, 0.36557, 0, 0}},
      {{0, 0, 1, 1, 0, 1, 0.5, 0, 0.7}, {1.71216, 1.71286, 0.09045, 0, 0.20054, 0.20097, 1.13788}},
      // The second circle inside the first: the ring around it cannot be
      // held as a region, only labelled, so its parts share that label.
      {{0, 0, 1, 0.3, 0, 0.4, 0.8, -0.5, 0.5}, {2.30513, 0, 0.42992, 0.37911, 0.33404, 0, 0.07267}, false},
  };
  for (const Tcase& t : cases) {
    const Tvenncircles c = threecircles(t.circles);
    const std::array<Tregion, 7> regions = compute_venn3_regions(c);
    for (int k = 0; k < 7; ++k) {
      const Tregion& r = regions[static_cast<std::size_t>(k)];
      // A region in two pieces has no area of its own: it is labelled only.
      if (r.regtype != Tregiontype::Empty) {
        EXPECT_NEAR(regionsize(r), t.areas[static_cast<std::size_t>(k)], 2e-3) << k;
      }
      const Tvennpoint at = label_position(r);
      if (t.labels && t.areas[static_cast<std::size_t>(k)] > 0.01) {
        ASSERT_NE(at.x, 2147483647.0) << k;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(incircle(c, s, at), vennpatterns[k][s] == 1) << "region " << k;
      }
    }
  }
}

TEST(VennRegions, LensCutAcrossBothArcs) {
  // The third circle crosses each arc of the lens of the first two twice:
  // a four-arc middle part and a remainder in two pieces.
  const Tvenncircles c = threecircles({0, 0, 1, 1, 0, 1, 0.5, 0, 0.7});
  const Tregionpair ab = subtract_and_intersect_circle(init_VennCircleRegion({0, 0}, 1), {1, 0}, 1);
  ASSERT_EQ(ab.intersection.regtype, Tregiontype::Arcgon);
  const Tregionpair cut = subtract_and_intersect_circle(ab.intersection, {0.5, 0}, 0.7);
  EXPECT_EQ(cut.intersection.regtype, Tregiontype::Arcgon);
  EXPECT_EQ(cut.intersection.numarcs, 4);
  ASSERT_EQ(cut.difference.regtype, Tregiontype::Empty);
  const Tvennpoint at = label_position(cut.difference);
  EXPECT_TRUE(incircle(c, 0, at) && incircle(c, 1, at) && !incircle(c, 2, at));
}

TEST(VennRegions, DiscCoveringOrInsideACircle) {
  const Tregion circle = init_VennCircleRegion({0, 0}, 1);
  for (Tvennpoint centre : {Tvennpoint{0, 0}, Tvennpoint{0.2, 0.1}}) {
    const Tregionpair p = subtract_and_intersect_circle(circle, centre, 2);
    EXPECT_EQ(p.difference.regtype, Tregiontype::Empty);
    EXPECT_EQ(p.difference.label_x, 2147483647.0);
    EXPECT_EQ(p.intersection.regtype, Tregiontype::Circle);
  }
  // A disc inside: the ring is labelled in its widest part, the intersection is the disc.
  struct Tcase {
    Tvennpoint centre;
    double r;
    Tvennpoint label;
  } holes[] = {{{0, 0}, 0.5, {0.75, 0}}, {{-0.3, 0}, 0.5, {-0.3 + 0.9, 0}}};
  for (const Tcase& h : holes) {
    const Tregionpair p = subtract_and_intersect_circle(circle, h.centre, h.r);
    EXPECT_EQ(p.difference.regtype, Tregiontype::Empty);
    EXPECT_DOUBLE_EQ(p.difference.label_x, h.label.x);
    EXPECT_DOUBLE_EQ(p.difference.label_y, h.label.y);
    EXPECT_EQ(p.intersection.regtype, Tregiontype::Circle);
    EXPECT_DOUBLE_EQ(p.intersection.radius, h.r);
  }
}

}  // namespace
}  // namespace vemra
