#pragma once
// The mixed distance: the columns are split by their column type into
// continuous or unspecified ("-"), ordinal ("Ordinal"), nominal ("Nominal") and
// binary ("Binary") groups; each group gets a distance matrix by the measure
// chosen for it, and the result is the mean of the group matrices weighted by
// their numbers of columns.
//
// The choice is made in a small dialog of the program (the chooser). The
// library knows it only through the seam below, which the program fills at
// start; without a chooser every group takes its first measure.

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>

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

// Shows the choice dialog, owned by owner, for columns of the given types and
// returns when the user has closed it, with the positions chosen in the
// drop-downs (those of groups without columns are disabled and not read).
using Tmixedchooser = std::function<void(QObject* owner, const QStringList& datatypes, Tmixedchoice& choice)>;
// Installs the chooser; returns the previous one.
Tmixedchooser setmixedchooser(Tmixedchooser chooser);
// Asks the chooser for columns of the given types (owner: the calling
// window) and returns the positions chosen (those of groups without columns
// are not read); without a chooser every position is 0.
Tmixedchoice choosemixed(const QStringList& datatypes, QObject* owner);

// The mixed distance of the rows 1..M over the columns 1..N, datatypes[c - 1]
// the type of column c. reuse false: the indices are set to 0, the dialog is
// shown and the positions chosen for the groups with columns are stored in
// the indices; reuse true: the indices given are used without the dialog.
// Each group's builder runs quiet on the group's columns; a group whose
// builder fails is dropped. d[i][j] = sum n_g D_g[i][j] / sum n_g over the
// groups left; with none left, "Matrix contains too many unknowns" and
// err := 1 (the result keeps its elements). owner: the calling window.
void distmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, const QStringList& datatypes,
               std::int32_t& err, bool reuse, std::int32_t& contindex, std::int32_t& ordindex,
               std::int32_t& nomindex, std::int32_t& binindex, QObject* owner);
// distmixed, then 1 - d when err is 0.
void simmixed(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, const QStringList& datatypes,
              std::int32_t& err, bool reuse, std::int32_t& contindex, std::int32_t& ordindex,
              std::int32_t& nomindex, std::int32_t& binindex, QObject* owner);

// What a window keeps for the item "Mixed": the column types of its data, the
// indices (to run the same mixed distance again with reuse) and its own window.
struct Tmixedsetting {
  QStringList datatypes;
  bool reuse = false;
  Tmixedchoice choice;
  QObject* owner = nullptr;
};

}  // namespace vemra
