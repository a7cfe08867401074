#include "testdistances.h"

#include <numerics/distfailures.h>

namespace vemra {

bool buildtestdistances(Tdistanceitem item, const Tmyarray& selection, const Tmixedchoice& mixed, TarrayDD& d,
                        QStringList& warnings, QString& refusal) {
  std::int32_t err = 0;
  if (buildchosen(item, Tdistanceform::distance, selection, d, err, mixed, &warnings)) return true;
  refusal = distfailuretext(err, QStringLiteral("Error in distance computation"));
  return false;
}

bool buildpairdistances(Tdistanceitem item, const Tmyarray& selection, const std::vector<std::int32_t>& rows,
                        const Tmixedchoice& mixed, TarrayDD& d, QStringList& warnings) {
  std::int32_t err = 0;
  if (buildchosenrows(item, Tdistanceform::distance, selection, rows, d, err, mixed, &warnings)) return true;
  const QString words = distfailuretext(err);
  if (!words.isEmpty()) warnings << words;
  return false;
}

}  // namespace vemra
