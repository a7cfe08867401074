/*
 * Carries standard deviations through a function to first order. The caller first asks
 * propagaterefusal whether the row count fits; propagate then takes the rows the function uses,
 * and each case sets the value, a scaling unit and the scaled variance, which the common end turns
 * back into variance and standard deviation. Failure is signalled by not-a-number in all three
 * results.
 */
#include "propagate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/series.h>

namespace vemra {

namespace {

// The rows the function uses: all for sum and product, else 1 or 2.
std::int32_t propagaterows(Tpropagatefunction f, std::int32_t n) {
  // The fixed counts below do not look at n, so the rows must have been checked with
  // propagaterefusal before.
  if (f == propagatesum || f == propagateproduct) return n;
  return f == propagatepower ? 1 : 2;
}

}  // namespace

QString propagaterefusal(Tpropagatefunction f, std::int32_t n) {
  switch (f) {
    case propagatesum:
      if (n < 2) return QStringLiteral("At least two rows required for sum");
      break;
    case propagateproduct:
      if (n < 2) return QStringLiteral("At least two rows required for product");
      break;
    case propagateratio:
      if (n != 2) return QStringLiteral("Exactly two rows required for ratio");
      break;
    case propagatepower:
      // The exponent is the constant a and takes no row.
      if (n != 1) return QStringLiteral("Exactly one row required for power with constant");
      break;
    case propagatepower2:
      if (n != 2) return QStringLiteral("Exactly two rows required for power");
      break;
  }
  return {};
}

Tpropagated propagate(const Tmyarray& arr, Tpropagatefunction f, double a) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const std::int32_t n = propagaterows(f, arr.numrows);
  // Only the rows used are checked; a missing cell further down does no harm.
  for (std::int32_t i = 1; i <= n; ++i)
    if (arr.arr[i][1] == missingvalue || arr.arr[i][2] == missingvalue) return {nan, nan, nan};
  const auto x = [&arr](std::int32_t i) { return arr.arr[i][1]; };
  const auto s = [&arr](std::int32_t i) { return arr.arr[i][2]; };
  // The variance is formed as (scaled)^2 / unit^2, unit the power of two that
  // brings the magnitude it grows from into [0.5, 1) (exact): the standard
  // deviation sqrt(scaled^2) / unit holds where the variance itself leaves
  // the range of numbers (a value near 1E300, standard deviations near
  // 1E-200).
  Tpropagated r;
  double unit = 1.0, scaled = 0.0;  // the variance times unit^2
  switch (f) {
    case propagatesum: {
      double largest = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(s(i)));
      // For standard deviations 3 and 4 the unit is 1/8: scaled becomes 0.140625 + 0.25 =
      // 0.390625, which gives variance 25 and standard deviation 0.625 * 8 = 5.
      unit = unitscalefor(largest);
      for (std::int32_t i = 1; i <= n; ++i) {
        r.value += x(i);
        scaled += (s(i) * unit) * (s(i) * unit);
      }
      break;
    }
    case propagateproduct: {
      r.value = 1;
      // Sum of the squared relative errors. 10 with 1 and 20 with 2 give 0.02, so the product 200
      // has variance 40000 * 0.02 = 800.
      double relative = 0;
      for (std::int32_t i = 1; i <= n; ++i) {
        if (x(i) == 0) return {nan, nan, nan};
        r.value *= x(i);
        relative += (s(i) / x(i)) * (s(i) / x(i));
      }
      unit = unitscalefor(std::fabs(r.value));
      scaled = (r.value * unit) * (r.value * unit) * relative;
      break;
    }
    case propagateratio: {
      // A zero numerator is refused as well, because its relative error would divide by zero.
      if (x(1) == 0 || x(2) == 0) return {nan, nan, nan};
      r.value = x(1) / x(2);
      unit = unitscalefor(std::fabs(r.value));
      scaled = (r.value * unit) * (r.value * unit) * ((s(1) / x(1)) * (s(1) / x(1)) + (s(2) / x(2)) * (s(2) / x(2)));
      break;
    }
    case propagatepower: {
      if (x(1) == 0) return {nan, nan, nan};
      r.value = std::pow(x(1), a);
      // The standard deviation with its sign, which squaring removes: 2 with 0.1 to the power 3
      // gives 8 * 3 * 0.1 / 2 = 1.2.
      const double t = r.value * a * s(1) / x(1);
      unit = unitscalefor(std::fabs(t));
      scaled = (t * unit) * (t * unit);
      break;
    }
    case propagatepower2: {
      // The logarithm below needs a positive base, so a negative one is refused even for a whole
      // exponent.
      if (x(1) <= 0) return {nan, nan, nan};
      r.value = std::pow(x(1), x(2));
      // u is the relative error from the base, w the one from the exponent.
      const double u = x(2) / x(1) * s(1), w = std::log(x(1)) * s(2);
      unit = unitscalefor(std::fabs(r.value));
      scaled = (r.value * unit) * (r.value * unit) * (u * u + w * w);
      break;
    }
  }
  // Divided twice because unit * unit would underflow to zero for a unit near 1E-200.
  r.variance = scaled / unit / unit;
  r.stdev = std::sqrt(scaled) / unit;
  if (!std::isfinite(r.value) || !std::isfinite(r.stdev)) return {nan, nan, nan};
  return r;
}

}  // namespace vemra
