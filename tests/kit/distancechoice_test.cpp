#include <QWidget>
#include <gtest/gtest.h>

#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <numerics/distances.h>

#include "../numerics/numericstesting.h"
#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

using test::mat1;

// Four rows of nucleotide codes (A C G T = 1 3 4 2) over five columns.
const TarrayDD choicecodes = mat1(4, 5, {1, 3, 4, 2, 1, 1, 3, 4, 4, 1, 4, 3, 1, 2, 2, 1, 2, 4, 2, 3});

Tmyarray choiceselection(const TarrayDD& data, const QStringList& types) {
  Tmyarray s;
  s.arr = data;
  s.numrows = static_cast<std::int32_t>(data.length() - 1);
  s.numcolumns = static_cast<std::int32_t>(data.cols() - 1);
  s.datatypes = types;
  return s;
}

void expectsamematrix(const TarrayDD& a, const TarrayDD& b, std::int32_t M, const std::string& what) {
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) EXPECT_EQ(a[i][j], b[i][j]) << what << " " << i << " " << j;
}

TEST(DistanceChoice, KindAndSelfLevelOfEveryItem) {
  // Positions of the 25-item list that are distance indices.
  const QList<int> distances = {0, 1, 2, 3, 8, 17, 18, 19, 20, 21, 24};
  const TarrayDD user = mat1(2, 2, {7.5, 1, 1, 7.5});
  for (int p = 0; p < 25; ++p) {
    const Tdistanceitem item = distanceitemat(p);
    const double level = item == Tdistanceitem::usersimilarity ? 7.5 : distances.contains(p) ? 0.0 : 1.0;
    EXPECT_EQ(isdistanceindex(item), distances.contains(p)) << p;
    EXPECT_EQ(selflevel(item, user), level) << p;
  }
  EXPECT_TRUE(isdistanceindex(Tdistanceitem::geographical));
  EXPECT_EQ(selflevel(Tdistanceitem::geographical, user), 0.0);
}

TEST(DistanceChoice, TheComboOffersEachListAndMapsItBack) {
  for (Tdistancelist list :
       {Tdistancelist::standard, Tdistancelist::geographical, Tdistancelist::geographicalnotamura}) {
    Tdistancecombo combo(nullptr, list);
    EXPECT_EQ(combo.count(), distancelist(list).size());
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.item(), Tdistanceitem::euclidean);
    for (int p = 0; p < combo.count(); ++p) {
      combo.setCurrentIndex(p);
      EXPECT_EQ(combo.item(), distanceitemat(p, list));
      EXPECT_EQ(combo.currentText(), distancetext(combo.item()));
    }
  }
  Tdistancecombo mantel(nullptr, Tdistancelist::geographicalnotamura);
  EXPECT_EQ(mantel.count(), 25);
  mantel.setCurrentIndex(21);
  EXPECT_EQ(mantel.item(), Tdistanceitem::geographical);
}

// Each form against its builder: distances as built, the similarity form of
// a distance index negated (Tamura too, which has no similarity builder), of
// a similarity index 1 - d; the flag is cleared before every build.
TEST(DistanceChoice, BothFormsWithTheFlagClearedFirst) {
  const Tmyarray s = choiceselection(choicecodes, {"-", "-", "-", "-", "-"});
  const QList<Tdistanceitem> items = {Tdistanceitem::euclidean, Tdistanceitem::braycurtis, Tdistanceitem::kimura,
                                      Tdistanceitem::tamura, Tdistanceitem::userdistance};
  for (Tdistanceitem item : items) {
    const std::string name = distancetext(item).toStdString();
    TarrayDD d, sim, expected;
    std::int32_t err = 1, e = 0;
    builddistance(item, choicecodes, expected, 4, 5, e);
    ASSERT_EQ(e, 0) << name;
    EXPECT_TRUE(buildchosen(item, Tdistanceform::distance, s, d, err, nullptr)) << name;
    EXPECT_EQ(err, 0) << name;
    expectsamematrix(d, expected, 4, name);
    err = 1;
    EXPECT_TRUE(buildchosen(item, Tdistanceform::similarity, s, sim, err, nullptr)) << name;
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(sim[i][j], isdistanceindex(item) ? -expected[i][j] : 1.0 - expected[i][j]) << name;
  }
}

TEST(DistanceChoice, AFailedBuildShowsItsBoxAndIsNotNegated) {
  test::TdialogScope scope;
  // No C or G: Tamura cannot be computed.
  const Tmyarray s = choiceselection(mat1(2, 3, {1, 2, 1, 2, 1, 1}), {"-", "-", "-"});
  TarrayDD sim(3, 3);
  sim[1][2] = 5.0;
  std::int32_t err = 0;
  EXPECT_FALSE(buildchosen(Tdistanceitem::tamura, Tdistanceform::similarity, s, sim, err, nullptr));
  EXPECT_EQ(err, distfailurecode(Tdistfailure::nocg));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No C or G in data - Tamura can not be computed"});
  EXPECT_EQ(sim[1][2], 5.0);
  // The next build starts from a cleared flag.
  EXPECT_TRUE(buildchosen(Tdistanceitem::hamming, Tdistanceform::similarity, s, sim, err, nullptr));
  EXPECT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(sim[1][2], -2.0 / 3.0);
}

