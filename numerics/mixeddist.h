#pragma once
// The mixed distance: the columns are split by their column type into
// continuous or unspecified ("-"), ordinal ("Ordinal"), nominal ("Nominal") and
// binary ("Binary") groups; each group gets a distance matrix by the measure
// chosen for it, and the result is the mean of the group matrices weighted by
// their numbers of columns.
//
// The choice is made by the window before the build, in a small dialog of
// the program (kit/mixeddistUnit.h), and comes here as the measure indices.

#include <QStringList>

#include <cstdint>

#include "arrays.h"

namespace vemra {

enum class Tmixedgroup { continuous, ordinal, nominal, binary };

// The number of columns of each group among the type strings (all entries of
// the list; other types are not counted).
struct Tmixedcounts {
  std::int32_t numcont = 0, numord = 0, numnom = 0, numbin = 0;
  std::int32_t count(Tmixedgroup group) const;
};
Tmixedcounts countmixedtypes(const QStringList& datatypes);

// The type string of a group's columns.
QString mixedtype(Tmixedgroup group);
// The measures offered for a group, in the order of its drop-down.
QStringList mixedmeasures(Tmixedgroup group);

// The chosen position in each group's list (the measure indices).
struct Tmixedchoice {
  std::int32_t contindex = 0, ordindex = 0, nomindex = 0, binindex = 0;
  std::int32_t& index(Tmixedgroup group);
};

// What a build of the item "Mixed" takes: the type of each column of the
// data and the measure chosen for each group. A build adds to warnings the
// words of each group it dropped on a Jukes-Cantor failure, which the window
// shows as it goes on.
struct Tmixedsetting {
  QStringList datatypes;
  Tmixedchoice choice;
  QStringList warnings;
};

// The mixed distance of the rows 1..M over the columns 1..N,
// setting.datatypes[c - 1] the type of column c, each group with columns
// measured by its chosen position (a position outside its list drops the
// group). Each group's builder runs on the group's columns; a group whose
// builder fails is dropped. d[i][j] = sum n_g D_g[i][j] / sum n_g over the
// groups left; with none left (and M >= 1) err := toomanyunknowns
// (distfailures.h) and the result keeps its elements. An err already set on
// entry stops the matrix after its first element.
void distmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, Tmixedsetting& setting,
               std::int32_t& err);
// distmixed, then 1 - d when err is 0.
void simmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, Tmixedsetting& setting,
              std::int32_t& err);

}  // namespace vemra
