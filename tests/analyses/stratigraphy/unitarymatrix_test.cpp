#include <gtest/gtest.h>

#include "analyses/stratigraphy/unitary.h"
#include "unitaryfixture.h"

namespace vemra {
namespace {

Tunitaryresult unitaryrun(const Tmyarray& arr, const Ttablerows& hard = {},
                           const Ttablerows& markers = {}) {
  Tunitaryoptions options;
  options.selectedsections.assign(static_cast<std::size_t>(arr.group1names.size()), true);
  options.hardrows = hard;
  options.markerrows = markers;
  return computeunitary(arr, options, {});
}

constexpr std::int32_t A = 1, B = 2;

TEST(Unitarymatrix, EqualLevelsKeepTheLowerAndResidualsCrossSections) {
  Tmyarray arr = unitaryarray({{"S", "s1", {1, 1, 0}},
                               {"S", "s2", {1, 1, 0}},
                               {"S", "s3", {1, 0, 0}},
                               {"T", "t1", {1, 1, 0}},
                               {"T", "t2", {0, 0, 1}}},
                              {"A", "B", "C"});
  Tsamplelevels s = buildsamplelevels(arr, {true, true});
  Thorizons local = local_maximal_horizons(s.levels);
  EXPECT_EQ(local.positions, (std::vector<std::int32_t>{1, 3, 4}));
  Thorizons residual = residual_maximal_horizons(local);
  EXPECT_EQ(residual.positions, (std::vector<std::int32_t>{3, 4}));
  EXPECT_EQ(residual.levels[0].levelabel, "t1");
  const Tfadlad f = findfadlad(local, A, 1);
  EXPECT_EQ(f.fad, 1);
  EXPECT_EQ(f.lad, 1);
  EXPECT_EQ(findfadlad(local, 3, 1).fad, -1);
}

TEST(Unitarymatrix, FastMethodCounts) {
  // A below B in two sections.
  {
    const auto o = unitaryrun(unitaryarray(
        {{"S", "s1", {0, 1}}, {"S", "s2", {1, 0}}, {"T", "t1", {0, 1}}, {"T", "t2", {1, 0}}}, {"A", "B"}));
    ASSERT_EQ(o.refusal, "");
    const Tsuperpositionmatrix& m = o.matrix;
    EXPECT_EQ(m.BGD[A][B], 2);
    EXPECT_EQ(m.BGD[B][A], 0);
    EXPECT_EQ(m.revers[B][A], 1);
    EXPECT_EQ(m.BGD[A][A], -1);
    EXPECT_EQ(m.BGDOrig[B][A], 0);
  }
  // A below B in one section, above it in the other.
  {
    const auto o = unitaryrun(unitaryarray(
        {{"S", "s1", {0, 1}}, {"S", "s2", {1, 0}}, {"T", "t1", {1, 0}}, {"T", "t2", {0, 1}}}, {"A", "B"}));
    EXPECT_EQ(o.matrix.BGD[A][B], -1);
    EXPECT_EQ(o.matrix.BGDOrig[A][B], 1);
  }
  // Together in the first section, A below B in the second: -1 stays.
  {
    const auto o = unitaryrun(unitaryarray({{"S", "s1", {1, 1, 0}},
                                            {"S", "s2", {0, 0, 1}},
                                            {"T", "t1", {0, 1, 0}},
                                            {"T", "t2", {1, 0, 0}}},
                                           {"A", "B", "C"}));
    ASSERT_EQ(o.refusal, "");
    EXPECT_EQ(o.matrix.BGD[A][B], -1);
    EXPECT_EQ(o.matrix.BGDOrig[A][B], -1);
  }
}

TEST(Unitarymatrix, HardSuperpositionKept) {
  // The sections show B below A; the table says A lies below B.
  const auto o = unitaryrun(
      unitaryarray({{"S", "s1", {1, 0}}, {"S", "s2", {0, 1}}, {"T", "t1", {1, 0}}, {"T", "t2", {0, 1}}},
                   {"A", "B"}),
      {{"B", "A"}, {"B", "unknown"}});
  ASSERT_EQ(o.refusal, "");
  EXPECT_EQ(o.matrix.BGD[A][B], hardsuperposition);
  EXPECT_EQ(o.matrix.BGD[B][A], 0);
  EXPECT_EQ(o.matrix.revers[A][B], 0);
  EXPECT_EQ(o.hardsupertaxlist.size(), 2u);
}

TEST(Unitarymatrix, MarkerAwareComparesAcrossSections) {
  // A marker bed under x2 (bottom of S) and over y1 (top of T): all of S lies
  // above all of T, so C and D (in T) lie below A and B (in S).
  const Tmyarray arr = unitaryarray({{"S", "x1", {0, 1, 0, 0}},
                                     {"S", "x2", {1, 0, 0, 0}},
                                     {"T", "y1", {0, 0, 1, 0}},
                                     {"T", "y2", {0, 0, 0, 1}}},
                                    {"A", "B", "C", "D"});
  const auto o = unitaryrun(arr, {}, {{"", "x2", "m"}, {"y1", "", "m"}});
  ASSERT_EQ(o.refusal, "");
  ASSERT_EQ(o.markerlinklist->size(), 1u);
  const Tsuperpositionmatrix& m = o.matrix;
  constexpr std::int32_t C = 3, D = 4;
  EXPECT_EQ(m.BGD[A][B], 1);
  EXPECT_EQ(m.BGD[C][A], 1);
  EXPECT_EQ(m.BGD[D][B], 1);
  EXPECT_EQ(m.BGD[A][C], 0);
  EXPECT_EQ(m.revers[A][C], 1);
  EXPECT_EQ(m.BGD[C][D], 0);
  EXPECT_EQ(m.BGD[D][C], 1);
  // Without the bed the sections say nothing about taxa of different sections.
  const auto plain = unitaryrun(arr);
  EXPECT_EQ(plain.matrix.BGD[C][A], 0);
  EXPECT_EQ(plain.matrix.revers[A][C], 0);
}

TEST(Unitarymatrix, RunsThatEndEarly) {
  // One residual horizon.
  auto o = unitaryrun(unitaryarray({{"S", "s1", {1, 1}}, {"T", "t1", {1, 0}}}, {"A", "A"}));
  EXPECT_EQ(o.warnings, QStringList{"Taxon A duplicated"});
  EXPECT_EQ(o.refusal, "Only one residual horizon - no stratigraphic information");
  // Marker beds that put a level above itself.
  o = unitaryrun(
      unitaryarray({{"S", "x1", {0, 1}}, {"S", "x2", {1, 0}}, {"T", "y1", {0, 1}}, {"T", "y2", {1, 0}}},
                   {"A", "B"}),
      {}, {{"", "x2", "m"}, {"y1", "", "m"}, {"", "y2", "n"}, {"x1", "", "n"}});
  EXPECT_EQ(o.refusal, "Cycle in section superpositions");
  // A marker message stops only the marker resolution.
  o = unitaryrun(
      unitaryarray({{"S", "x1", {0, 1}}, {"S", "x2", {1, 0}}, {"T", "y1", {0, 1}}, {"T", "y2", {1, 0}}},
                   {"A", "B"}),
      {}, {{"", "nosuch", "m"}});
  EXPECT_EQ(o.refusal, "");
  EXPECT_EQ(o.warnings, QStringList{"Marker bed sample nosuch not found"});
  EXPECT_TRUE(o.markerlinklist.has_value() && o.markerlinklist->empty());
}

TEST(Unitarymatrix, EndemicOptionReachesTheMatrix) {
  Tmyarray arr = unitaryarray(
      {{"S", "s1", {0, 1, 1}}, {"S", "s2", {1, 0, 0}}, {"T", "t1", {0, 1, 0}}, {"T", "t2", {1, 0, 0}}},
      {"A", "B", "E"});
  Tunitaryoptions options;
  options.selectedsections = {true, true};
  options.nullendemic = true;
  const Tunitaryresult result = computeunitary(arr, options, {});
  ASSERT_EQ(result.refusal, "");
  EXPECT_EQ(result.matrix.BGD[3][3], 0);
  EXPECT_FALSE(inset16(3, result.BGA[0].origtaxa));
}

}  // namespace
}  // namespace vemra
