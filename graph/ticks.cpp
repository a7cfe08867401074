#include "ticks.h"

#include <QString>

#include "docformat.h"

namespace vemra {

namespace {

// The first nice step at or above the mantissa l (1 <= l < 10).
double nicestep(double l) {
  static const double steps[] = {1, 1.5, 2, 2.5, 5, 7.5, 10};
  for (double s : steps)
    if (s >= l - 0.0001) return s;
  return 10;
}

// Label hints from the ticks that lie within [low, high]: each written in the
// general format with 5 significant digits; decimals is the longest run of
// digits after the separator, and the exponent form holds from the first
// text with an exponent unless a later text has none. The tick 0, which reads
// alike in both forms, decides nothing about the form: else the 0 of a
// symmetric range of 1e-30 would write every label as 0.
void labelhints(Tniceticks& t, double low, double high) {
  bool seenexponent = false;
  forticks(t, low, high, [&](double v) {
    if (v == 0) return;
    const QString text = floattext(v, 5, 2);
    const qsizetype e = text.indexOf(u'E');
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
      const int digits = int((e >= 0 ? e : text.size()) - point - 1);
      if (digits > t.decimals) t.decimals = digits;
    }
    if (e >= 0 && !seenexponent) {
      seenexponent = true;
      t.exponentform = true;
    } else if (e < 0 && seenexponent) {
      t.exponentform = false;
    }
  });
  t.largerange = !t.exponentform && t.last - t.first >= 1000;
}

}  // namespace

Tniceticks niceticks(double low, double high, int count) {
  Tniceticks t;
  // A reversed range gives no ticks; so does a range that is not finite,
  // which no step could span.
  if (low > high || !std::isfinite(low) || !std::isfinite(high)) {
    t.first = t.last = low;
    return t;
  }
  if (count <= 1) {
    t.first = t.last = low;
    t.step = 1;
    return t;
  }
  t.plain = 0;
  const double givenlow = low, givenhigh = high;
  const double e = high == 0 ? 1 : std::fabs(high);
  if ((high - low) / e <= 5e-6) {
    if (high < 0)
      high = 0;
    else if (high == 0)
      high = 1;
    else
      low = 0;
  }

  // A width beyond the largest double, or a step below the smallest, gives
  // no ticks either: no step could run over the range.
  const double r = (high - low) / (count - 1);
  if (!std::isfinite(r) || !(r > 0)) {
    t.plain = 1;
    t.first = t.last = givenlow;
    return t;
  }
  t.count = count;
  double l = r;
  while (l >= 10) l /= 10;
  while (l < 1) l *= 10;
  t.step = r * nicestep(l) / l;

  const double span = t.step * (count - 1);
  const double q = ((low + high - span) / t.step + 1) / 2;
  t.first = t.step * (std::trunc(q - 0.0001) - (q < 0 ? 1 : 0));
  if (low >= 0 && high <= span) t.first = 0;
  t.last = t.first + span;
  if (high <= 0 && span >= -low) {
    t.last = 0;
    t.first = -span;
  }
  labelhints(t, givenlow, givenhigh);
  return t;
}

int labelstride(double spacing, double extent) {
  constexpr double gap = 4;
  spacing = std::fabs(spacing);
  if (!(spacing > 0) || !std::isfinite(extent)) return 1;
  static const int mantissas[] = {1, 2, 5};
  for (int power = 1; power <= 100000000; power *= 10)
    for (int m : mantissas)
      if (m * power * spacing >= extent + gap) return m * power;
  return 1000000000;
}

}  // namespace vemra
