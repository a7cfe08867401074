#pragma once
// The similarity matrix of the network plot: the chosen item of the distance
// and similarity list between the rows of the selection, in similarity form
// (larger is closer; "Tamura" gives its distance, so the farthest rows are
// linked), rescaled to 0..100 over all entries.

#include <QStringList>

#include <numerics/arrays.h>
#include <numerics/distancelist.h>
#include <numerics/mixeddist.h>
#include <numerics/records.h>

namespace vemra {

struct Tnetworksimilarity {
  TarrayDD carr;         // (M+1) x (M+1), rescaled
  QStringList warnings;  // the words of the boxes shown before the refusal
  QString refusal;       // empty: carr is built
};

// Builds carr from the selection ("Mixed" with the measures chosen) and
// rescales it. Refusals: the refusal of a user-supplied matrix with fewer
// columns than rows; for "Gower" and the sequence measures "Similarity index
// <item> cannot be computed for these data" (after the Jukes-Cantor failure's
// words among the warnings); for the other items the builder's words (after
// those of the groups a "Mixed" build dropped).
Tnetworksimilarity networksimilarity(Tdistanceitem item, const Tmyarray& arr, const Tmixedchoice& mixed);

}  // namespace vemra
