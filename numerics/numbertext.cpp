#include "numbertext.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace vemra {

namespace {
bool isblank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isdigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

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

bool texttofloat(const QString& text, QChar decimalseparator, double& value) {
  if (text.size() > maxnumbertextlength) return false;
  qsizetype b = 0, e = text.size();
  while (b < e && isblank(text[b])) ++b;
  while (e > b && isblank(text[e - 1])) --e;
  if (b == e) return false;
  const QString body = text.mid(b, e - b);
  if (specialword(body, value)) return true;

  std::string ascii;  // the same number with a period, for from_chars
  ascii.reserve(static_cast<std::size_t>(body.size()));
  qsizetype i = 0;
  if (body[i] == QLatin1Char('+') || body[i] == QLatin1Char('-')) {
    if (body[i] == QLatin1Char('-')) ascii.push_back('-');
    ++i;
  }
  int digits = 0;
  bool separator = false;
  for (; i < body.size(); ++i) {
    const QChar c = body[i];
    if (isdigit(c)) {
      ascii.push_back(static_cast<char>(c.unicode()));
      ++digits;
    } else if (c == decimalseparator && !separator) {
      ascii.push_back('.');
      separator = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < body.size()) {
    if (body[i] != QLatin1Char('E') && body[i] != QLatin1Char('e')) return false;
    ascii.push_back('e');
    ++i;
    if (i < body.size() && (body[i] == QLatin1Char('+') || body[i] == QLatin1Char('-'))) {
      ascii.push_back(static_cast<char>(body[i].unicode()));
      ++i;
    }
    int expdigits = 0;
    for (; i < body.size() && isdigit(body[i]); ++i, ++expdigits)
      ascii.push_back(static_cast<char>(body[i].unicode()));
    if (expdigits == 0 || i < body.size()) return false;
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

QString formatgeneral(double x, int precision, int digits, QChar decimalseparator) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (x == 0) return QStringLiteral("0");
  precision = std::clamp(precision, 2, 17);
  // Correctly rounded scientific form: [-]d.ddde[+-]nn
  char buffer[48];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                 precision - 1);
  const std::string_view sci(buffer, static_cast<std::size_t>(res.ptr - buffer));
  const std::size_t epos = sci.find('e');
  std::string mantissa;
  for (char c : sci.substr(0, epos))
    if (c >= '0' && c <= '9') mantissa.push_back(c);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  int exponent10 = 0;
  std::from_chars(sci.data() + epos + (sci[epos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                  exponent10);
  const int e = exponent10 + 1;  // x = 0.d1d2... x 10^e

  QString text;
  if (x < 0) text.append(QLatin1Char('-'));
  const auto digitsof = [&](std::size_t from, std::size_t count) {
    return QString::fromLatin1(mantissa.data() + from, static_cast<qsizetype>(count));
  };
  if (e > precision || e < -3) {
    text.append(QLatin1Char(mantissa[0]));
    if (mantissa.size() > 1) text.append(decimalseparator).append(digitsof(1, mantissa.size() - 1));
    text.append(QLatin1Char('E'));
    if (e - 1 < 0) text.append(QLatin1Char('-'));
    const QString n = QString::number(std::abs(e - 1));
    text.append(digits <= 4 ? n.rightJustified(digits, QLatin1Char('0')) : n);
  } else if (e <= 0) {
    text.append(QLatin1Char('0')).append(decimalseparator);
    text.append(QString(-e, QLatin1Char('0'))).append(digitsof(0, mantissa.size()));
  } else {
    const auto whole = static_cast<std::size_t>(e);
    if (mantissa.size() <= whole) {
      text.append(digitsof(0, mantissa.size())).append(QString(static_cast<qsizetype>(whole - mantissa.size()), QLatin1Char('0')));
    } else {
      text.append(digitsof(0, whole)).append(decimalseparator).append(digitsof(whole, mantissa.size() - whole));
    }
  }
  return text;
}

QChar localedecimalseparator() {
  const QString p = QLocale().decimalPoint();
  return p.isEmpty() ? QLatin1Char('.') : p[0];
}

}  // namespace vemra
