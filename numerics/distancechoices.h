#pragma once
// The distance or similarity chosen in a window's list, built in the form the
// computation uses, between all rows of the selection or between some of them
// (the pairwise and per-level tests): which items are distance indices, the
// level of a row's similarity with itself, and the builds. A build shows
// nothing: it returns false with the failure's code in err
// (distfailuretext(err) gives the words, distfailures.h). The windows' side,
// with the "Mixed" dialog and the boxes, is kit/distancechoice.h.

#include <QStringList>

#include <cstdint>
#include <vector>

#include "arrays.h"
#include "distancelist.h"
#include "distfailures.h"
#include "mixeddist.h"
#include "records.h"

namespace vemra {

// Distances grow as rows differ; similarities grow as they are alike.
enum class Tdistanceform { distance, similarity };

// Whether the item is a distance index ("Euclidean", "Gower", "Chord",
// "Manhattan", "Mahalanobis", the five sequence distances from
// "Hamming/p-distance" to "Tamura", "User-supplied distance" and
// "Geographical distance"); every other item is a similarity index.
bool isdistanceindex(Tdistanceitem item);

// The similarity of a row with itself, fixed by the item's kind and not read
// from a matrix: 0 for a distance index, 1 for a similarity index, and the
// first diagonal cell of the selection, data[1][1], for "User-supplied
// similarity".
double selflevel(Tdistanceitem item, const TarrayDD& data);

// Builds the item's matrix between the rows 1..M of data (columns 1..N) into
// result, sized (M + 1) x (M + 1), and returns err == 0. err is cleared
// first. The distance form is the item's builder; the similarity form of a
// distance index is its negation, that of a similarity index 1 - d, each
// skipped when the builder failed ("Tamura" and "Geographical distance" are
// negated here, as no builder gives their similarity form). "Mixed" splits
// the columns by datatypes (one type per column) and measures each group as
// mixed chooses; the words of the groups it drops on the way are added to
// warnings when given. A user-supplied item takes data as the matrix (row i
// and column i the same object) and refuses data with fewer columns than
// rows: err := usermatrix, nothing built.
bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, const Tmixedchoice& mixed,
                 QStringList* warnings = nullptr);
// The same between all rows of a selection, over its data columns.
bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, const Tmixedchoice& mixed, QStringList* warnings = nullptr);
// The same between the selection's rows listed in rows (row numbers 1..numrows;
// row k of the result is rows[k - 1]), over all data columns with the column
// types of the whole selection. A user-supplied item takes the square
// sub-matrix of those rows and the matching columns, and refuses when the
// highest row listed exceeds the number of columns (usermatrix).
bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err,
                     const Tmixedchoice& mixed, QStringList* warnings = nullptr);

// The answers of the "Mixed" dialog for the matrices one run of a test
// builds, asked by the window before the run, so that the computation needs
// no window: build b (0-based, in the order the run builds) takes answer b; a
// build without an answer, and every item but "Mixed", takes the first
// measure of each group.
struct Tmixedanswers {
  std::vector<Tmixedchoice> choices;
  Tmixedchoice at(std::size_t build) const { return build < choices.size() ? choices[build] : Tmixedchoice{}; }
};

}  // namespace vemra
