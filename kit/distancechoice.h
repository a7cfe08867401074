#pragma once
// The distance or similarity choice of the clustering, classification,
// phylogenetic and multivariate test windows, on the windows' side: the
// "Mixed" dialog asked for a build and the boxes of a failed one. The choice
// itself and the silent builds are in numerics/distancechoices.h; the combo
// box that offers the list is Tdistancecombo (distancecombo.h).
//
// A window reads the item once when it starts computing and builds with it:
//
//   const Tdistanceitem item = corrCombo->item();
//   TarrayDD d;
//   std::int32_t err;
//   const QString failed = QStringLiteral("Error in distance computation");
//   if (!buildchosen(item, Tdistanceform::distance, *arr, d, err, this, failed)) return;  // box shown
//
// A failed build has shown its one error box and set err to the failure's
// code; the matrix is then not to be used. The box says why in the
// failure's words; the window's own words for a failed build (the last
// argument) stand in for a failure without words of its own.

#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/distancechoices.h>
#include <numerics/records.h>

class QObject;

namespace vemra {

// buildchosen of numerics/distancechoices.h with its box: "Mixed" shows its
// dialog, owned by owner, at every build; then one error box says what the
// build has to say: the words of the groups "Mixed" dropped, and for a
// failed build the failure's words (the refusal of a user-supplied matrix
// with fewer columns than rows among them), or `unexplained` for a failure
// without words of its own.
bool buildchosen(Tdistanceitem item, Tdistanceform form, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                 std::int32_t N, std::int32_t& err, const QStringList& datatypes, QObject* owner,
                 const QString& unexplained = {});
// The same between all rows of a selection, over its data columns.
bool buildchosen(Tdistanceitem item, Tdistanceform form, const Tmyarray& selection, TarrayDD& result,
                 std::int32_t& err, QObject* owner, const QString& unexplained = {});

// For "Mixed" the dialog shown `builds` times in a row (owner its owner) for
// columns of the given types, its answers in order; no dialog otherwise.
Tmixedanswers askmixed(Tdistanceitem item, const QStringList& datatypes, std::int32_t builds, QObject* owner);

// Shows the words of the groups a "Mixed" build dropped and then the refusal
// (when not empty) in one error box, one a line: what a build with its box
// shows.
void showbuildfailures(const QStringList& warnings, const QString& refusal);

}  // namespace vemra
