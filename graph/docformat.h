#pragma once
// How numbers, colours and texts are written into the SVG and PDF documents of
// a graph, without any global locale: the decimal separator is an argument.

#include <QChar>
#include <QImage>
#include <QString>

#include <numerics/arrays.h>

namespace vemra {

// The general number format: the value rounded to `precision` significant
// digits, without trailing zeros or a trailing separator; fixed notation when
// the integer part has at most `precision` digits and the magnitude is at
// least 0.00001 (or the value is 0), else mantissa, "E", a minus sign only for
// negative exponents and at least `expdigits` exponent digits. With the
// defaults: 268, 53.5, 0.333333333333333, 1E-6, 1.5E20.
QString floattext(double value, int precision = 15, int expdigits = 0, QChar separator = u'.');

// A document line from a pattern: %1, %2, ... become the values in order,
// numbers in the documents' number format, texts as they are. Values are not
// searched for further markers.
inline QString doctext(double value) { return floattext(value); }
inline const QString& doctext(const QString& text) { return text; }
template <class... T>
QString docline(const char* pattern, const T&... values) {
  return QString::fromLatin1(pattern).arg(doctext(values)...);
}

// "rgb(r,g,b)" with decimal components; the alpha byte is not written.
QString svgcolor(TalphaColor color);
// The three components divided by 255, each with 3 significant digits,
// separated by single blanks: "1 0 0", "0.502 0.502 0.502".
QString pdfcolor(TalphaColor color);

// SVG character content: "&", "<", ">" become "&#38;", "&#60;", "&#62;" (the
// ampersand first), then superscripts two to five, the accented Latin-1
// letters and the Cyrillic letters become decimal character references; every
// other character passes unchanged.
QString xmlescape(const QString& text);
// The same with the caller's choice of the characters (code points) written
// as decimal character references after "&", "<" and ">".
QString xmlescapewith(const QString& text, bool (*isreferenced)(char32_t));
// An SVG attribute value: xmlescape, and the double quote as "&#34;".
QString svgattr(const QString& text);

// The image as PNG bytes in standard Base64, with CR LF after every 76
// characters (the data of an SVG image element).
QString pngbase64(const QImage& image);

}  // namespace vemra
