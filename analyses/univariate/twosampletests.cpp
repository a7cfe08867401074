/*
 * Prepares the sample pair that the tests read: it pools both samples, joins near-equal values,
 * and splits them again.
 */
#include "twosampletests.h"

#include <numerics/roundingties.h>

namespace vemra {

Ttwosamples twosamplesof(const QString& name1, const QString& name2, TarrayD values1, TarrayD values2) {
  const auto n1 = static_cast<std::int32_t>(values1.length() - 1), n2 = static_cast<std::int32_t>(values2.length() - 1);
  TarrayD pooled(n1 + n2 + 1);
  for (std::int32_t i = 1; i <= n1; ++i) pooled[i] = values1[i];
  // With n1 = 3, values2[1] goes to pooled[4]; the copy back below relies on the same offset.
  for (std::int32_t i = 1; i <= n2; ++i) pooled[n1 + i] = values2[i];
  joinroundingtiesinplace(pooled, n1 + n2);
  for (std::int32_t i = 1; i <= n1; ++i) values1[i] = pooled[i];
  for (std::int32_t i = 1; i <= n2; ++i) values2[i] = pooled[n1 + i];
  return {name1, name2, n1, n2, std::move(values1), std::move(values2)};
}

}  // namespace vemra
