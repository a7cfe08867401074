/*
 * Turns the rows of a selection into a rescaled matrix or a refusal text. The builders report
 * through err and the setting, and only a build with err 0 is rescaled.
 */
#include "networksimilarity.h"

#include <numerics/distfailures.h>

#include "networklayout.h"

namespace vemra {

namespace {

// The items whose failure the network plot words itself.
bool quietitem(Tdistanceitem item) {
  switch (item) {
    case Tdistanceitem::gower:
    case Tdistanceitem::hamming:
    case Tdistanceitem::jukescantor:
    case Tdistanceitem::kimura:
    case Tdistanceitem::tajimanei:
    case Tdistanceitem::tamura:
      return true;
    default:
      return false;
  }
}

}  // namespace

Tnetworksimilarity networksimilarity(Tdistanceitem item, const Tmyarray& arr, const Tmixedchoice& mixed) {
  const std::int32_t M = arr.numrows, N = arr.numcolumns;
  Tnetworksimilarity r;
  // A user matrix is read as rows against rows, so it needs at least M columns.
  if ((item == Tdistanceitem::usersimilarity || item == Tdistanceitem::userdistance) && N < M) {
    r.refusal = distfailuretext(distfailurecode(Tdistfailure::usermatrix));
    return r;
  }
  Tmixedsetting setting{arr.datatypes, mixed, {}};
  std::int32_t err = 0;
  if (item == Tdistanceitem::tamura)
    builddistance(item, arr.arr, r.carr, M, N, err, &setting);
  else
    buildsimilarity(item, arr.arr, r.carr, M, N, err, &setting);
  // Taken before err is tested, so that the warnings also accompany a refusal.
  r.warnings = setting.warnings;
  if (err == 0) {
    rescalesimilarity(r.carr, M);
    return r;
  }
  // Drops whatever a failed build left, so a refusal comes with an empty matrix.
  r.carr = TarrayDD();
  if (!quietitem(item)) {
    r.refusal = distfailuretext(err);
    return r;
  }
  if (err == distfailurecode(Tdistfailure::jukescantor)) r.warnings << distfailuretext(err);
  r.refusal =
      QStringLiteral("Similarity index ") + distancetext(item) + QStringLiteral(" cannot be computed for these data");
  return r;
}

}  // namespace vemra
