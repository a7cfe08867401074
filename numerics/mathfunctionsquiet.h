#pragma once
// Library-internal: the incomplete beta function without the convergence
// message, for root searches that evaluate it many times.

namespace vemra::detail {

double incbetaquiet(double a, double b, double x);

}  // namespace vemra::detail
