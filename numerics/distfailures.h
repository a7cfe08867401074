#pragma once
// Why a distance or similarity build failed, and the words for it. The
// builders (distances.h, mixeddist.h) show nothing: a failed build leaves the
// failure's code in its err, and a caller that refuses its computation on it
// puts distfailuretext(err) in its result's refusal for the window to show.

#include <QString>

#include <cstdint>

#include "numfailures.h"

namespace vemra {

enum class Tdistfailure : std::int32_t {
  none = 0,
  nocommon,             // a pair of rows without a column known in both
  jukescantor,          // p >= 0.75
  unknowncodes,         // a sequence cell that is not 1, 2, 3 or 4
  missingnucleotides,   // a nucleotide absent from both rows
  tajimanei,            // p / b >= 1
  nocg,                 // no G or C (Tamura)
  gausssingular,        // the covariance matrix (Mahalanobis) is singular
  gaussillconditioned,  // or ill conditioned
  notconverged,         // a geodesic that did not converge (no words)
  toomanyunknowns,      // every group of a mixed distance failed
  usermatrix,           // a user-supplied matrix with fewer columns than rows
};

inline std::int32_t distfailurecode(Tdistfailure failure) { return static_cast<std::int32_t>(failure); }

// The words of the failure whose code err holds; empty for 0 and for a
// failure that has none.
inline QString distfailuretext(std::int32_t err) {
  switch (static_cast<Tdistfailure>(err)) {
    case Tdistfailure::nocommon:
      return QStringLiteral("Matrix contains pairs of rows with no common known values");
    case Tdistfailure::jukescantor:
      return QStringLiteral("Undefined Jukes-Cantor distance (p>0.75)");
    case Tdistfailure::unknowncodes:
      return QStringLiteral("Matrix contains unknown sequence codes");
    case Tdistfailure::missingnucleotides:
      return QStringLiteral("Matrix contains row with missing nucleotides");
    case Tdistfailure::tajimanei:
      return QStringLiteral("Undefined Tajima-Nei distance (p/b>1)");
    case Tdistfailure::nocg:
      return QStringLiteral("No C or G in data - Tamura can not be computed");
    case Tdistfailure::gausssingular:
      return gaussfailuretext(2);
    case Tdistfailure::gaussillconditioned:
      return gaussfailuretext(1);
    case Tdistfailure::toomanyunknowns:
      return QStringLiteral("Matrix contains too many unknowns");
    case Tdistfailure::usermatrix:
      return QStringLiteral("User-supplied matrix must have at least as many columns as rows");
    case Tdistfailure::notconverged:
    case Tdistfailure::none:
      break;
  }
  return {};
}

// The words of the failure whose code err holds, or, for a failure without
// words of its own, the caller's (`unexplained`).
inline QString distfailuretext(std::int32_t err, const QString& unexplained) {
  const QString words = distfailuretext(err);
  return words.isEmpty() ? unexplained : words;
}

}  // namespace vemra
