/*
 * Checks the list of distance measures from both sides: the order of the names in each variant,
 * and the computation that each item starts. The first test ties positions, items and texts
 * together, since the same position can mean another item once a variant inserts or drops an
 * entry. The second sends items through builddistance and compares one cell with a reference
 * value, which exposes an item connected to the wrong measure. The third compares buildsimilarity
 * with builddistance on the same data.
 */
#include <gtest/gtest.h>

#include <numerics/distancelist.h>
#include <numerics/distances.h>

#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

TEST(Distancelist, ItemsInTheirOrder) {
  const QStringList items = {"Euclidean", "Gower", "Chord", "Manhattan", "Bray-Curtis", "Cosine", "Morisita",
                             "Horn", "Mahalanobis", "Correlation", "Rho", "Dice", "Jaccard", "Ochiai",
                             "Kulczynski", "Simpson", "Raup-Crick", "Hamming/p-distance", "Jukes-Cantor",
                             "Kimura", "Tajima-Nei", "Tamura", "Mixed", "User-supplied similarity",
                             "User-supplied distance"};
  EXPECT_EQ(distancelist(), items);
  QStringList geographical = items;
  // The extra entry goes in before "Mixed", so the items from there on move one place down;
  // without Tamura at 21 they move back up again.
  geographical.insert(22, "Geographical distance");
  EXPECT_EQ(distancelist(Tdistancelist::geographical), geographical);
  QStringList notamura = geographical;
  notamura.removeAt(21);
  EXPECT_EQ(distancelist(Tdistancelist::geographicalnotamura), notamura);
  EXPECT_EQ(notamura[21], "Geographical distance");
  QStringList nomixed = items;
  nomixed.removeAt(22);
  EXPECT_EQ(distancelist(Tdistancelist::nomixed), nomixed);

  // Position to item and back must be the identity in each variant, and the item's text must be
  // the one listed at that position.
  for (Tdistancelist list : {Tdistancelist::standard, Tdistancelist::geographical,
                             Tdistancelist::geographicalnotamura, Tdistancelist::nomixed})
    for (int p = 0; p < distancelist(list).size(); ++p) {
      const Tdistanceitem item = distanceitemat(p, list);
      EXPECT_EQ(distanceposition(item, list), p);
      EXPECT_EQ(distancetext(item), distancelist(list)[p]);
    }
  EXPECT_EQ(distanceitemat(22), Tdistanceitem::mixed);
  EXPECT_EQ(distanceitemat(23, Tdistancelist::geographical), Tdistanceitem::mixed);
  EXPECT_EQ(distanceitemat(25, Tdistancelist::geographical), Tdistanceitem::userdistance);
  EXPECT_EQ(distanceitemat(21, Tdistancelist::geographicalnotamura), Tdistanceitem::geographical);
  EXPECT_EQ(distanceitemat(24, Tdistancelist::geographicalnotamura), Tdistanceitem::userdistance);
  EXPECT_EQ(distanceitemat(22, Tdistancelist::nomixed), Tdistanceitem::usersimilarity);
  // An item that the chosen variant lacks has position -1, so callers must test for it before
  // using the result as an index.
  EXPECT_EQ(distanceposition(Tdistanceitem::geographical), -1);
  EXPECT_EQ(distanceposition(Tdistanceitem::tamura, Tdistancelist::geographicalnotamura), -1);
}

