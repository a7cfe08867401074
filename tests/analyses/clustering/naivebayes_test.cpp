#include <gtest/gtest.h>

#include <analyses/clustering/naivebayes.h>

#include "classifiertesting.h"

namespace vemra {
namespace {

using test::classifierarray;
using test::classifiedlabels;

using Tnbrows = std::vector<std::vector<double>>;

// Counts of three groups of five rows (numpy default_rng(11), Poisson), then
// the four "?" rows.
const Tnbrows nbcounts = {{3, 0, 1, 0}, {6, 2, 1, 2}, {5, 0, 0, 1}, {4, 1, 0, 1}, {4, 0, 1, 1}, {0, 3, 0, 0},
                          {0, 2, 2, 0}, {1, 2, 0, 0}, {1, 3, 4, 1}, {0, 4, 4, 1}, {4, 1, 3, 0}, {2, 1, 2, 0},
                          {2, 2, 3, 0}, {4, 2, 3, 2}, {2, 2, 5, 0}, {3, 1, 1, 0}, {1, 1, 4, 1}, {2, 5, 1, 2},
                          {3, 2, 2, 1}};
// Three groups of five rows of three normal variables (default_rng(5)), then
// the four "?" rows.
const Tnbrows nbnormal = {{-0.8, -1.32, -0.25}, {0.42, 1.14, 0.11},  {-0.55, -0.78, 0.75}, {1.63, 0.27, -1.23},
                          {-0.96, 1.6, 0.2},    {-0.23, 0.42, -0.16}, {0.87, 0.01, 0.29},   {2.05, 0.44, 0.41},
                          {1.91, 1.33, -0.64},  {1.24, -0.48, 0.83},  {-0.79, 2.02, -1.04}, {0.2, 0.95, -1.4},
                          {-0.59, 0.64, -0.78}, {-0.61, 3.17, -0.28}, {-1.5, 2.27, -2.1},   {0.73, 0.84, -1.99},
                          {0.47, 0.54, 0.96},   {-0.48, 1.54, -1.1},  {0.37, -0.04, 1.45}};
const QStringList nblabels = {"a", "a", "a", "a", "a", "b", "b", "b", "b", "b",
                              "c", "c", "c", "c", "c", "?", "?", "?", "?"};

struct Tnbreference {
  const char* call;
  const Tnbrows* rows;
  Tnaivebayesmodel model;
  QStringList classes;
  double jackknife;
};

// The priors n_k / m and n_k / (m - 1) differ from the references' class
// frequencies by a factor common to all groups, so the predictions agree.
TEST(NaiveBayes, AsScikitLearnAndR) {
  const std::vector<Tnbreference> references = {
      // MultinomialNB(alpha = 1): predict, and cross_val_score with LeaveOneOut.
      {"MultinomialNB", &nbcounts, Tnaivebayesmodel::multinomial, {"c", "c", "b", "c"}, 1300.0 / 15},
      // BernoulliNB(alpha = 1, binarize = 0.0).
      {"BernoulliNB", &nbcounts, Tnaivebayesmodel::bernoulli, {"c", "c", "c", "c"}, 60.0},
      // R: the model of e1071::naiveBayes by hand (class means, sd, dnorm
      // densities with log = TRUE, class frequencies as prior), which.max of
      // the scores, and the same with each training row left out.
      {"Gaussian, R", &nbnormal, Tnaivebayesmodel::gaussian, {"c", "b", "c", "b"}, 700.0 / 15},
  };
  for (const Tnbreference& r : references) {
    const Tmyarray a = classifierarray(*r.rows, nblabels);
    EXPECT_TRUE(naivebayescheck(a).isEmpty());
    const Tnaivebayes one = naivebayes(a, r.model, false, false);
    EXPECT_EQ(classifiedlabels(a, one), r.classes) << r.call;
    EXPECT_DOUBLE_EQ(one.jackknife, r.jackknife) << r.call;
    const Tnaivebayes all = naivebayes(a, r.model, false, true);
    EXPECT_EQ(all.jackknife, one.jackknife) << r.call;
  }
}

// Group a's training values are all 0: its variance is a tenth of the
// column's variance over all nine rows (4.8194), 0.48194, which sends 1 to a
// and 1.5 to b (the whole variance would send both to a, a hundredth both to b).
TEST(NaiveBayes, AGroupWithoutSpreadTakesATenthOfTheColumnVariance) {
  const Tmyarray a =
      classifierarray({{0}, {0}, {0}, {-3}, {3}, {-3}, {3}, {1}, {1.5}}, {"a", "a", "a", "b", "b", "b", "b", "?", "?"});
  EXPECT_EQ(classifiedlabels(a, naivebayes(a, Tnaivebayesmodel::gaussian, false)), (QStringList{"a", "b"}));
}

// A group whose training values are equal has no spread whatever they are:
// 0.7 three times (whose mean 2.1 / 3 rounds off 0.7, leaving a variance of
// 1.8E-32 that sent 0.75 to b) is classed as 0.5 three times and the same
// sheet times 10 are, with a tenth of the column's variance.
TEST(NaiveBayes, EqualValuesHaveNoSpreadInAnyUnit) {
  const QStringList labels = {"a", "a", "a", "b", "b", "b", "?"};
  for (const std::vector<double>& x : {std::vector<double>{0.7, 0.7, 0.7, 5, 6, 7, 0.75},
                                       std::vector<double>{7, 7, 7, 50, 60, 70, 7.5},
                                       std::vector<double>{0.5, 0.5, 0.5, 5, 6, 7, 0.75}}) {
    Tnbrows rows;
    for (const double v : x) rows.push_back({v});
    const Tmyarray a = classifierarray(rows, labels);
    EXPECT_EQ(classifiedlabels(a, naivebayes(a, Tnaivebayesmodel::gaussian, false)), QStringList{"a"}) << x[0];
  }
}

// Three groups of identical rows in halves and quarters, then two "?" rows:
// every group takes a tenth of each column's variance, so the classes are
// the same in any unit (the Gaussian model is the same after scaling a
// column). At 1.4 and 0.2 the means of three rows round off their value,
// and the rounding read as variance sent both "?" rows to b.
TEST(NaiveBayes, GroupsOfIdenticalRowsInAnyUnit) {
  const Tnbrows rows = {{1.5, 0.25}, {1.5, 0.25}, {1.5, 0.25}, {2.75, 1.5}, {2.75, 1.5}, {2.75, 1.5},
                        {0.5, 2.25}, {0.5, 2.25}, {0.5, 2.25}, {2.5, 1.25}, {1.25, 0.5}};
  const QStringList labels = {"a", "a", "a", "b", "b", "b", "c", "c", "c", "?", "?"};
  for (const double factor : {1.0, 2.0, 1.4, 0.2}) {
    Tnbrows scaled = rows;
    for (auto& row : scaled)
      for (double& v : row) v *= factor;
    const Tmyarray a = classifierarray(scaled, labels);
    const Tnaivebayes found = naivebayes(a, Tnaivebayesmodel::gaussian, false);
    EXPECT_EQ(classifiedlabels(a, found), (QStringList{"b", "a"})) << factor;
    EXPECT_DOUBLE_EQ(found.jackknife, 100.0) << factor;
  }
}

// b and a have the same multinomial probabilities (0.5 and 0.5): the group
// sizes decide, and with a flat prior the tie goes to the first group.
TEST(NaiveBayes, PriorAndTies) {
  const Tmyarray a = classifierarray({{1, 2}, {2, 1}, {1, 2}, {2, 1}, {1, 2}, {2, 1}, {1, 2}},
                                     {"b", "b", "a", "a", "a", "a", "?"});
  EXPECT_EQ(classifiedlabels(a, naivebayes(a, Tnaivebayesmodel::multinomial, false)), (QStringList{"a"}));
  EXPECT_EQ(classifiedlabels(a, naivebayes(a, Tnaivebayesmodel::multinomial, true)), (QStringList{"b"}));
}

TEST(NaiveBayes, MissingValuesAndZeroVarianceAreRefused) {
  EXPECT_EQ(naivebayescheck(classifierarray({{1, missingvalue}, {2, 3}}, {"a", "?"})), "Missing values not supported");
  EXPECT_EQ(naivebayescheck(classifierarray({{1, 4}, {2, 4}, {3, 4}}, {"a", "b", "?"})),
            "One or more variables has zero variance");
  // 0.3 beside 0.1 + 0.2: equal within rounding, as 4 beside 4.
  EXPECT_EQ(naivebayescheck(classifierarray({{1, 0.3}, {2, 0.1 + 0.2}, {3, 0.3}}, {"a", "b", "?"})),
            "One or more variables has zero variance");
  // Both: missing values are reported first.
  EXPECT_EQ(naivebayescheck(classifierarray({{1, 4}, {missingvalue, 4}}, {"a", "?"})), "Missing values not supported");
}

// A group whose only training row is left out scores minus infinity: the
// row cannot come back to its own group.
TEST(NaiveBayes, AGroupLeftEmptyInTheLeaveOneOut) {
  const Tmyarray a = classifierarray({{1}, {1.2}, {0.8}, {9}, {5}}, {"a", "a", "a", "b", "?"});
  for (const Tnaivebayesmodel model : {Tnaivebayesmodel::gaussian, Tnaivebayesmodel::multinomial,
                                       Tnaivebayesmodel::bernoulli})
    for (const bool flat : {false, true}) EXPECT_DOUBLE_EQ(naivebayes(a, model, flat).jackknife, 75.0);
}

}  // namespace
}  // namespace vemra
