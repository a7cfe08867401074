#include "compositional.h"

#include <cmath>

#include "numerics/roundingzero.h"

namespace vemra {

QString compositionrefusal(const TarrayDD& x, bool& haszero) {
  haszero = false;
  for (std::ptrdiff_t i = 1; i < x.length(); ++i)
    for (std::ptrdiff_t j = 1; j < x.cols(); ++j) {
      const double v = x[i][j];
      if (v < 0) return QStringLiteral("Negative values not allowed for compositional data");
      if (v == missingvalue) return QStringLiteral("Missing values not supported");
      if (v == 0) haszero = true;
    }
  return {};
}

namespace {
// Replaces the zeros of row y[1..D]; false when a part would not stay
// positive. A row of zeros only becomes the threshold throughout.
bool replacerowzeros(Trowref<double> y, std::ptrdiff_t D, double zeroval) {
  double s = 0;
  int c = 0;
  for (std::ptrdiff_t j = 1; j <= D; ++j) {
    s += y[j];
    if (y[j] == 0) ++c;
  }
  if (c == 0) return true;
  const bool allzero = c == D;
  // The zeros use up the sum also where they do within its rounding (0.3
  // against 0.1 + 0.2): the parts left would be rounding.
  if (!allzero && differencewithoutresidue(s, c * zeroval) <= 0) return false;
  for (std::ptrdiff_t j = 1; j <= D; ++j) y[j] = y[j] == 0 ? zeroval : (1 - c * zeroval / s) * y[j];
  return true;
}

// Whether the parts of row y[1..D] are equal within rounding: every
// log-ratio of such a row is 0, which the mean of their logarithms would
// miss by its rounding.
bool constantrow(Trowref<double> y, std::ptrdiff_t D) {
  Troundingspread spread;
  for (std::ptrdiff_t j = 1; j <= D; ++j) spread.add(y[j]);
  return spread.none();
}

void clrrow(Trowref<double> y, std::ptrdiff_t D) {
  double meanlog = 0;
  for (std::ptrdiff_t j = 1; j <= D; ++j) {
    y[j] = std::log(y[j]);
    meanlog += y[j];
  }
  meanlog /= static_cast<double>(D);
  for (std::ptrdiff_t j = 1; j <= D; ++j) y[j] -= meanlog;
}

void ilrrow(Trowref<double> y, std::ptrdiff_t D) {
  clrrow(y, D);
  double before = 0;  // z_1 + ... + z_k
  double next = y[1];
  for (std::ptrdiff_t k = 1; k < D; ++k) {
    before += next;
    next = y[k + 1];
    const double kk = static_cast<double>(k);
    y[k] = (kk * next - before) / std::sqrt(kk + kk * kk);
  }
  y[D] = 0;
}

void alrrow(Trowref<double> y, std::ptrdiff_t D) {
  const double reference = y[D];
  for (std::ptrdiff_t j = 1; j <= D; ++j) y[j] = std::log(y[j] / reference);
}
}  // namespace

Tcompositional compositional(const TarrayDD& x, Tlogratio transform, double zeroval, bool replacezeros) {
  Tcompositional result;
  result.values = x;
  const std::ptrdiff_t D = x.cols() - 1;
  for (std::ptrdiff_t i = 1; i < x.length(); ++i) {
    Trowref<double> y = result.values[i];
    if (replacezeros && !replacerowzeros(y, D, zeroval)) {
      result.badrow = static_cast<int>(i);
      return result;
    }
    if (constantrow(y, D)) {
      for (std::ptrdiff_t j = 1; j <= D; ++j) y[j] = 0.0;
      continue;
    }
    switch (transform) {
      case Tlogratio::alr: alrrow(y, D); break;
      case Tlogratio::clr: clrrow(y, D); break;
      case Tlogratio::ilr: ilrrow(y, D); break;
    }
  }
  return result;
}

}  // namespace vemra
