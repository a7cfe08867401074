#include <gtest/gtest.h>

#include <numerics/distances.h>
#include <numerics/mixeddist.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

// Answers the choice dialog with fixed positions and records what it was shown.
struct Tscriptedchooser {
  explicit Tscriptedchooser(Tmixedchoice answer) {
    previous = setmixedchooser([this, answer](QObject*, const QStringList& types, Tmixedchoice& choice) {
      ++shown;
      shownwith = types;
      choice = answer;
    });
  }
  ~Tscriptedchooser() { setmixedchooser(previous); }
  Tmixedchooser previous;
  int shown = 0;
  QStringList shownwith;
};

// Rows of three continuous columns, one binary column and one string column.
const TarrayDD data = mat1(4, 5, {1, 2, 0.5, 1, 9, 3, 0, 2.5, 0, 8, 2, 2, 1, 1, 7, 0, 4, 3, 1, 6});
const QStringList types = {"-", "-", "Binary", "-", "String"};

TarrayDD columns(std::initializer_list<int> which) {
  TarrayDD x(5, static_cast<std::ptrdiff_t>(which.size()) + 1);
  for (int i = 1; i <= 4; ++i) {
    int g = 0;
    for (int c : which) x[i][++g] = data[i][c];
  }
  return x;
}

TEST(Mixeddist, WeightsTheGroupMatricesByTheirColumns) {
  Tscriptedchooser chooser({2, 3, 1, 1});  // Bray-Curtis, (Hamming), (Jukes-Cantor), Dice
  TarrayDD d;
  std::int32_t err = 0, cont = 5, ord = 5, nom = 5, bin = 5;
  distmixed(data, d, 4, 5, types, err, false, cont, ord, nom, bin, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(chooser.shown, 1);
  EXPECT_EQ(chooser.shownwith, types);
  // Groups without columns keep index 0; the others take the chosen position.
  EXPECT_EQ(cont, 2);
  EXPECT_EQ(ord, 0);
  EXPECT_EQ(nom, 0);
  EXPECT_EQ(bin, 1);
  TarrayDD continuous, presence;
  std::int32_t e = 0;
  distbraycurtis(columns({1, 2, 4}), continuous, 4, 3, e, true);
  distdice(columns({3}), presence, 4, 1, e, true);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_DOUBLE_EQ(d[i][j], (3 * continuous[i][j] + presence[i][j]) / 4) << i << j;

  // The same indices again with reuse: no dialog, the same matrix.
  TarrayDD again;
  distmixed(data, again, 4, 5, types, err, true, cont, ord, nom, bin, nullptr);
  EXPECT_EQ(chooser.shown, 1);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(again[i][j], d[i][j]);
}

TEST(Mixeddist, OneGroupWithGowerIsTheGowerMatrix) {
  Tscriptedchooser chooser({0, 0, 0, 0});
  const QStringList alltypes = {"-", "-", "-", "-", "-"};
  TarrayDD d, gower;
  std::int32_t err = 0, cont = 0, ord = 0, nom = 0, bin = 0;
  distmixed(data, d, 4, 5, alltypes, err, false, cont, ord, nom, bin, nullptr);
  distgower(data, gower, 4, 5, err, false);
  EXPECT_EQ(err, 0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(d[i][j], gower[i][j]);
}

TEST(Mixeddist, AFailingGroupIsDroppedSilently) {
  test::TdialogScope scope;
  Tscriptedchooser chooser({0, 0, 0, 0});
  // The nominal column has no value shared by rows 1 and 2, so Hamming fails there.
  TarrayDD x = data;
  x[1][5] = missingvalue;
  x[2][5] = 1;
  x[3][5] = 2;
  x[4][5] = 1;
  const QStringList withnominal = {"-", "-", "Binary", "-", "Nominal"};
  TarrayDD d, simple;
  std::int32_t err = 0, cont = 0, ord = 0, nom = 0, bin = 0;
  distmixed(x, d, 4, 5, withnominal, err, false, cont, ord, nom, bin, nullptr);
  distmixed(data, simple, 4, 5, types, err, false, cont, ord, nom, bin, nullptr);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(d[i][j], simple[i][j]);
}

TEST(Mixeddist, NoGroupLeftFailsOnce) {
  for (bool similarity : {false, true}) {
    test::TdialogScope scope;
    Tscriptedchooser chooser({0, 0, 0, 0});
    TarrayDD d(5, 5);
    d.fill(7.0);
    std::int32_t err = 0, cont = 0, ord = 0, nom = 0, bin = 0;
    (similarity ? simmixed : distmixed)(data, d, 4, 5, QStringList{"String", "Group"}, err, false, cont, ord, nom,
                                        bin, nullptr);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains too many unknowns"});
    EXPECT_EQ(d[1][1], 7.0);  // untouched, and not complemented
  }
}

TEST(Mixeddist, AnErrorFlagOnEntryStopsAfterTheFirstEntry) {
  Tscriptedchooser chooser({0, 0, 0, 0});
  TarrayDD d(5, 5);
  d.fill(7.0);
  std::int32_t err = 1, cont = 0, ord = 0, nom = 0, bin = 0;
  distmixed(data, d, 4, 5, types, err, false, cont, ord, nom, bin, nullptr);
  EXPECT_NE(d[1][1], 7.0);
  EXPECT_EQ(d[1][2], 7.0);
}

TEST(Mixeddist, CountsTypesAndListsMeasures) {
  const Tmixedcounts counts = countmixedtypes({"-", "Ordinal", "Binary", "-", "String", "Nominal", "Binary"});
  EXPECT_EQ(counts.numcont, 2);
  EXPECT_EQ(counts.numord, 1);
  EXPECT_EQ(counts.numnom, 1);
  EXPECT_EQ(counts.numbin, 2);
  EXPECT_EQ(mixedmeasures(Tmixedgroup::ordinal), (QStringList{"Gower", "Correlation", "Rho", "Hamming", "Chord"}));
  EXPECT_EQ(mixedmeasures(Tmixedgroup::nominal),
            (QStringList{"Hamming/p-distance", "Jukes-Cantor", "Kimura", "Tajima-Nei"}));
  EXPECT_EQ(mixedmeasures(Tmixedgroup::binary).size(), 7);
  EXPECT_EQ(mixedmeasures(Tmixedgroup::continuous).size(), 18);
}

}  // namespace
}  // namespace vemra
