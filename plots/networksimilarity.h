#pragma once
// The similarity matrix of the network plot: the chosen item of the distance
// and similarity list between the rows of the selection, in similarity form
// (larger is closer; "Tamura" gives its distance, so the farthest rows are
// linked), rescaled to 0..100 over all entries.

#include <numerics/arrays.h>
#include <numerics/distancelist.h>
#include <numerics/records.h>

class QObject;

namespace vemra {

// Builds carr ((M+1) x (M+1)) from the selection and rescales it; false once
// the failure has been shown: the builder's own message, one box "Similarity
// index <item> cannot be computed for these data" for an index called
// quietly, or the refusal of a user-supplied matrix with fewer columns than
// rows. "Mixed" shows its dialog, owned by owner, at every build.
bool networksimilarity(Tdistanceitem item, const Tmyarray& arr, TarrayDD& carr, QObject* owner);

}  // namespace vemra
