#include "numbertext.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include <charconv>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace vemra {

namespace {
bool isblank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

bool specialword(const QString& w, double& value) {
  const QString u = w.toUpper();
  if (u == QLatin1String("NAN")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (u == QLatin1String("INF") || u == QLatin1String("+INF")) {
    value = std::numeric_limits<double>::infinity();
    return true;
  }
  if (u == QLatin1String("-INF")) {
    value = -std::numeric_limits<double>::infinity();
    return true;
  }
  return false;
}
}  // namespace

namespace {
bool isdigitchar(char16_t c) { return c >= u'0' && c <= u'9'; }

// The number of the grammar without blanks and words: the n characters from
// p (char or char16_t) with the decimal separator sep.
template <class Tchar>
bool parsenumber(const Tchar* p, qsizetype n, char16_t sep, double& value) {
  std::string ascii;  // the same number with a period, for from_chars
  ascii.reserve(static_cast<std::size_t>(n));
  qsizetype i = 0;
  if (p[i] == '+' || p[i] == '-') {
    if (p[i] == '-') ascii.push_back('-');
    ++i;
  }
  int digits = 0;
  bool separator = false;
  for (; i < n; ++i) {
    const char16_t c = static_cast<char16_t>(static_cast<std::make_unsigned_t<Tchar>>(p[i]));
    if (isdigitchar(c)) {
      ascii.push_back(static_cast<char>(c));
      ++digits;
    } else if (c == sep && !separator) {
      ascii.push_back('.');
      separator = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < n) {
    if (p[i] != 'E' && p[i] != 'e') return false;
    ascii.push_back('e');
    ++i;
    if (i < n && (p[i] == '+' || p[i] == '-')) {
      ascii.push_back(static_cast<char>(p[i]));
      ++i;
    }
    int expdigits = 0;
    for (; i < n && isdigitchar(static_cast<char16_t>(p[i])); ++i, ++expdigits)
      ascii.push_back(static_cast<char>(p[i]));
    if (expdigits == 0 || i < n) return false;
  }
  double v = 0.0;
  const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity and underflow zero, as a conversion of the
    // same text in floating point would.
    const bool negative = ascii[0] == '-';
    const auto epos = ascii.find('e');
    const bool bigexponent = epos != std::string::npos && ascii[epos + 1] != '-';
    v = bigexponent ? (negative ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity())
                    : (negative ? -0.0 : 0.0);
  } else if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) {
    return false;
  }
  value = v;
  return true;
}
}  // namespace

bool texttofloat(const QString& text, QChar decimalseparator, double& value) {
  if (text.size() > maxnumbertextlength) return false;
  qsizetype b = 0, e = text.size();
  while (b < e && isblank(text[b])) ++b;
  while (e > b && isblank(text[e - 1])) --e;
  if (b == e) return false;
  if (specialword(text.mid(b, e - b), value)) return true;
  return parsenumber(reinterpret_cast<const char16_t*>(text.utf16()) + b, e - b, decimalseparator.unicode(), value);
}

bool texttofloat(std::string_view text, char decimalseparator, double& value) {
  if (text.size() > static_cast<std::size_t>(maxnumbertextlength)) return false;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return false;
  if (text.size() <= 4 && specialword(QLatin1String(text.data(), static_cast<qsizetype>(text.size())), value))
    return true;
  return parsenumber(text.data(), static_cast<qsizetype>(text.size()), static_cast<unsigned char>(decimalseparator),
                     value);
}

