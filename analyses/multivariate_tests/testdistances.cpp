/*
 * Builds the distance matrices for the tests and turns a failed build's error number into words,
 * which become the refusal for a whole selection but join the warnings for a subset of rows.
 */
#include "testdistances.h"

#include <numerics/distfailures.h>

namespace vemra {

Ttestdistances buildtestdistances(Tdistanceitem item, const Tmyarray& selection, const Tmixedchoice& mixed) {
  Ttestdistances built;
  std::int32_t err = 0;
  if (!buildchosen(item, Tdistanceform::distance, selection, built.d, err, mixed, &built.warnings))
    built.refusal = distfailuretext(err, QStringLiteral("Error in distance computation"));
  return built;
}

bool buildpairdistances(Tdistanceitem item, const Tmyarray& selection, const std::vector<std::int32_t>& rows,
                        const Tmixedchoice& mixed, TarrayDD& d, QStringList& warnings) {
  std::int32_t err = 0;
  if (buildchosenrows(item, Tdistanceform::distance, selection, rows, d, err, mixed, &warnings)) return true;
  // No fallback text is given here, so a failure without words of its own shows only in the false
  // returned.
  const QString words = distfailuretext(err);
  if (!words.isEmpty()) warnings << words;
  return false;
}

}  // namespace vemra
