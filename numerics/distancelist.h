#pragma once
// The distance and similarity list that every window offering a choice of
// measure shows, in its fixed order, with the builder and the similarity
// wrapper behind each item. Windows fill their selector from distancelist()
// and map the chosen position back with distanceitemat(). Three lists are
// offered: the standard 25 items; the 26 with "Geographical distance" right
// after "Tamura" (the Mantel test and the similarity and distance window),
// which moves "Mixed" and the two user-supplied items one position down; and
// those 26 without "Tamura" (the Mantel test's third matrix), which moves
// every item after "Tajima-Nei" one position up; and the standard items
// without "Mixed" (the Mantel correlogram), which moves the two user-supplied
// items one position up.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "arrays.h"
#include "mixeddist.h"

namespace vemra {

enum class Tdistanceitem {
  euclidean, gower, chord, manhattan, braycurtis, cosine, morisita, horn, mahalanobis, correlation, rho,
  dice, jaccard, ochiai, kulczynski, simpson, raupcrick, hamming, jukescantor, kimura, tajimanei, tamura,
  geographical, mixed, usersimilarity, userdistance
};

enum class Tdistancelist {
  standard,             // the 25 items
  geographical,         // the 26 items, "Geographical distance" included
  geographicalnotamura, // the 26 items less "Tamura"
  nomixed               // the 24 standard items less "Mixed"
};

// The item texts in list order.
QStringList distancelist(Tdistancelist list = Tdistancelist::standard);
// The item at a position (0-based) of that list; Euclidean for a position
// outside it.
Tdistanceitem distanceitemat(int position, Tdistancelist list = Tdistancelist::standard);
// The position of an item in the list; -1 for an item the list lacks.
int distanceposition(Tdistanceitem item, Tdistancelist list = Tdistancelist::standard);
QString distancetext(Tdistanceitem item);

// Builds the item's distance matrix with its builder (see distances.h):
// data rows 1..M, columns 1..N, err set to the failure's code on failure
// (distfailures.h). The item "Mixed" takes the window's
// setting (distmixed; a null setting means no typed columns, so it fails).
void builddistance(Tdistanceitem item, const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N,
                   std::int32_t& err, Tmixedsetting* mixed = nullptr);

// Whether the item has a similarity wrapper: all but "Tamura" and
// "Geographical distance", which a window wanting similarities handles itself.
bool hassimilarity(Tdistanceitem item);
// Builds the item's similarity matrix with its wrapper; false (nothing done)
// for an item without one.
bool buildsimilarity(Tdistanceitem item, const TarrayDD& data, TarrayDD& result, std::int32_t M,
                     std::int32_t N, std::int32_t& err, Tmixedsetting* mixed = nullptr);

}  // namespace vemra