bool texttofinite(const QString& text, QChar decimalseparator, double& value) {
  double v = 0;
  if (!texttofloat(text, decimalseparator, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

QChar localedecimalseparator() {
  const QString p = QLocale().decimalPoint();
  return p.isEmpty() ? QLatin1Char('.') : p[0];
}

bool editnumber(const QString& text, double& value) {
  return texttofinite(text, QLatin1Char('.'), value) || texttofinite(text, QLatin1Char(','), value);
}

bool editinteger(const QString& text, std::int32_t& value) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok, 10);
  if (ok) value = v;
  return ok;
}

namespace {
// The significant digits of |x| (x finite, not zero) rounded half up to
// `precision` digits, without trailing zeros, and E, the exponent of
// 0.d1d2... x 10^E. The rounding starts from 61 correctly rounded digits; it
// agrees with rounding the exact binary value unless that value continued
// with a run of over forty nines.
std::string significantdigits(double x, int precision, int& E) {
  char buf[96];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 60);
  const std::string s(buf, res.ptr);  // d.ddd...de[+-]xx
  const std::size_t epos = s.find('e');
  std::string digits = s.substr(0, 1) + s.substr(2, epos - 2);
  E = std::stoi(s.substr(epos + 1)) + 1;
  if (static_cast<int>(digits.size()) > precision) {
    const bool roundup = digits[static_cast<std::size_t>(precision)] >= '5';
    digits.resize(static_cast<std::size_t>(precision));
    for (std::size_t i = digits.size(); roundup && i-- > 0;) {
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) {  // 99..9 carried over into a new leading digit
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++E;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}
}  // namespace

namespace {
// The general format's layout of the significant digits d of a number (sign
// given apart) with exponent E of 0.d1d2... x 10^E.
QString generallayout(bool negative, const QString& d, int E, int precision, int digits, QChar decimalseparator) {
  QString out = negative ? QStringLiteral("-") : QString();
  if (E > precision || E < -3) {
    out += d[0];
    if (d.size() > 1) out += decimalseparator + d.mid(1);
    out += QLatin1Char('E');
    if (E - 1 < 0) out += QLatin1Char('-');
    const QString exponent = QString::number(std::abs(E - 1));
    out += digits <= 4 ? exponent.rightJustified(digits, QLatin1Char('0')) : exponent;
  } else if (E <= 0) {
    out += QLatin1Char('0') + QString(decimalseparator) + QString(-E, QLatin1Char('0')) + d;
  } else {
    out += d.left(E).leftJustified(E, QLatin1Char('0'));
    if (d.size() > E) out += decimalseparator + d.mid(E);
  }
  return out;
}

// The fewest significant digits of |x| (x finite, not zero) that read back
// as x, and E as above.
std::string shortestdigits(double x, int& E) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  const std::string s(buf, res.ptr);  // d[.ddd]e[+-]xx
  const std::size_t epos = s.find('e');
  E = std::stoi(s.substr(epos + 1)) + 1;
  return epos == 1 ? s.substr(0, 1) : s.substr(0, 1) + s.substr(2, epos - 2);
}
}  // namespace

namespace {
// The words of the number grammar for the values that are not finite.
QString numberword(double x) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}
}  // namespace

QString generalfloattext(double x, int precision, int digits, QChar decimalseparator) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) {
    const QString bound = generallayout(false, QStringLiteral("1"), 309, std::clamp(precision, 2, 17), digits,
                                        decimalseparator);
    return x < 0 ? QStringLiteral("< -") + bound : QStringLiteral("> ") + bound;
  }
  if (x == 0) return QStringLiteral("0");
  precision = std::clamp(precision, 2, 17);
  int E = 0;
  const QString d = QString::fromLatin1(significantdigits(x, precision, E));
  return generallayout(x < 0, d, E, precision, digits, decimalseparator);
}

QString exactfloattext(double x, int digits, QChar decimalseparator) {
  if (x == 0 && std::signbit(x)) return QStringLiteral("-0");
  if (!std::isfinite(x)) return numberword(x);
  if (x == 0) return generalfloattext(x, cellprecision, digits, decimalseparator);
  int E = 0;
  const QString d = QString::fromLatin1(shortestdigits(x, E));
  const int precision = std::max(cellprecision, static_cast<int>(d.size()));
  return generallayout(x < 0, d, E, precision, digits, decimalseparator);
}

QString fixedfloattext(double x, int precision, int decimals, QChar decimalseparator) {
  precision = std::clamp(precision, 2, 17);
  decimals = std::max(decimals, 0);
  int E = 0;
  std::string exact;  // the leading digits of |x|, before any rounding
  if (std::isfinite(x) && x != 0) exact = significantdigits(x, 60, E);
  if (!std::isfinite(x)) return numberword(x);
  if (E > precision) return generalfloattext(x, precision, 0, decimalseparator);
  // The digits kept, as 0.d1d2... x 10^e; none when x rounds to zero.
  std::string d;
  int e = E;
  const int keep = std::min(precision, E + decimals);
  if (x != 0 && keep >= 1) {
    d = significantdigits(x, keep, e);
  } else if (x != 0 && keep == 0 && exact[0] >= '5') {
    d = "1";  // half a unit of the last decimal or more rounds up to one unit
    e = E + 1;
  }
  const QString digits = QString::fromLatin1(d);
  QString whole = e > 0 ? digits.left(e).leftJustified(e, QLatin1Char('0')) : QStringLiteral("0");
  QString fraction = e >= 0 ? digits.mid(e) : QString(-e, QLatin1Char('0')) + digits;
  fraction = fraction.leftJustified(decimals, QLatin1Char('0'), true);
  QString out = x < 0 && !d.empty() ? QStringLiteral("-") : QString();
  out += whole;
  if (decimals > 0) out += decimalseparator + fraction;
  return out;
}

QString floattostr(double x) { return cellfloattext(x, cellprecision, 0, localedecimalseparator()); }

QString cellfloattext(double x, int precision, int digits, QChar decimalseparator) {
  return std::isfinite(x) ? generalfloattext(x, precision, digits, decimalseparator) : numberword(x);
}

QString definedfloattext(double x, int precision, int digits, QChar decimalseparator) {
  return std::isfinite(x) ? generalfloattext(x, precision, digits, decimalseparator) : QStringLiteral("N/A");
}

}  // namespace vemra
