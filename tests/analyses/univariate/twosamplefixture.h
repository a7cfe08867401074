#pragma once
// The samples of the two-sample tests' tests.

#include <algorithm>
#include <initializer_list>

#include <analyses/univariate/twosampletests.h>

namespace vemra::test {

inline TarrayD valuesof(std::initializer_list<double> v) {
  TarrayD a(static_cast<std::ptrdiff_t>(v.size()) + 1);
  std::copy(v.begin(), v.end(), a.begin() + 1);
  return a;
}

// The samples as the window takes them.
inline Ttwosamples twosamples(std::initializer_list<double> x, std::initializer_list<double> y) {
  return twosamplesof(QStringLiteral("x"), QStringLiteral("y"), valuesof(x), valuesof(y));
}

// Seven and six values with a tie inside x and one across the samples.
inline Ttwosamples twosamplefixture() {
  return twosamples({4.2, 5.1, 3.8, 6.0, 5.1, 4.7, 7.3}, {2.9, 3.5, 4.7, 3.2, 5.0, 3.9});
}

// The number boxes at 199 replicates each.
inline Ttwosampleoptions fewreplicates() {
  Ttwosampleoptions o;
  o.tbootN = o.tpermN = o.fpermN = o.mwpermN = o.kspermN = o.cvbootN = 199;
  return o;
}

}  // namespace vemra::test
