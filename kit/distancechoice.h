#pragma once
// The distance or similarity choice shared by the clustering, classification,
// phylogenetic and multivariate test windows: which items of the list are
// distance indices, the level of a row's similarity with itself, and the
// chosen item's matrix in the form a window uses, between all rows of the
// selection or between some of them (the pairwise and per-level tests). The
// combo box that offers the list is Tdistancecombo (distancecombo.h).
//
// A window reads the item once when it starts computing and builds with it:
//
//   const Tdistanceitem item = corrCombo->item();
//   TarrayDD d;
//   std::int32_t err;
//   if (!buildchosen(item, Tdistanceform::distance, *arr, d, err, this)) return;  // box shown
//
// A failed build has shown its error box and set err to 1; the matrix is
// then not to be used.

#include <QStringList>

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/distancelist.h>
#include <numerics/mixeddist.h>
#include <numerics/records.h>

class QObject;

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
// the columns by datatypes (one type per column) and shows its dialog, owned
// by owner, at every build. A user-supplied item takes data as the matrix
// (row i and column i the same object) and refuses data with fewer columns
// than rows: "User-supplied matrix must have at least as many columns as
// rows", err := 1, nothing built.
bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, QObject* owner);
// The same without any message box, for replicates built on worker threads:
// a failed build only sets err. Not for "Mixed" (its dialog) nor the
// user-supplied items, which the callers refuse before.
bool buildchosenquiet(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result,
                      std::int32_t M, std::int32_t N, std::int32_t& err);
// The same between all rows of a selection, over its data columns.
bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, QObject* owner);
// The same between the selection's rows listed in rows (row numbers 1..numrows;
// row k of the result is rows[k - 1]), over all data columns with the column
// types of the whole selection. A user-supplied item takes the square
// sub-matrix of those rows and the matching columns, and refuses when the
// highest row listed exceeds the number of columns (the message above).
bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err, QObject* owner);
// The same with a "Mixed" choice made before: no dialog.
bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, const Tmixedchoice& mixed);
bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, const Tmixedchoice& mixed);
bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err,
                     const Tmixedchoice& mixed);
// The same with the "Mixed" setting kept by the caller (its datatypes are
// those of the selection's columns, set here): with mixed.reuse false the
// dialog is shown and the choice stored in mixed.choice, with reuse true the
// stored choice is built without a dialog. A test that builds the same rows
// again and again asks once and reuses the answer.
bool buildchosenrows(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection,
                     const std::vector<std::int32_t>& rows, TarrayDD& result, std::int32_t& err,
                     Tmixedsetting& mixed);

// The answers of the "Mixed" dialog for the matrices one run of a test
// builds, asked before the run on the user-interface thread, so that the
// computation needs no window: build b (0-based, in the order the run builds)
// takes answer b; a build without an answer, and every item but "Mixed",
// takes the first measure of each group.
struct Tmixedanswers {
  std::vector<Tmixedchoice> choices;
  Tmixedchoice at(std::size_t build) const { return build < choices.size() ? choices[build] : Tmixedchoice{}; }
};
// For "Mixed" the dialog shown `builds` times in a row (owner its owner) for
// columns of the given types, its answers in order; no dialog otherwise.
Tmixedanswers askmixed(Tdistanceitem item, const QStringList& datatypes, std::int32_t builds, QObject* owner);

}  // namespace vemra
