/*
 * Renders numbers, colours, texts and images as the pieces of text that go into SVG and PDF
 * output. floattext is the base for numbers and for the PDF colour components: it tries a quick
 * fixed-notation path first and otherwise assembles digits and exponent by hand. Colour texts pass
 * through a cache of one entry per thread and kind. Escaping for content and for attributes shares
 * one routine, which gets the choice of referenced characters as a function.
 */
#include "docformat.h"

#include <QBuffer>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vemra {

// Most values lie where the general format is fixed notation whatever the
// rounding: there printf's %g with the same precision writes the same text.
static bool plainfixed(double value, int precision) {
  // Entry precision - 1 is ten to that power, one decade below where the general format turns to
  // exponents, so rounding up cannot cross over: with precision 3 the limit is 100, and 99.96
  // becomes 100, still fixed.
  static constexpr double limits[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                      1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
  const double magnitude = std::fabs(value);
  return magnitude >= 1e-4 && magnitude < limits[precision - 1];
}

QString floattext(double value, int precision, int expdigits, QChar separator) {
  if (value == 0) return QStringLiteral("0");
  // The range check also keeps the index into the 17 limits of plainfixed valid, so it has to come
  // first.
  if (precision >= 1 && precision <= 17 && plainfixed(value, precision)) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                      precision);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (separator != u'.') text.replace(u'.', separator);
    return text;
  }
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

  // d.ddd...e[+-]x with `precision` significant digits, correctly rounded.
  char buffer[64];
  // precision - 1 digits after the point make `precision` significant ones. With precision 3,
  // 1234567 gives "1.23e+06", hence digits "123" and exponent 6, and the result 1.23E6.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, precision - 1);
  const std::string scientific(buffer, result.ptr);
  const std::size_t epos = scientific.find('e');
  // With precision 1 there is no point and 'e' stands at position 1; the test on epos then gives
  // an empty fraction instead of a wrapped-around count.
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, epos > 2 ? epos - 2 : 0);
  const int exponent = std::atoi(scientific.c_str() + epos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  QString text = value < 0 ? QStringLiteral("-") : QString();
  const int ndigits = static_cast<int>(digits.size());
  // The exponent is the one after rounding: 999.6 with precision 3 is "1.00e+03", exponent 3, and
  // so comes out as 1E3.
  if (exponent >= -5 && exponent < precision) {
    if (exponent >= 0) {
      const int intdigits = exponent + 1;
      // Puts back integer zeros that were stripped above: 200 with precision 3 has digits "2" and
      // exponent 2, so two zeros follow.
      for (int i = 0; i < intdigits; ++i) text += i < ndigits ? QLatin1Char(digits[i]) : QLatin1Char('0');
      if (ndigits > intdigits) text += separator + QString::fromLatin1(digits.substr(intdigits));
    } else {
      text += QStringLiteral("0") + separator + QString(-exponent - 1, u'0') +
              QString::fromLatin1(digits);
    }
    return text;
  }
  text += QLatin1Char(digits[0]);
  if (ndigits > 1) text += separator + QString::fromLatin1(digits.substr(1));
  text += u'E';
  if (exponent < 0) text += u'-';
  text += QString::number(std::abs(exponent)).rightJustified(expdigits, u'0');
  return text;
}

static QString svgcolortext(TalphaColor color) {
  return QStringLiteral("rgb(%1,%2,%3)")
      .arg((color >> 16) & 0xFF)
      .arg((color >> 8) & 0xFF)
      .arg(color & 0xFF);
}

static QString pdfcolortext(TalphaColor color) {
  auto component = [](TalphaColor c) { return floattext(c / 255.0, 3, 2); };
  return component((color >> 16) & 0xFF) + u' ' + component((color >> 8) & 0xFF) + u' ' +
         component(color & 0xFF);
}

// Drawing routines ask for the same colour over and over: the last text of
// each kind is kept.
template <QString (*make)(TalphaColor)>
static QString remembered(TalphaColor color) {
  // The two starting values must match, or a first call with colour 0 would return a wrong text.
  // The comparison covers the alpha byte too, so a change of alpha alone rebuilds an equal text.
  thread_local TalphaColor last = 0;
  thread_local QString text = make(0);
  if (color != last) {
    last = color;
    text = make(color);
  }
  return text;
}

QString svgcolor(TalphaColor color) { return remembered<svgcolortext>(color); }
QString pdfcolor(TalphaColor color) { return remembered<pdfcolortext>(color); }

// Characters that the SVG writer turns into numeric character references.
static bool referenced(char32_t c) {
  if (c == 0xB2 || c == 0xB3 || c == 0x2074 || c == 0x2075) return true;
  if (c >= 0x400 && c <= 0x45F) return true;
  if (c < 0xC0 || c > 0xFF) return false;
  return c != 0xD0 && c != 0xD7 && c != 0xDE && c != 0xDF && c != 0xF0 && c != 0xF7 &&
         c != 0xFE;
}

QString xmlescapewith(const QString& text, bool (*isreferenced)(char32_t)) {
  QString s = text;
  // Were the ampersand replaced after "<", the reference "&#60;" would itself turn into
  // "&#38;#60;". The loop below sees these references as ordinary text, so isreferenced must not
  // accept their characters.
  s.replace(u'&', QStringLiteral("&#38;"));
  s.replace(u'<', QStringLiteral("&#60;"));
  s.replace(u'>', QStringLiteral("&#62;"));
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    char32_t c = s[i].unicode();
    qsizetype length = 1;
    // A surrogate pair is tested and written as one code point; a lone surrogate is tested by its
    // own value.
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(s[i], s[i + 1]);
      length = 2;
    }
    if (isreferenced(c))
      out += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
    else
      out += QStringView(s).mid(i, length);
    i += length - 1;
  }
  return out;
}

QString xmlescape(const QString& text) { return xmlescapewith(text, referenced); }

QString svgattr(const QString& text) {
  // The quote comes last, since xmlescape would escape the ampersand of "&#34;".
  return xmlescape(text).replace(u'"', QStringLiteral("&#34;"));
}

QString pngbase64(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  const QByteArray b64 = png.toBase64();
  QString out;
  out.reserve(b64.size() + b64.size() / 38 + 2);
  for (qsizetype i = 0; i < b64.size(); i += 76) {
    // The break precedes each piece but the first, so the text does not end with one.
    if (i > 0) out += QStringLiteral("\r\n");
    out += QString::fromLatin1(b64.mid(i, 76));
  }
  return out;
}

}  // namespace vemra
