#include "networksimilarity.h"

#include <platform/dialogs.h>

#include "networklayout.h"

namespace vemra {

namespace {

// The items the network plot builds without their own failure message.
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

bool networksimilarity(Tdistanceitem item, const Tmyarray& arr, TarrayDD& carr, QObject* owner) {
  const std::int32_t M = arr.numrows, N = arr.numcolumns;
  if ((item == Tdistanceitem::usersimilarity || item == Tdistanceitem::userdistance) && N < M) {
    dialogs().showerror(QStringLiteral("User-supplied matrix must have at least as many columns as rows"));
    return false;
  }
  const bool quiet = quietitem(item);
  Tmixedsetting mixed{arr.datatypes, false, {}, owner};
  std::int32_t err = 0;
  TarrayDD built;
  if (item == Tdistanceitem::tamura)
    builddistance(item, arr.arr, built, M, N, err, quiet, &mixed);
  else
    buildsimilarity(item, arr.arr, built, M, N, err, quiet, &mixed);
  if (err != 0 || built.length() != M + 1 || built.cols() != M + 1) {
    if (quiet)
      dialogs().showerror(QStringLiteral("Similarity index ") + distancetext(item) +
                          QStringLiteral(" cannot be computed for these data"));
    return false;
  }
  rescalesimilarity(built, M);
  carr = std::move(built);
  return true;
}

}  // namespace vemra
