#include <gtest/gtest.h>

#include <analyses/clustering/hclusterrun.h>

#include "clusterfixture.h"

namespace vemra {
namespace {

// The fifteen rows of the cluster table behind a first column A, each row
// named; with still set, the table's columns are 1 throughout.
Tmyarray besidecolumn(const std::vector<double>& A, bool still) {
  const TarrayDD table = test::clustertable();
  Tmyarray a;
  a.numrows = 15;
  a.numcolumns = 3;
  a.arr = TarrayDD(16, 4);
  for (std::int32_t i = 1; i <= 15; ++i) {
    a.arr[i][1] = A[static_cast<std::size_t>(i - 1)];
    for (std::int32_t j = 2; j <= 3; ++j) a.arr[i][j] = still ? 1.0 : table[i][j - 1];
    a.rownames << QStringLiteral("r%1").arg(i);
  }
  for (std::int32_t j = 1; j <= 3; ++j) {
    a.colnames << QStringLiteral("x%1").arg(j);
    a.datatypes << QStringLiteral("-");
  }
  return a;
}

// A column of 0.3 beside 0.1 + 0.2 has no spread, as a column of 0.3 alone:
// the run answers as it does, tree, levels and cophenetic correlation. Its
// rounding read as spread gave an r of 1 where the rows are all alike
// ("Undef"), a Gower index that took a range of 5.5E-17 for the column's
// unit, and a Mahalanobis distance along its variance of 1E-33.
TEST(Hclusterrun, AColumnEqualWithinRoundingAnswersAsAConstantOne) {
  std::vector<double> alternating, constant(15, 0.3);
  for (int i = 0; i < 15; ++i) alternating.push_back(i % 2 ? 0.1 + 0.2 : 0.3);
  struct Tcase {
    Tclusteralgorithm algorithm;
    Tdistanceitem item;
    bool still;
  };
  for (const Tcase& c : {Tcase{Tclusteralgorithm::upgma, Tdistanceitem::euclidean, true},
                         Tcase{Tclusteralgorithm::ward, Tdistanceitem::euclidean, true},
                         Tcase{Tclusteralgorithm::upgma, Tdistanceitem::gower, false},
                         Tcase{Tclusteralgorithm::complete, Tdistanceitem::mahalanobis, false},
                         Tcase{Tclusteralgorithm::upgma, Tdistanceitem::mixed, false}}) {
    Thclusteroptions o;
    o.algorithm = c.algorithm;
    o.item = c.item;
    const Thclusterrun want = hclusterrun(besidecolumn(constant, c.still), o, [](int) {});
    const Thclusterrun got = hclusterrun(besidecolumn(alternating, c.still), o, [](int) {});
    SCOPED_TRACE(static_cast<int>(c.item));
    EXPECT_EQ(got.refusal, want.refusal);
    EXPECT_EQ(got.buildrefusal, want.buildrefusal);
    EXPECT_EQ(got.cophenetic, want.cophenetic);
    ASSERT_EQ(got.tree.nodes.size(), want.tree.nodes.size());
    for (std::size_t n = 0; n < want.tree.nodes.size(); ++n) {
      EXPECT_EQ(got.tree.nodes[n].level, want.tree.nodes[n].level) << n;
      EXPECT_EQ(got.tree.nodes[n].leaflist, want.tree.nodes[n].leaflist) << n;
    }
  }
}

}  // namespace
}  // namespace vemra
