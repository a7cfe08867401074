/*
 * Checks the text pieces from which SVG and PDF documents are built: numbers, colours and escaped
 * strings. Each test compares exact texts, from a table or a few single calls.
 */
#include <gtest/gtest.h>

#include <graph/docformat.h>

namespace vemra {
namespace {

TEST(Docformat, GeneralNumberFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {268, "268"},
      {53.5, "53.5"},
      {1.0 / 3, "0.333333333333333"},
      {1e-6, "1E-6"},
      {1.5e20, "1.5E20"},
      {0, "0"},
      {-0.0, "0"},
      {-12.25, "-12.25"},
      {0.00001, "0.00001"},
      {0.0000099, "9.9E-6"},
      {123456789012345, "123456789012345"},
      {1234567890123456, "1.23456789012346E15"},
      {0.1 + 0.2, "0.3"},
      {2.0 / 3 * 1e-7, "6.66666666666667E-8"},
      {99.99999999999999, "100"},
      {-2.5e-300, "-2.5E-300"},
  };
  // The default keeps 15 significant digits: the 16 digits of 1234567890123456 are rounded and
  // need an exponent, while 0.1 + 0.2 loses its binary error and reads 0.3.
  for (const Case& c : cases) EXPECT_EQ(floattext(c.value), QLatin1String(c.text)) << c.text;
  EXPECT_EQ(floattext(128 / 255.0, 3, 2), QStringLiteral("0.502"));
  // The arguments 3 and 2 are the significant digits and the fewest exponent digits, hence E-07
  // and not E-7.
  EXPECT_EQ(floattext(1.5e-7, 3, 2), QStringLiteral("1.5E-07"));
  EXPECT_EQ(floattext(2.5, 15, 0, u','), QStringLiteral("2,5"));
}

TEST(Docformat, Colours) {
  EXPECT_EQ(pdfcolor(0xFFFF0000u), QStringLiteral("1 0 0"));
  EXPECT_EQ(pdfcolor(0xFF808080u), QStringLiteral("0.502 0.502 0.502"));
  // The alpha byte plays no part, and each channel is divided by 255: 1 / 255 gives 0.00392 at
  // three digits.
  EXPECT_EQ(pdfcolor(0x00010203u), QStringLiteral("0.00392 0.00784 0.0118"));
  EXPECT_EQ(svgcolor(0x80FF8000u), QStringLiteral("rgb(255,128,0)"));
}

TEST(Docformat, XmlEscape) {
  struct Case {
    const char16_t* text;
    const char16_t* escaped;
  };
  const Case cases[] = {
      {u"R&D <1>", u"R&#38;D &#60;1&#62;"},
      {u"\u00D1and\u00FA", u"&#209;and&#250;"},
      {u"\u00DF \u00B5 \u00B0 \u00D7 \u00F7", u"\u00DF \u00B5 \u00B0 \u00D7 \u00F7"},
      {u"\u0414\u0430", u"&#1044;&#1072;"},
      {u"&amp;", u"&#38;amp;"},
      {u"m\u00B2 m\u00B3 x\u2074\u2075", u"m&#178; m&#179; x&#8308;&#8309;"},
      {u"\"it's\"", u"\"it's\""},
      {u"\u00C0\u00CF\u00D0\u00FF\u045F\u0460", u"&#192;&#207;\u00D0&#255;&#1119;\u0460"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(xmlescape(QString::fromUtf16(c.text)), QString::fromUtf16(c.escaped));
  // Inside a quoted attribute a double quote would end the value, so it is escaped here, though
  // `xmlescape` leaves it alone.
  EXPECT_EQ(svgattr(QStringLiteral("A \"B\" & C")), QStringLiteral("A &#34;B&#34; &#38; C"));
}

}  // namespace
}  // namespace vemra
