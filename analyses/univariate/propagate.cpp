#include "propagate.h"

#include <cmath>
#include <limits>

#include <numerics/numbertext.h>

namespace vemra {

namespace {

QString propagatenumber(double x, QChar decimalseparator) {
  if (!std::isfinite(x)) return QStringLiteral("N/A");
  return generalfloattext(x, 5, 2, decimalseparator);
}

// The rows the function uses: all for sum and product, else 1 or 2.
std::int32_t propagaterows(Tpropagatefunction f, std::int32_t n) {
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
  for (std::int32_t i = 1; i <= n; ++i)
    if (arr.arr[i][1] == missingvalue || arr.arr[i][2] == missingvalue) return {nan, nan, nan};
  const auto x = [&arr](std::int32_t i) { return arr.arr[i][1]; };
  const auto s = [&arr](std::int32_t i) { return arr.arr[i][2]; };
  Tpropagated r;
  switch (f) {
    case propagatesum:
      for (std::int32_t i = 1; i <= n; ++i) {
        r.value += x(i);
        r.variance += s(i) * s(i);
      }
      break;
    case propagateproduct: {
      r.value = 1;
      double relative = 0;
      for (std::int32_t i = 1; i <= n; ++i) {
        if (x(i) == 0) return {nan, nan, nan};
        r.value *= x(i);
        relative += (s(i) / x(i)) * (s(i) / x(i));
      }
      r.variance = r.value * r.value * relative;
      break;
    }
    case propagateratio:
      if (x(1) == 0 || x(2) == 0) return {nan, nan, nan};
      r.value = x(1) / x(2);
      r.variance = r.value * r.value * ((s(1) / x(1)) * (s(1) / x(1)) + (s(2) / x(2)) * (s(2) / x(2)));
      break;
    case propagatepower: {
      if (x(1) == 0) return {nan, nan, nan};
      r.value = std::pow(x(1), a);
      const double t = r.value * a * s(1) / x(1);
      r.variance = t * t;
      break;
    }
    case propagatepower2: {
      if (x(1) <= 0) return {nan, nan, nan};
      r.value = std::pow(x(1), x(2));
      const double u = x(2) / x(1) * s(1), w = std::log(x(1)) * s(2);
      r.variance = r.value * r.value * (u * u + w * w);
      break;
    }
  }
  r.stdev = std::sqrt(r.variance);
  if (!std::isfinite(r.value) || !std::isfinite(r.variance)) return {nan, nan, nan};
  return r;
}

QString propagatetext(const Tpropagated& r, QChar decimalseparator) {
  const QString value = std::isfinite(r.value) ? floattostr(r.value) : QStringLiteral("N/A");
  return QStringLiteral("<b>Value:</b><ind x=\"150\">") + value + QStringLiteral("<br><b>Variance:</b><ind x=\"150\">") +
         propagatenumber(r.variance, decimalseparator) + QStringLiteral("<br><b>Stdev:</b><ind x=\"150\">") +
         propagatenumber(r.stdev, decimalseparator) + QStringLiteral("<br><br>Covariance disregarded<br>");
}

}  // namespace vemra
