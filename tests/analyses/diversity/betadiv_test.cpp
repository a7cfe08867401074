#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <analyses/diversity/betadiv.h>
#include <numerics/records.h>

#include "divcounts.h"

namespace vemra {
namespace {

// Five samples a..e over six taxa; d is empty, and a missing cell is an absence.
TarrayDD betafixture() {
  return test::divcolumns({{1, 0, 3, 0, 2, 1},
                           {0, 2, 1, missingvalue, 5, 0},
                           {4, 0, 0, 1, 0, 0},
                           {0, 0, 0, 0, 0, 0},
                           {2, 1, 0, 0, 0, 0}});
}

// By hand in R from the formulas, on p <- x > 0.
TEST(Betadiversity, GlobalIndices) {
  const Tbetaglobal g = betaglobal(betafixture(), 6, 5);
  const double expected[] = {1.72727272727272707, 0.43181818181818177, 6, 0.28855018967916696,
                             2.72727272727272707, 0.68181818181818177, 0.125, 0.33333333333333337};
  for (int i = 0; i < betaindexcount; ++i) EXPECT_NEAR(g.value[i], expected[i], 1e-14) << betaindexnames[i];
}

TEST(Betadiversity, GainsAndLossesFollowTheColumnOrder) {
  // Reversing the columns keeps g + l; moving a middle column changes it.
  const auto cody = [](const std::vector<std::vector<double>>& cols) {
    return betaglobal(test::divcolumns(cols), 3, static_cast<std::int32_t>(cols.size())).value[2];
  };
  const std::vector<double> a{1, 0, 0}, b{0, 1, 0}, c{1, 0, 1};
  EXPECT_EQ(cody({a, b, c}), 2.5);
  EXPECT_EQ(cody({c, b, a}), 2.5);
  EXPECT_EQ(cody({a, c, b}), 2.0);
}

// vegan 2.6-4 betadiver(t(x) > 0, m) for m = "w", "c", "t", "-2", "-3", and
// "I" divided by ln 10 (vegan's Routledge uses ln); rows a, b, c, e against
// the others. A pair with the empty sample d: vegan's "I" is NaN (0 log 0),
// here the sums run over positive counts only, giving 0.
TEST(Betadiversity, PairwiseAgainstVegan) {
  struct Tcase {
    Tbetaindex index;
    double ab, ac, ad, ae, bc, be, ce;
  };
  const double ln10 = std::log(10.0);
  const Tcase cases[] = {
      {Tbetaindex::whittaker, 0.42857142857142855, 2.0 / 3, 1, 2.0 / 3, 1, 0.6, 0.5},
      {Tbetaindex::harrison, 0.42857142857142855, 2.0 / 3, 1, 2.0 / 3, 1, 0.6, 0.5},
      {Tbetaindex::cody, 1.5, 2, 2, 2, 2.5, 1.5, 1},
      {Tbetaindex::wilsonshmida, 0.42857142857142855, 2.0 / 3, 1, 2.0 / 3, 1, 0.6, 0.5},
      {Tbetaindex::mourelle, 0.42857142857142855, 2.0 / 3, 1, 2.0 / 3, 1, 0.6, 0.5},
      {Tbetaindex::harrison2, 0.25, 0.25, 0, 0.25, 2.0 / 3, 1.0 / 3, 0.5},
      {Tbetaindex::williams, 0.2, 0.2, 0, 0.2, 0.4, 0.25, 1.0 / 3},
      {Tbetaindex::routledge, 0.28682400152335985 / ln10, 0.40546510810816438 / ln10, 0,
       0.40546510810816438 / ln10, 0.67301166700925630 / ln10, 0.39575279478527814 / ln10,
       0.34657359027997259 / ln10},
  };
  const TarrayDD x = betafixture();
  for (const Tcase& c : cases) {
    const auto t = betapairwise(x, 6, 5, c.index);
    const int name = static_cast<int>(c.index);
    const std::pair<int, int> pairs[] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 4}, {2, 4}};
    const double want[] = {c.ab, c.ac, c.ad, c.ae, c.bc, c.be, c.ce};
    for (int k = 0; k < 7; ++k) {
      const auto [i, j] = pairs[k];
      EXPECT_NEAR(t[i][j], want[k], 1e-14) << betaindexnames[name] << " " << i << j;
      EXPECT_EQ(t[i][j], t[j][i]);
    }
    EXPECT_EQ(t[2][2], 0);
  }
}

// Routledge's index is 0 where every taxon present is in every non-empty
// sample: exactly, not a rounding residue of its three terms (9 taxa in each
// of 3 samples leave 2.2e-16 of log10 27 - log10 3 - log10 9). A table without a
// presence leaves every index but Cody undefined.
TEST(Betadiversity, RoutledgeZeroIsExactAndEmptyTablesUndefined) {
  const std::vector<double> all(9, 1.0), none(9, 0.0);
  for (const auto& columns : {std::vector<std::vector<double>>{all, all, all},
                              std::vector<std::vector<double>>{all, none, all, all, all},
                              std::vector<std::vector<double>>{{3, 5}, {2, 1.5}}}) {
    const auto m = static_cast<std::int32_t>(columns.size());
    const auto n = static_cast<std::int32_t>(columns[0].size());
    EXPECT_EQ(betaglobal(test::divcolumns(columns), n, m).value[3], 0) << m;
    EXPECT_EQ(betapairwise(test::divcolumns(columns), n, m, Tbetaindex::routledge)[0][m - 1], 0) << m;
  }
  const Tbetaglobal empty = betaglobal(test::divcolumns({none, none}), 9, 2);
  for (int i = 0; i < betaindexcount; ++i)
    EXPECT_EQ(std::isnan(empty.value[i]), i != 2) << betaindexnames[i];
  EXPECT_EQ(empty.value[2], 0);
}

TEST(Betadiversity, TwoEmptySamplesAreNotAvailable) {
  const auto t = betapairwise(test::divcolumns({{0, 0}, {0, 0}, {1, 0}}), 2, 3, Tbetaindex::whittaker);
  EXPECT_TRUE(std::isnan(t[0][1]) && std::isnan(t[1][0]));
  EXPECT_EQ(t[0][2], 1);
}

}  // namespace
}  // namespace vemra
