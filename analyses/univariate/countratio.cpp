/*
 * Parses three counts and simulates three 95% intervals for (a + c) / (b + c). countratioinput has
 * to accept the counts first, because countratio divides by b + c without checking it. One array
 * serves both simulations: the parametric replicates are sorted and their limits copied out before
 * the bootstrap overwrites them.
 */
#include "countratio.h"

#include <cmath>
#include <limits>

#include <numerics/arrays.h>
#include <numerics/random.h>
#include <numerics/sorting.h>

namespace vemra {
namespace {

constexpr std::int32_t countratioreplicates = 99999;
// In 99999 sorted values, 2499 lie below index 2500 and 2499 above index 97500, so the two tails
// are equal.
constexpr std::int32_t countratiolowindex = 2500;    // trunc(100000 * 0.025)
constexpr std::int32_t countratiohighindex = 97500;  // trunc(100000 * 0.975)
constexpr std::int32_t countratiomaxredraws = 1000;

bool countratiocount(const QString& text, std::int32_t& value) {
  bool ok = false;
  // The value is written even when the text is refused, so callers must test the result before
  // using it.
  value = text.trimmed().toInt(&ok);
  return ok && value >= 0;
}

// Fills values[1..99999] with bootstrap ratios; false when one replicate
// found no b* + c* > 0 within the redraw bound.
bool countratiobootstrap(std::int32_t a, std::int32_t b, std::int64_t n, TarrayD& values) {
  const double pa = static_cast<double>(a) / static_cast<double>(n);
  // The share of b among what is not a: counts 50, 50, 50 give pa = 1/3 and pb = (1/3) / (2/3) =
  // 0.5. Since b + c > 0, the divisor is above 0.
  const double pb = (static_cast<double>(b) / static_cast<double>(n)) / (1 - pa);
  for (std::int32_t i = 1; i <= countratioreplicates; ++i) {
    std::int32_t attempts = 0;
    for (;;) {
      const std::int64_t as = randombinomial(n, pa);
      const std::int64_t bs = randombinomial(n - as, pb);
      const std::int64_t cs = n - as - bs;
      if (bs + cs > 0) {
        values[i] = static_cast<double>(as + cs) / static_cast<double>(bs + cs);
        break;
      }
      // The bound applies to each replicate separately. With a = 99, b = 1, c = 0 about 37% of the
      // draws consist of a alone and must be repeated.
      if (++attempts >= countratiomaxredraws) return false;
    }
  }
  return true;
}

}  // namespace

Tcountratioinput countratioinput(const QString& atext, const QString& btext, const QString& ctext) {
  Tcountratioinput in;
  if (!countratiocount(atext, in.a))
    in.refusal = QStringLiteral("Invalid value for a");
  else if (!countratiocount(btext, in.b))
    in.refusal = QStringLiteral("Invalid value for b");
  else if (!countratiocount(ctext, in.c))
    in.refusal = QStringLiteral("Invalid value for c");
  else if (static_cast<std::int64_t>(in.b) + in.c == 0)
    in.refusal = QStringLiteral("b+c must be > 0");
  return in;
}

Tcountratio countratio(std::int32_t a, std::int32_t b, std::int32_t c) {
  Tcountratio res;
  // Widened before adding, since the sum of three 32-bit counts can exceed 32 bits.
  const std::int64_t n = static_cast<std::int64_t>(a) + b + c;
  const double nd = static_cast<double>(n);
  res.n = n;
  res.r = (static_cast<double>(a) + c) / (static_cast<double>(b) + c);
  TarrayD values(countratioreplicates + 1);

  const double ta = std::asin(std::sqrt(a / nd)), tc = std::asin(std::sqrt(c / nd));
  const double sd = std::sqrt(1 / (4 * nd));
  for (std::int32_t i = 1; i <= countratioreplicates; ++i) {
    const double z1 = randomnormal();
    const double z2 = randomnormal();
    const double sa = std::sin(ta + z1 * sd), sc = std::sin(tc + z2 * sd);
    const double pa = sa * sa, pc = sc * sc;
    // The same ratio in proportions: pa + pc stands for (a + c) / N and 1 - pa for (b + c) / N.
    values[i] = (pa + pc) / (1 - pa);
  }
  heapsort(countratioreplicates, values);
  res.paramlower = values[countratiolowindex];
  res.paramupper = values[countratiohighindex];

  if (countratiobootstrap(a, b, n, values)) {
    heapsort(countratioreplicates, values);
    const double q1 = values[countratiolowindex], q2 = values[countratiohighindex];
    // The percentile limits mirrored around r, which swaps their roles: r = 1 with q1 = 0.75 and
    // q2 = 1.36 gives 0.64 to 1.25.
    res.simplelower = 2 * res.r - q2;
    res.simpleupper = 2 * res.r - q1;
    res.pctlower = q1;
    res.pctupper = q2;
  } else {
    res.simplelower = res.simpleupper = res.pctlower = res.pctupper = std::numeric_limits<double>::quiet_NaN();
  }
  return res;
}

}  // namespace vemra
