#include <gtest/gtest.h>

#include <cmath>

#include <analyses/stratigraphy/seqslot.h>

namespace vemra {
namespace {

// Rows of A (group 1), B (group 2) and constraint rows (group 3), named
// "a1".., "b1".., "c1"..; every row as wide as the widest (missing beyond).
Tmyarray slotselection(const std::vector<std::vector<double>>& A, const std::vector<std::vector<double>>& B,
                       const std::vector<std::vector<double>>& constraints = {}) {
  Tmyarray s;
  std::vector<std::pair<std::vector<double>, int>> rows;
  for (const auto& r : A) rows.emplace_back(r, 1);
  for (const auto& r : B) rows.emplace_back(r, 2);
  for (const auto& r : constraints) rows.emplace_back(r, 3);
  s.numrows = static_cast<std::int32_t>(rows.size());
  for (const auto& r : rows) s.numcolumns = std::max(s.numcolumns, static_cast<std::int32_t>(r.first.size()));
  s.arr = TarrayDD(s.numrows + 1, s.numcolumns + 1);
  s.group1nums = TarrayI(s.numrows + 1);
  int counts[4] = {0, 0, 0, 0};
  for (std::int32_t i = 1; i <= s.numrows; ++i) {
    const auto& [values, group] = rows[static_cast<std::size_t>(i - 1)];
    for (std::int32_t j = 1; j <= s.numcolumns; ++j)
      s.arr[i][j] =
          j <= static_cast<std::int32_t>(values.size()) ? values[static_cast<std::size_t>(j - 1)] : missingvalue;
    s.group1nums[i] = group;
    s.rownames << QStringLiteral("%1%2").arg(QChar("abc"[group - 1])).arg(++counts[group]);
  }
  s.numgroups1 = constraints.empty() ? 2 : 3;
  s.group1names = QStringList{"A", "B", "C"}.mid(0, s.numgroups1);
  return s;
}

const std::vector<std::vector<double>> seqA = {{1, 2}, {2, 3}, {4, 4}, {6, 5}};
const std::vector<std::vector<double>> seqB = {{1.5, 2.2}, {3, 3.5}, {5.5, 5}};

QString merged(const Tslotting& s) {
  QString text;
  for (const Tslotsample& x : s.sequence)
    text += (x.b ? QStringLiteral("b") : QStringLiteral("a")) + QString::number(x.index);
  return text;
}

Tslotting slotof(const std::vector<std::vector<double>>& constraints) {
  const Tmyarray a = slotselection(seqA, seqB, constraints);
  return seqslot(a, 4, 3, static_cast<std::int32_t>(constraints.size()), 2, sloteuclidean);
}

// tools/seqslot_reference.py: the shortest of all merges that keep both
// orders and pass no forbidden state.
TEST(Seqslot, AgreesWithEveryMergeEnumerated) {
  struct Tcase {
    std::vector<std::vector<double>> constraints;
    double CPL;
    const char* merge;
  };
  const Tcase cases[] = {{{}, 6.02075820915, "a1b1a2b2a3b3a4"},
                         {{{4, 2, 2}}, 8.18033740882, "a1b1b2a2a3b3a4"},
                         {{{8, 0, 0}}, 6.49157365832, "b1a1a2b2a3b3a4"},
                         {{{10, 0, 0}}, 6.45405054892, "a1b1a2b2a3a4b3"},
                         {{{11, 2, 0}}, 8.18033740882, "a1b1b2a2a3b3a4"}};
  for (const Tcase& c : cases) {
    const Tslotting s = slotof(c.constraints);
    ASSERT_TRUE(s.refusal.isEmpty()) << c.merge;
    EXPECT_NEAR(s.CPL, c.CPL, 1e-10) << c.merge;
    EXPECT_EQ(merged(s), c.merge);
    EXPECT_NEAR(s.delta, 2 * c.CPL / 10.7867687889 - 1, 1e-10);
    EXPECT_FALSE(s.roundoff);
  }
  EXPECT_EQ(slotof({{7, 0, 0}, {8, 0, 0}}).refusal, "Specified constraints are inconsistent");
}

// Two smooth sequences far apart: no constraint, so no inconsistency
// (a forbidden cost of 20 times the steps would be below this CPL).
TEST(Seqslot, DistantSequencesAreNotInconsistent) {
  const Tmyarray a = slotselection({{1}, {1.1}, {1.2}}, {{10}, {10.1}, {10.2}});
  const Tslotting s = seqslot(a, 3, 3, 0, 1, sloteuclidean);
  ASSERT_TRUE(s.refusal.isEmpty());
  EXPECT_NEAR(s.CPL, 9.2, 1e-12);
  EXPECT_EQ(merged(s), "a1a2a3b1b2b3");
}

// Identical samples within each sequence: no own path length, delta "NA",
// and the constraint still holds (it was lost when forbidden states cost 0).
TEST(Seqslot, ConstraintsHoldWithoutOwnPathLength) {
  const Tmyarray a = slotselection({{1}, {1}, {1}}, {{2}, {2}, {2}}, {{8, 0, 0}});
  const Tslotting s = seqslot(a, 3, 3, 1, 1, sloteuclidean);
  ASSERT_TRUE(s.refusal.isEmpty());
  EXPECT_FALSE(s.deltadefined);
  EXPECT_EQ(merged(s), "b1b2b3a1a2a3");
  // All samples alike: every merge is as short as any other.
  const Tmyarray free = slotselection({{1}, {1}, {1}}, {{1}, {1}, {1}});
  EXPECT_TRUE(seqslot(free, 3, 3, 0, 1, sloteuclidean).multiple);
}

// The sequences times 2^-20, 2^-40, 2^40, 1E-6, 1E12, 1E-298, 1E-150 and
// 1E100: the dissimilarities are taken in the power-of-two unit of the
// values, so that their squares neither underflow nor overflow and the
// tracer's tolerances are relative to the data; the merge, delta and the
// tracer's flags are those at unit 1, the length scaled where it is one
// (Euclidean, Manhattan). Before, the tolerances were in the data's unit
// below 2^64: times 2^-20 or 1E-6 every residue fell within them ("Possible
// multiple solutions"), times 2^40 the rounding of the sums exceeded them.
TEST(Seqslot, SequencesInAnotherUnitMergeAlike) {
  const auto times = [](std::vector<std::vector<double>> rows, double factor) {
    for (auto& row : rows)
      for (double& v : row) v *= factor;
    return rows;
  };
  const Tmyarray plain = slotselection(seqA, seqB);
  for (const int index : {sloteuclidean, slotmanhattan, slotchord, slotcosine, slotbraycurtis})
    for (const double factor : {0x1p-20, 0x1p-40, 0x1p40, 1e-6, 1e12, 1e-298, 1e-150, 1e100}) {
      const Tslotting expected = seqslot(plain, 4, 3, 0, 2, index);
      const Tmyarray a = slotselection(times(seqA, factor), times(seqB, factor));
      const Tslotting s = seqslot(a, 4, 3, 0, 2, index);
      ASSERT_TRUE(s.refusal.isEmpty());
      const double length = index == sloteuclidean || index == slotmanhattan ? factor : 1;
      EXPECT_NEAR(s.CPL / length, expected.CPL, 1e-12 * expected.CPL) << index << " " << factor;
      EXPECT_TRUE(s.deltadefined);
      EXPECT_NEAR(s.delta, expected.delta, 1e-12) << index << " " << factor;
      EXPECT_EQ(merged(s), merged(expected)) << index << " " << factor;
      EXPECT_EQ(s.roundoff, expected.roundoff) << index << " " << factor;
      EXPECT_EQ(s.multiple, expected.multiple) << index << " " << factor;
    }
}

TEST(Seqslot, RefusalsAndDisregardedRows) {
  const Tmyarray gap = slotselection({{1, missingvalue}, {missingvalue, 2}, {3, 3}}, {{1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(seqslot(gap, 3, 3, 0, 2, sloteuclidean).refusal, "No common values in rows a1 and a2");
  const Tslotting s = slotof({{13, 1, 1}, {3, 9, 1}, {2, 1, 2}, {7, 99, 99}});
  EXPECT_EQ(s.disregarded,
            (QStringList{"Invalid constraint code 13 disregarded", "Constraint row 2 out of range, disregarded",
                         "Constraint row 3 out of range, disregarded"}));
  EXPECT_EQ(merged(s), "a1b1a2b2a3b3a4");  // code 7 kept: A_1 first already
}

// The tabled indices by hand on rows (1, 0, 3) and (2, 2, 0): presences
// a = 1, b = 1, c = 1.
TEST(Seqslot, Dissimilarities) {
  const Tmyarray a = slotselection({{1, 0, 3}}, {{2, 2, 0}});
  struct Tcase {
    int index;
    double expected;
  };
  const double Qr = 10, Qs = 8;
  const double chord = std::sqrt(std::pow(1 / std::sqrt(Qr) - 2 / std::sqrt(Qs), 2) + std::pow(2 / std::sqrt(Qs), 2) +
                                 std::pow(3 / std::sqrt(Qr), 2));
  const double Lr = 10.0 / 16, Ls = 8.0 / 16;
  for (const Tcase& c :
       {Tcase{sloteuclidean, std::sqrt(3 * 14.0 / 3)}, Tcase{slotchord, chord}, Tcase{slotmanhattan, 3 * 6.0 / 3},
        Tcase{slotbraycurtis, 6.0 / 8}, Tcase{slotcosine, 1 - 2 / std::sqrt(80.0)},
        Tcase{slotmorisita, 1 - 2 * 2 / ((Lr + Ls) * 4 * 4)}, Tcase{slotdice, 1 - 2.0 / 4},
        Tcase{slotjaccard, 1 - 1.0 / 3}, Tcase{slotochiai, 1 - 1 / std::sqrt(4.0)},
        Tcase{slotkulczynski, 1 - (0.5 + 0.5) / 2}, Tcase{slotsimpson, 1 - 1.0 / 2}, Tcase{slothamming, 1.0}})
    EXPECT_NEAR(pairdist(a, 1, 2, c.index, 3), c.expected, 1e-12) << c.index;
  // Correlation: 1 - r of (1, 0, 3) and (2, 2, 0); numpy.corrcoef gives r = -0.944911182523068.
  EXPECT_NEAR(pairdist(a, 1, 2, slotcorrelation, 3), 1.944911182523068, 1e-12);
  // Horn: T = 4 and 4, H_r = 3 ln 3, H_s = 4 ln 2, H_rs = 3 ln 3 + 2 ln 2 + 3 ln 3.
  const double D = 8 * std::log(8.0) - 2 * 4 * std::log(4.0);
  EXPECT_NEAR(pairdist(a, 1, 2, slothorn, 3),
              1 - (2 * 3 * std::log(3.0) + 2 * std::log(2.0) - 3 * std::log(3.0) - 4 * std::log(2.0)) / D, 1e-12);
  // Cosine and chord in another unit: the product of the sums of squares
  // overflowed near 1E100 and underflowed near 1E-100 (both gave 1).
  for (double f : {1e-100, 1e100}) {
    const Tmyarray scaled = slotselection({{f, 0, 3 * f}}, {{2 * f, 2 * f, 0}});
    EXPECT_NEAR(pairdist(scaled, 1, 2, slotcosine, 3), 1 - 2 / std::sqrt(80.0), 1e-12) << f;
    EXPECT_NEAR(pairdist(scaled, 1, 2, slotchord, 3), chord, 1e-12) << f;
  }
}

// Rows equal in exact arithmetic are not dissimilar under the indices of
// differences, of products and of correlation: values equal within rounding
// (0.3 beside 0.1 + 0.2, 0.6 beside 3 x 0.2) differ by nothing, and a
// cosine, overlap or correlation within rounding of 1 is 1. They were near
// 1E-16, or -2.2E-16 (cosine of (1.1, 2.3, 0.7) with itself, Morisita of
// (0.1, 0.1, 5.1)), or 2/3 (the Hamming distance counted values equal within
// rounding as different). A
// row of one value within rounding (0.7 three times) has no spread and a
// correlation distance of 1, as 0.5 three times has.
TEST(Seqslot, RowsEqualWithinRoundingAreNotDissimilar) {
  const std::vector<std::vector<double>> rows[] = {
      {{0.5, 1, 2}, {0.5, 1, 2}},
      {{0.3, 0.6, 1.2}, {0.1 + 0.2, 3 * 0.2, 1.2}},
      {{1.1, 2.3, 0.7}, {1.1, 2.3, 0.7}},
      {{1.3, 0.2, 5.1}, {1.3, 0.2, 5.1}},
      {{0.1, 0.1, 5.1}, {0.1, 0.1, 5.1}},
  };
  for (const auto& pair : rows) {
    const Tmyarray a = slotselection({pair[0]}, {pair[1]});
    for (const int index : {sloteuclidean, slotchord, slotmanhattan, slotbraycurtis, slotcosine, slotmorisita,
                            slotcorrelation, slothamming})
      EXPECT_EQ(pairdist(a, 1, 2, index, 3), 0.0) << pair[1][0] << " " << slotindexnames()[index].toStdString();
  }
  for (const double value : {0.5, 0.7, 0.1}) {
    const Tmyarray a = slotselection({{value, value, value}}, {{1, 2, 4}});
    EXPECT_EQ(pairdist(a, 1, 2, slotcorrelation, 3), 1.0) << value;
  }
}

// Sequences of rows equal within rounding (0.6 times, every second row a
// unit in its last place higher) have no length and no delta, as sequences
// of identical rows have; rows alternating between two samples
// merge at half their own path length, delta 0, where rounding left 2E-16.
TEST(Seqslot, LengthAndDeltaOfDegenerateSequences) {
  const auto bumped = [](std::vector<std::vector<double>> rows) {
    for (std::size_t r = 1; r < rows.size(); r += 2)
      for (double& v : rows[r]) v = std::nextafter(v, HUGE_VAL);
    return rows;
  };
  for (const double unit : {0.5, 0.7, 0.6}) {
    const std::vector<double> row = {1.5 * unit, 2.25 * unit, 4 * unit};
    const std::vector<std::vector<double>> rows(6, row);
    const std::vector<std::vector<double>> same = unit == 0.6 ? bumped(rows) : rows;
    const Tslotting s = seqslot(slotselection({same[0], same[1], same[2]}, {same[3], same[4], same[5]}), 3, 3, 0, 3,
                                sloteuclidean);
    EXPECT_EQ(s.CPL, 0.0) << unit;
    EXPECT_FALSE(s.deltadefined) << unit;
  }
  for (const double unit : {0.5, 0.7, 1.4, 0.1}) {
    const std::vector<double> x = {2 * unit, 4 * unit}, y = {1 * unit, 32 * unit};
    const Tslotting s = seqslot(slotselection({x, y, x, y}, {x, y, x, y}), 4, 4, 0, 2, sloteuclidean);
    ASSERT_TRUE(s.deltadefined) << unit;
    EXPECT_EQ(s.delta, 0.0) << unit;
  }
}

}  // namespace
}  // namespace vemra