TEST(Distancelist, EachItemBuildsWithItsOwnMeasure) {
  const TarrayDD quantitative = mat1(5, 4, {1, 0, 3, 2.5, 4, 1, 0, 1, 0, 2, 2, 0.5, 3, 3, 1, 2, 2, 0, 0.5, 0});
  // Rows 1 and 3 have 4 and 5 presences and share 2, which gives Dice 1 - 4/9, Jaccard 1 - 2/7 and
  // Simpson 1 - 2/4; they differ in 5 of 8 columns, hence Hamming 0.625.
  const TarrayDD binary = mat1(3, 8, {1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1});
  // The rows differ in columns 5 (1 against 4) and 7 (2 against 3), 2 of 8, which is the 0.25 in
  // both logarithms below.
  const TarrayDD sequences = mat1(2, 8, {1, 2, 3, 4, 1, 1, 2, 3, 1, 2, 3, 4, 4, 1, 3, 3});
  struct Tcase {
    Tdistanceitem item;
    const TarrayDD* data;
    int j;
    double expected;  // d[1][j]
  };
  // Values of scipy pdist, vegan vegdist and ape dist.dna (see distances_test.cpp).
  const Tcase cases[] = {
      {Tdistanceitem::euclidean, &quantitative, 2, 4.6097722286464435},
      {Tdistanceitem::gower, &quantitative, 2, 0.6708333333333333},
      {Tdistanceitem::chord, &quantitative, 2, 1.1135003591979249},
      {Tdistanceitem::manhattan, &quantitative, 2, 8.5},
      {Tdistanceitem::braycurtis, &quantitative, 2, 0.68},
      {Tdistanceitem::cosine, &quantitative, 2, 0.619941524966954},
      {Tdistanceitem::morisita, &quantitative, 2, 0.623188405797101441},
      {Tdistanceitem::correlation, &quantitative, 2, 1.454256762579498},
      {Tdistanceitem::rho, &quantitative, 2, 1.632455532033676},
      {Tdistanceitem::dice, &binary, 3, 0.5555555555555556},
      {Tdistanceitem::jaccard, &binary, 3, 0.7142857142857143},
      {Tdistanceitem::ochiai, &binary, 3, 0.5527864045000421},
      {Tdistanceitem::kulczynski, &binary, 3, 0.55},
      {Tdistanceitem::simpson, &binary, 3, 0.5},
      {Tdistanceitem::hamming, &binary, 3, 0.625},
      // By hand: 2 differences in 8, one transition (A-G) and one transversion (T-C is a transition; 2-3).
      {Tdistanceitem::jukescantor, &sequences, 2, -0.75 * std::log(1.0 - 4.0 * 0.25 / 3.0)},
      {Tdistanceitem::kimura, &sequences, 2, -0.5 * std::log(1.0 - 2.0 * 0.25) - 0.25 * std::log(1.0)},
      {Tdistanceitem::userdistance, &quantitative, 3, 3.0},
      {Tdistanceitem::usersimilarity, &quantitative, 3, 1.0 - 3.0},
      {Tdistanceitem::userdistance, &quantitative, 4, 2.5},
  };
  for (const Tcase& c : cases) {
    TarrayDD d;
    std::int32_t err = 0;
    // Row 0 and column 0 of the data are unused, so the counts passed are one less than the
    // array's dimensions.
    builddistance(c.item, *c.data, d, c.data->length() - 1, c.data->cols() - 1, err);
    EXPECT_EQ(err, 0) << distancetext(c.item).toStdString();
    EXPECT_NEAR(d[1][c.j], c.expected, 1e-14) << distancetext(c.item).toStdString();
  }
}

TEST(Distancelist, SimilarityWrappersNegateOrComplement) {
  // Each row holds all four codes 1 to 4, which Tajima-Nei requires, and any two rows differ in 2
  // of 6 columns, well below the 0.75 where Jukes-Cantor becomes undefined.
  const TarrayDD codes = mat1(3, 6, {1, 2, 3, 4, 1, 2, 1, 2, 3, 4, 4, 3, 1, 2, 3, 4, 2, 4});
  // The items expected as -d; those not named here are expected as 1 - d, apart from the
  // user-supplied similarity.
  const QList<Tdistanceitem> negated = {Tdistanceitem::euclidean,   Tdistanceitem::gower,
                                        Tdistanceitem::chord,       Tdistanceitem::manhattan,
                                        Tdistanceitem::hamming,     Tdistanceitem::jukescantor,
                                        Tdistanceitem::kimura,      Tdistanceitem::tajimanei,
                                        Tdistanceitem::userdistance};
  // This variant holds the standard items plus the geographical one, so the loop meets every item
  // of the four lists.
  for (int p = 0; p < distancelist(Tdistancelist::geographical).size(); ++p) {
    const Tdistanceitem item = distanceitemat(p, Tdistancelist::geographical);
    const std::string name = distancetext(item).toStdString();
    // Raup-Crick draws from the random stream, so two builds need not agree cell by cell, and
    // three rows in six columns give Mahalanobis a singular covariance matrix.
    if (item == Tdistanceitem::mixed || item == Tdistanceitem::mahalanobis ||
        item == Tdistanceitem::raupcrick)
      continue;  // covered by their own tests
    TarrayDD d, s;
    std::int32_t err = 0;
    builddistance(item, codes, d, 3, 6, err);
    // err is not reset between the two builds, so the check below covers both.
    const bool wrapped = buildsimilarity(item, codes, s, 3, 6, err);
    EXPECT_EQ(err, 0) << name;
    const bool none = item == Tdistanceitem::tamura || item == Tdistanceitem::geographical;
    EXPECT_EQ(hassimilarity(item), !none) << name;
    EXPECT_EQ(wrapped, !none) << name;
    // No similarity was built for these two, so the cells of s must not be read.
    if (none) continue;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        // The data already are similarities and must come back as entered, not by way of the
        // distances derived from them.
        if (item == Tdistanceitem::usersimilarity)
          EXPECT_EQ(s[i][j], codes[i][j]) << name;
        else if (negated.contains(item))
          EXPECT_EQ(s[i][j], -d[i][j]) << name;
        else
          EXPECT_EQ(s[i][j], 1.0 - d[i][j]) << name;
      }
  }
}

}  // namespace
}  // namespace vemra