// A failed build shows one box: the failure's words, or the window's own
// for a failure without words (a geodesic that does not converge); with
// "Mixed", the words of the group it dropped and its refusal together.
TEST(DistanceChoice, AFailedBuildShowsOneBox) {
  test::TdialogScope scope;
  const QString failed = QStringLiteral("Error in distance computation");
  const Tmyarray places = choiceselection(mat1(2, 2, {0, 0, 0.5, 179.7}), {"-", "-"});
  TarrayDD d;
  std::int32_t err = 0;
  EXPECT_FALSE(buildchosen(Tdistanceitem::geographical, Tdistanceform::distance, places, d, err, nullptr, failed));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{failed});

  // Two sequences that differ everywhere: Jukes-Cantor is undefined, which
  // leaves "Mixed" no group.
  scope.dialogs.clear();
  scope.dialogs.answerchoice({0, 0, 1, 0});  // Jukes-Cantor for the nominal columns
  const Tmyarray codes = choiceselection(mat1(2, 2, {1, 2, 3, 4}), {"Nominal", "Nominal"});
  EXPECT_FALSE(buildchosen(Tdistanceitem::mixed, Tdistanceform::distance, codes, d, err, nullptr, failed));
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Undefined Jukes-Cantor distance (p>0.75)\nMatrix contains too many unknowns"});
}

// "Mixed" gets the selection's column types and the window as the owner of
// its dialog, which shows at every build, for all rows and for some.
TEST(DistanceChoice, MixedAsksAtEveryBuildWithTheColumnTypes) {
  test::TdialogScope scope;
  for (int k = 0; k < 3; ++k) scope.dialogs.answerchoice({2, 0, 0, 1});  // Bray-Curtis, -, -, Dice
  QWidget window;
  const TarrayDD data = mat1(3, 3, {1, 2, 1, 3, 0, 0, 2, 2, 1});
  const Tmyarray s = choiceselection(data, {"-", "-", "Binary"});
  TarrayDD d, sub;
  std::int32_t err = 0;
  EXPECT_TRUE(buildchosen(Tdistanceitem::mixed, Tdistanceform::distance, s, d, err, &window));
  EXPECT_TRUE(buildchosen(Tdistanceitem::mixed, Tdistanceform::distance, s, d, err, &window));
  EXPECT_TRUE(buildchosenrows(Tdistanceitem::mixed, Tdistanceform::distance, s, {1, 3}, sub, err,
                              askmixed(Tdistanceitem::mixed, s.datatypes, 1, &window).at(0)));
  const std::vector<Tchoicequestion> asked = scope.dialogs.choicequestions();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked.back().owner, &window);
  EXPECT_EQ(asked.back().enabled, (std::vector<bool>{true, false, false, true}));
  // Rows 1 and 3: Bray-Curtis over two columns, 1 / 7; Dice, 0; weights 2 and 1.
  EXPECT_DOUBLE_EQ(sub[1][2], 2.0 / 3.0 * (1.0 / 7.0));
  EXPECT_EQ(sub[1][2], d[1][3]);
}

// The pairwise and per-level tests build between some rows: from those rows'
// data, or for a user-supplied matrix from the square sub-matrix of those
// rows and the matching columns.
TEST(DistanceChoice, BuildsBetweenSomeRows) {
  const Tmyarray s = choiceselection(choicecodes, {"-", "-", "-", "-", "-"});
  TarrayDD all, some;
  std::int32_t err = 0;
  ASSERT_TRUE(buildchosen(Tdistanceitem::hamming, Tdistanceform::distance, s, all, err, nullptr));
  ASSERT_TRUE(buildchosenrows(Tdistanceitem::hamming, Tdistanceform::distance, s, {2, 4}, some, err, {}));
  EXPECT_EQ(some.length(), 3);
  EXPECT_EQ(some[1][2], all[2][4]);
  EXPECT_EQ(some[2][1], all[4][2]);

  // User-supplied similarity between rows 2 and 4: s[2][2] - s[a][b].
  ASSERT_TRUE(buildchosenrows(Tdistanceitem::usersimilarity, Tdistanceform::distance, s, {2, 4}, some, err, {}));
  EXPECT_EQ(some[1][1], 0.0);
  EXPECT_EQ(some[1][2], choicecodes[2][2] - choicecodes[2][4]);
  EXPECT_EQ(some[2][1], choicecodes[2][2] - choicecodes[4][2]);
  EXPECT_EQ(some[2][2], choicecodes[2][2] - choicecodes[4][4]);
  ASSERT_TRUE(buildchosenrows(Tdistanceitem::userdistance, Tdistanceform::similarity, s, {1, 3}, some, err, {}));
  EXPECT_EQ(some[2][1], -choicecodes[3][1]);
}

TEST(DistanceChoice, AUserMatrixNeedsAColumnForEveryRow) {
  test::TdialogScope scope;
  const TarrayDD narrow = mat1(4, 3, {0, 1, 2, 1, 0, 3, 2, 3, 0, 4, 4, 4});
  const Tmyarray s = choiceselection(narrow, {"-", "-", "-"});
  TarrayDD d;
  std::int32_t err = 0;
  for (Tdistanceitem item : {Tdistanceitem::usersimilarity, Tdistanceitem::userdistance}) {
    EXPECT_FALSE(buildchosen(item, Tdistanceform::distance, s, d, err, nullptr));
    EXPECT_EQ(err, distfailurecode(Tdistfailure::usermatrix));
    EXPECT_TRUE(d.empty());
  }
  const QString refused = QStringLiteral("User-supplied matrix must have at least as many columns as rows");
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{refused, refused}));
  // Rows 1 to 3 have their columns; row 4 has none. The silent build says why.
  EXPECT_TRUE(buildchosenrows(Tdistanceitem::userdistance, Tdistanceform::distance, s, {1, 3}, d, err, {}));
  EXPECT_EQ(d[1][2], 2.0);
  EXPECT_FALSE(buildchosenrows(Tdistanceitem::userdistance, Tdistanceform::distance, s, {2, 4}, d, err, {}));
  EXPECT_EQ(distfailuretext(err), refused);
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
}

}  // namespace
}  // namespace vemra
