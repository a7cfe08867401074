/*
 * Checks distance matrices built from columns of different types: each usable type group gets its
 * own measure, and the group matrices are averaged with their column counts as weights. The
 * expected matrices come from running the single-measure functions on the matching columns alone.
 * A group whose measure fails drops out of the average, and the call fails when no group remains.
 * Matrices count rows and columns from 1, so four rows need a dimension of 5.
 */
#include <gtest/gtest.h>

#include <numerics/distances.h>
#include <numerics/distfailures.h>
#include <numerics/mixeddist.h>

#include "../support/scripteddialogs.h"
#include "numericstesting.h"

namespace vemra {
namespace {

using test::mat1;

// Rows of three continuous columns, one binary column and one string column.
const TarrayDD data = mat1(4, 5, {1, 2, 0.5, 1, 9, 3, 0, 2.5, 0, 8, 2, 2, 1, 1, 7, 0, 4, 3, 1, 6});
// Counted from 0, unlike the matrix: types[2] describes column 3.
const QStringList types = {"-", "-", "Binary", "-", "String"};

// Copies the chosen columns of data side by side, in the order given: columns({1, 2, 4}) has 3, 0,
// 0 as its row 2.
TarrayDD columns(std::initializer_list<int> which) {
  TarrayDD x(5, static_cast<std::ptrdiff_t>(which.size()) + 1);
  for (int i = 1; i <= 4; ++i) {
    int g = 0;
    for (int c : which) x[i][++g] = data[i][c];
  }
  return x;
}

TEST(Mixeddist, WeightsTheGroupMatricesByTheirColumns) {
  // The numbers are positions, from 0, in the lists of mixedmeasures, ordered continuous, ordinal,
  // nominal, binary. The groups in parentheses have no columns here, so their choice has no
  // effect.
  Tmixedsetting setting{types, {2, 3, 1, 1}, {}};  // Bray-Curtis, (Hamming), (Jukes-Cantor), Dice
  TarrayDD d;
  std::int32_t err = 0;
  distmixed(data, d, 4, 5, setting, err);
  EXPECT_EQ(err, 0);
  TarrayDD continuous, presence;
  std::int32_t e = 0;
  distbraycurtis(columns({1, 2, 4}), continuous, 4, 3, e);
  distdice(columns({3}), presence, 4, 1, e);
  // The string column carries no weight: the divisor is 3 + 1, not 5.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_DOUBLE_EQ(d[i][j], (3 * continuous[i][j] + presence[i][j]) / 4) << i << j;
}

TEST(Mixeddist, OneGroupWithGowerIsTheGowerMatrix) {
  Tmixedsetting setting{{"-", "-", "-", "-", "-"}, {}, {}};
  TarrayDD d, gower;
  std::int32_t err = 0;
  distmixed(data, d, 4, 5, setting, err);
  distgower(data, gower, 4, 5, err);
  EXPECT_EQ(err, 0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(d[i][j], gower[i][j]);
}

TEST(Mixeddist, AFailingGroupIsDroppedSilently) {
  test::TdialogScope scope;
  // The nominal column has no value shared by rows 1 and 2, so Hamming fails there.
  TarrayDD x = data;
  x[1][5] = missingvalue;
  x[2][5] = 1;
  x[3][5] = 2;
  x[4][5] = 1;
  const QStringList withnominal = {"-", "-", "Binary", "-", "Nominal"};
  TarrayDD d, simple;
  std::int32_t err = 0;
  Tmixedsetting setting{withnominal, {}, {}}, plain{types, {}, {}};
  // The reference run treats column 5 as a string, so equal matrices mean the nominal group left
  // neither a contribution nor a weight.
  distmixed(x, d, 4, 5, setting, err);
  distmixed(data, simple, 4, 5, plain, err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(setting.warnings.isEmpty());
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(d[i][j], simple[i][j]);
}

TEST(Mixeddist, AGroupFailingJukesCantorIsDroppedWithItsWords) {
  // Rows 1 and 2 differ in all four nominal columns: p = 1 > 0.75.
  const TarrayDD x = mat1(3, 5, {1, 1, 2, 3, 4, 2, 2, 1, 4, 3, 3, 1, 2, 3, 4});
  // Jukes-Cantor takes the logarithm of 1 - 4p/3, which is -1/3 at p = 1. Rows 1 and 3 agree in
  // all nominal columns, yet the whole group goes, not just the failing pair.
  Tmixedsetting setting{{"-", "Nominal", "Nominal", "Nominal", "Nominal"}, {0, 0, 1, 0}, {}};
  TarrayDD d, gower;
  std::int32_t err = 0;
  distmixed(x, d, 3, 5, setting, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(setting.warnings, QStringList{"Undefined Jukes-Cantor distance (p>0.75)"});
  // Only the continuous column is left.
  distgower(mat1(3, 1, {1, 2, 3}), gower, 3, 1, err);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d[i][j], gower[i][j]);
}

TEST(Mixeddist, NoGroupLeftFails) {
  for (bool similarity : {false, true}) {
    test::TdialogScope scope;
    TarrayDD d(5, 5);
    d.fill(7.0);
    std::int32_t err = 0;
    Tmixedsetting setting{{"String", "Group"}, {}, {}};
    (similarity ? simmixed : distmixed)(data, d, 4, 5, setting, err);
    EXPECT_EQ(distfailuretext(err), QStringLiteral("Matrix contains too many unknowns"));
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    EXPECT_EQ(d[1][1], 7.0);  // untouched, and not complemented
  }
}

TEST(Mixeddist, AnErrorFlagOnEntryStopsAfterTheFirstEntry) {
  TarrayDD d(5, 5);
  d.fill(7.0);
  // Callers must reset err before each call, since a leftover value leaves the matrix unfinished.
  std::int32_t err = 1;
  Tmixedsetting setting{types, {}, {}};
  distmixed(data, d, 4, 5, setting, err);
  EXPECT_NE(d[1][1], 7.0);
  EXPECT_EQ(d[1][2], 7.0);
}

TEST(Mixeddist, CountsTypesAndListsMeasures) {
  // The string column enters none of the counts, so seven types give a total of six.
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
