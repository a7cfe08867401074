/*
 * Builds small sieve tables in memory and checks the grain-size statistics, the verbal classes and
 * the input checks computed from them. Numeric tests turn a table into psi values with grainpsi,
 * pass both to grainsizestats and name the resulting gravel, sand and mud percentages with
 * folk1954. Tables count rows and columns from 1, while the returned statistics count samples from
 * 0, so table column 2 is result 0. The tests share only the constant sieve list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/stratigraphy/grainsize.h>

namespace vemra {
namespace {

// The sieve set of tools/grainsize_reference.py: the pan, then 0.0625 to 4 mm;
// samples A, B and one of no weight.
Tmyarray sieveselection(const std::vector<double>& sizes, const std::vector<std::vector<double>>& samples) {
  // Row 0 and column 0 stay unused, hence the extra element in each dimension. Every sample needs
  // at least as many weights as there are sizes, because the indexing below does not check.
  Tmyarray a;
  a.numrows = static_cast<std::int32_t>(sizes.size());
  a.numcolumns = static_cast<std::int32_t>(samples.size()) + 1;
  a.arr = TarrayDD(a.numrows + 1, a.numcolumns + 1);
  a.colnames << QStringLiteral("Mesh");
  for (std::int32_t i = 1; i <= a.numrows; ++i) a.arr[i][1] = sizes[i - 1];
  for (std::size_t s = 0; s < samples.size(); ++s) {
    a.colnames << QString(QChar('A' + static_cast<int>(s)));
    for (std::int32_t i = 1; i <= a.numrows; ++i) a.arr[i][static_cast<int>(s) + 2] = samples[s][i - 1];
  }
  return a;
}

const std::vector<double> sieves = {0, 0.0625, 0.125, 0.25, 0.5, 1, 2, 4};

// tools/grainsize_reference.py (NumPy interpolation of the cumulative curve,
// moments, Folk and Ward in the published coarse-end form).
TEST(Grainsize, AgreesWithTheNumPyTranscription) {
  const Tmyarray a =
      sieveselection(sieves, {{2, 5, 10, 20, 30, 15, 8, 99}, {0, 3, 6, 10, 6, 2, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 5}});
  const TarrayD psi = grainpsi(a);
  // psi is the base 2 logarithm of the mesh, so 0.0625 gives -4. Size 0 has no logarithm and gets
  // -10 instead. That value enters the moments: sample A's pan weight 2 counts at the midpoint of
  // -10 and -4.
  EXPECT_EQ(psi[1], -10);  // the pan
  EXPECT_EQ(psi[2], -4);
  const std::vector<Tgrainstats> s = grainsizestats(a, psi);
  struct Tref {
    double gravel, sand, mud, mean, sorting, fwmean, fwsorting, fwskewness;
  };
  // A row's weight belongs between its own mesh and the next. Sample A therefore totals 90 without
  // its last row: gravel is 8 / 90 = 8.89 % and mud, from the pan, 2 / 90 = 2.22 %.
  const Tref refs[] = {{8.88888888889, 88.8888888889, 2.22222222222, 0.911111111111, 1.56804509887, 0.806666666667,
                        1.45643939394, 0.0991610821544},
                       {0, 100, 0, 1.57407407407, 1.08613913323, 1.57222222222, 1.18545454545, 0.0300566088597}};
  for (int k = 0; k < 2; ++k) {
    const Tgrainstats& t = s[static_cast<std::size_t>(k)];
    const Tref& r = refs[k];
    ASSERT_TRUE(t.defined);
    for (const auto& [value, expected] : {std::pair{t.gravel, r.gravel},
                                         {t.sand, r.sand},
                                         {t.mud, r.mud},
                                         {t.mommean, r.mean},
                                         {t.momsorting, r.sorting},
                                         {t.fwmean, r.fwmean},
                                         {t.fwsorting, r.fwsorting},
                                         {t.fwskewness, r.fwskewness}})
      EXPECT_NEAR(value, expected, 1e-9);
  }
  EXPECT_EQ(folk1954(s[0].gravel, s[0].sand, s[0].mud), "Gravelly sand");
  EXPECT_EQ(folk1954(s[1].gravel, s[1].sand, s[1].mud), "Sand");
  // Weight only in the last row: no weight in any class.
  EXPECT_FALSE(s[2].defined);

  // The last row's weight changes nothing.
  const Tmyarray b = sieveselection(sieves, {{2, 5, 10, 20, 30, 15, 8, 0}});
  // Exact equality is intended: the sums must not touch the last weight at all, whether it is 99
  // or 0.
  EXPECT_EQ(grainsizestats(b, grainpsi(b))[0].fwskewness, s[0].fwskewness);
}

// Meshes all at 2 mm or coarser: everything is gravel; all finer than
// 0.0625 mm: everything is mud.
TEST(Grainsize, SieveSetsOutsideTheSandRange) {
  // Mesh 2 itself already counts as gravel, so the lowest class, 2 to 4 mm, adds nothing to sand.
  const Tmyarray coarse = sieveselection({2, 4, 8, 16}, {{1, 2, 3, 0}});
  const Tgrainstats c = grainsizestats(coarse, grainpsi(coarse))[0];
  EXPECT_EQ(c.gravel, 100);
  EXPECT_EQ(c.mud, 0);
  EXPECT_EQ(folk1954(c.gravel, c.sand, c.mud), "Gravel");
  const Tmyarray fine = sieveselection({0.004, 0.008, 0.016, 0.031}, {{1, 2, 3, 0}});
  const Tgrainstats f = grainsizestats(fine, grainpsi(fine))[0];
  EXPECT_EQ(f.mud, 100);
  EXPECT_EQ(f.gravel, 0);
  EXPECT_EQ(f.sand, 0);
}

TEST(Grainsize, ClassBoundsBelongToTheClassAbove) {
  EXPECT_EQ(folkwardsorting(0.3499), "Very well sorted");
  EXPECT_EQ(folkwardsorting(0.35), "Well sorted");
  EXPECT_EQ(folkwardsorting(4), "Extremely poorly sorted");
  EXPECT_EQ(folkwardskewness(0.1), "Fine skewed");
  // "Above" means the larger signed value: -0.3 has left the very coarse class, -0.31 is still in
  // it.
  EXPECT_EQ(folkwardskewness(-0.3), "Coarse skewed");
  EXPECT_EQ(folkwardskewness(-0.31), "Very coarse skewed");
  struct Tcase {
    double gravel, sand, mud;
    const char* group;
  };
  // The sand to mud ratio picks the name within a gravel band: 20 to 30 gives a muddy gravel, 60
  // to 30 a muddy sand. An even 50 to 50 goes to the mud side.
  for (const Tcase& c :
       {Tcase{81, 19, 0, "Gravel"}, Tcase{50, 20, 30, "Muddy gravel"}, Tcase{10, 60, 30, "Gravelly muddy sand"},
        Tcase{1, 20, 79, "Slightly gravelly sandy mud"}, Tcase{0, 5, 95, "Mud"}, Tcase{0, 50, 50, "Sandy mud"}})
    EXPECT_EQ(folk1954(c.gravel, c.sand, c.mud), c.group) << c.group;
}

TEST(Grainsize, Refusals) {
  EXPECT_EQ(grainsizerefusal(sieveselection({0, 1}, {{1, 2}})), "Need at least three rows");
  // Without samples the table has the mesh column alone.
  Tmyarray sizesonly = sieveselection({0, 1, 2}, {});
  EXPECT_EQ(grainsizerefusal(sizesonly), "Need at least three columns (mesh sizes + weights)");
  // Equal neighbours are refused like falling ones, so the order must be strict.
  EXPECT_EQ(grainsizerefusal(sieveselection({0, 1, 1}, {{1, 2, 3}})), "Mesh sizes must increase down the column");
  EXPECT_EQ(grainsizerefusal(sieveselection({1, 0, 2}, {{1, 2, 3}})), "Mesh sizes must increase down the column");
  EXPECT_TRUE(grainsizerefusal(sieveselection({0, 1, 2}, {{1, 2, 3}})).isEmpty());
}

}  // namespace
}  // namespace vemra
