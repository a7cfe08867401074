#include "scalednumbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace vemra::test {

namespace {

// A number that stands alone (not part of a word such as "PC1" or "x2", nor
// of a longer number), or a coefficient before the x of an equation
// ("0.368x"); or the bound an overflowed value is shown by ("> 1E308").
const QRegularExpression& printednumberpattern() {
  static const QRegularExpression pattern(QStringLiteral(
      "(?<![\\w.])(?:(?<bound>[<>] -?1E\\+?0*308)|-?\\d+(?<decimals>\\.\\d+)?(?:[Ee](?<exponent>[-+]?\\d+))?)"
      "(?=x|(?![\\w.]))"));
  return pattern;
}

Tprintednumber printednumber(const QRegularExpressionMatch& match) {
  const double infinity = std::numeric_limits<double>::infinity();
  if (match.hasCaptured(u"bound")) return {match.captured(u"bound").startsWith(u'<') ? -infinity : infinity, infinity};
  const double value = match.captured().toDouble();
  const qsizetype decimals = std::max<qsizetype>(match.capturedLength(u"decimals") - 1, 0);
  const bool exactzero = value == 0 && decimals == 0 && !match.hasCaptured(u"exponent");
  return {value, exactzero ? 0 : std::pow(10.0, match.captured(u"exponent").toInt() - double(decimals))};
}

// x times factor^power, multiplied or divided one factor at a time, so that
// a power of the factor too large for a double on its own does no harm where
// the product is one.
double timespower(double x, double factor, int power) {
  for (int i = 0; i < power; ++i) x *= factor;
  for (int i = 0; i > power; --i) x /= factor;
  return x;
}

// Whether x times factor^power is no normal double (0 is).
bool beyondnormal(double x, double factor, int power) {
  if (x == 0) return false;
  const double size = std::log2(std::fabs(x)) + power * std::log2(factor);
  return size < DBL_MIN_EXP - 1 || size >= DBL_MAX_EXP;
}

}  // namespace

Tcellnumbers cellnumbers(const QString& text) {
  Tcellnumbers read;
  qsizetype after = 0;  // the end of the number before
  for (auto it = printednumberpattern().globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    read.frame += QStringView(text).mid(after, match.capturedStart() - after);
    read.frame += u'#';
    after = match.capturedEnd();
    read.numbers.push_back(printednumber(match));
  }
  read.frame += QStringView(text).mid(after);
  return read;
}

Tscaledmatch scaledmatch(const Tprintednumber& own, const Tprintednumber& scaled, double factor, int power) {
  if (beyondnormal(own.value, factor, power)) return Tscaledmatch::beyond;
  if (own.value == 0 && scaled.value == 0) return Tscaledmatch::same;
  // An exact zero against any other number.
  if (own.lastdigit == 0 || scaled.lastdigit == 0) return Tscaledmatch::different;
  // The scaled text in the sheet's own unit.
  const double value = timespower(scaled.value, factor, -power);
  const double lastdigit = timespower(scaled.lastdigit, factor, -power);
  // Each text is its value rounded to half a unit in its last digit. A
  // scaled text may be one digit coarser than the other (the general format
  // drops trailing zeros: 230.9 times 2^-40 is 2.1E-10), no more: a fixed
  // number of decimals that leaves a number fewer digits in the other unit
  // has lost them ("0.01" or "0.00" for 12.35 times 2^-10). The slack is the
  // rounding of the computation, which a number printed with all its digits
  // shows from the tenth on.
  const double tolerance =
      0.5 * (own.lastdigit + std::min(lastdigit, 10 * own.lastdigit)) + 1e-9 * std::fabs(own.value);
  return std::fabs(value - own.value) <= tolerance ? Tscaledmatch::same : Tscaledmatch::different;
}

Tscaledmatch scaledaxismatch(const Taxisrange& own, const Taxisrange& scaled, double factor, int power) {
  const double shift = power * std::log10(factor);
  if (!own.logarithmic && (beyondnormal(own.start, factor, power) || beyondnormal(own.end, factor, power)))
    return Tscaledmatch::beyond;
  // The scaled range in the sheet's own unit.
  const auto inownunit = [&](double x) { return own.logarithmic ? x - shift : timespower(x, factor, -power); };
  const double a = std::min(own.start, own.end), b = std::max(own.start, own.end);
  const double c = std::min(inownunit(scaled.start), inownunit(scaled.end));
  const double d = std::max(inownunit(scaled.start), inownunit(scaled.end));
  const double wider = std::max(b - a, d - c);
  const double shared = std::min(b, d) - std::max(a, c);
  return shared >= (0.5 - 1e-9) * wider ? Tscaledmatch::same : Tscaledmatch::different;
}

}  // namespace vemra::test
