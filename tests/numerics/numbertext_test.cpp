#include <QLocale>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <numerics/numbertext.h>

namespace vemra {
namespace {

struct Tcase {
  const char* text;
  char separator;
  bool valid;
  double value;
};

TEST(NumberText, TheSheetGrammar) {
  const double inf = INFINITY;
  const Tcase cases[] = {
      {"3.5", '.', true, 3.5},
      {"  -3.5  ", '.', true, -3.5},
      {"+2", '.', true, 2.0},
      {".5", '.', true, 0.5},
      {"5.", '.', true, 5.0},
      {"1E3", '.', true, 1000.0},
      {"1.5E-2", '.', true, 0.015},
      {"2e+2", '.', true, 200.0},
      {"3,5", ',', true, 3.5},
      {"3.5", ',', false, 0},
      {"1.000.5", '.', false, 0},   // a thousands separator normalised by the sheet
      {"1,000.5", '.', false, 0},
      {"", '.', false, 0},
      {"   ", '.', false, 0},
      {".", '.', false, 0},
      {"-", '.', false, 0},
      {"E5", '.', false, 0},
      {"1E", '.', false, 0},
      {"1E+", '.', false, 0},
      {"0x1A", '.', false, 0},
      {"INFINITY", '.', false, 0},
      {"1 2", '.', false, 0},
      {"12abc", '.', false, 0},
      {"INF", '.', true, inf},
      {"+INF", '.', true, inf},
      {"-INF", '.', true, -inf},
      {"1E400", '.', true, inf},
      {"-1E400", '.', true, -inf},
      {"1E-400", '.', true, 0.0},
      {"2147483647", '.', true, 2147483647.0},
  };
  for (const Tcase& c : cases) {
    double v = -1;
    const bool ok = texttofloat(QString::fromLatin1(c.text), QChar::fromLatin1(c.separator), v);
    EXPECT_EQ(ok, c.valid) << c.text;
    if (ok && c.valid) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(NumberText, NanAndOverlongTexts) {
  double v = 0;
  EXPECT_TRUE(texttofloat(QStringLiteral("NAN"), QLatin1Char('.'), v));
  EXPECT_TRUE(std::isnan(v));
  EXPECT_FALSE(texttofloat(QString(201, QLatin1Char('1')), QLatin1Char('.'), v));
  EXPECT_TRUE(texttofloat(QString(200, QLatin1Char('1')), QLatin1Char('.'), v));
}

TEST(NumberText, EditNumbersAreFinite) {
  double v = 7;
  for (const char* text : {"NAN", "inf", "-INF", "1E999", "-1e400", "", "abc"})
    EXPECT_FALSE(texttofinite(QString::fromLatin1(text), QLatin1Char('.'), v)) << text;
  EXPECT_EQ(v, 7);  // untouched by a refusal
  EXPECT_TRUE(texttofinite(QStringLiteral("-2,5E-3"), QLatin1Char(','), v));
  EXPECT_EQ(v, -0.0025);
  EXPECT_TRUE(texttofinite(QStringLiteral("1e-400"), QLatin1Char('.'), v));  // underflows to zero
  EXPECT_EQ(v, 0);
}

// A typed number reads the same with either decimal mark under any locale;
// a text with both marks, or with one twice, is no number.
TEST(NumberText, EditNumbersTakeEitherDecimalMark) {
  const QLocale previous;
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
    QLocale::setDefault(locale);
    const struct {
      const char* text;
      bool valid;
      double value;
    } cases[] = {{"0.6", true, 0.6},      {"0,6", true, 0.6},   {" -1,5E-2 ", true, -0.015}, {",5", true, 0.5},
                 {"3.", true, 3.0},       {"12", true, 12.0},   {"1,000.5", false, 0},       {"1.000,5", false, 0},
                 {"1,2,3", false, 0},     {"1.2.3", false, 0},  {"0;1", false, 0},           {",", false, 0},
                 {"NAN", false, 0},       {"1E999", false, 0}};
    for (const auto& c : cases) {
      double v = -7;
      EXPECT_EQ(editnumber(QString::fromLatin1(c.text), v), c.valid) << c.text << " " << locale.name().toStdString();
      EXPECT_EQ(v, c.valid ? c.value : -7) << c.text;
    }
  }
  QLocale::setDefault(previous);
}

struct Tformatcase {
  double x;
  int precision, digits;
  const char* text;
};

TEST(NumberText, TheGeneralFormat) {
  const Tformatcase cases[] = {
      {12345.678, 4, 2, "1.235E04"},
      {0.000125, 4, 2, "0.000125"},   // E = -3 stays fixed
      {0.0000125, 4, 2, "1.25E-05"},
      {100, 4, 2, "100"},
      {0.5, 4, 2, "0.5"},
      {-2.5, 4, 2, "-2.5"},
      {2147483647.0, 5, 2, "2.1475E09"},
      {0.123, 1, 2, "0.12"},          // precision below 2 counts as 2
      {1234, 4, 2, "1234"},           // E = precision stays fixed
      {12345, 4, 2, "1.235E04"},      // a half rounds up
      {0.125, 2, 2, "0.13"},
      {9.9996, 4, 2, "10"},           // the carry adds a digit
      {99996, 4, 2, "1E05"},
      {-0.05, 4, 2, "-0.05"},
      {1e-300, 4, 2, "1E-300"},
      {1e100, 5, 2, "1E100"},
      {1.5e7, 4, 6, "1.5E7"},         // no padding for digits above 4
      {1.5e7, 4, 4, "1.5E0007"},
      {1.0 / 3.0, 17, 2, "0.33333333333333331"},
      {1.0 / 3.0, 40, 2, "0.33333333333333331"},  // precision above 17 counts as 17
      {0.0, 4, 2, "0"},
      {-0.0, 4, 2, "0"},
      // An overflow is shown by the bound it passed.
      {INFINITY, 4, 2, "> 1E308"},
      {-INFINITY, 4, 2, "< -1E308"},
      {INFINITY, 4, 4, "> 1E0308"},
      {NAN, 4, 2, "NAN"},
  };
  for (const Tformatcase& c : cases)
    EXPECT_EQ(generalfloattext(c.x, c.precision, c.digits, QLatin1Char('.')), QString::fromLatin1(c.text))
        << c.x << " " << c.precision << " " << c.digits;
  EXPECT_EQ(generalfloattext(0.5, 4, 2, QLatin1Char(',')), "0,5");
  EXPECT_EQ(generalfloattext(12345.678, 4, 2, QLatin1Char(',')), "1,235E04");
}

TEST(NumberText, NumbersWrittenIntoCellsKeepFifteenDigits) {
  // Cells read back what is written: the words of the grammar.
  EXPECT_EQ(floattostr(INFINITY), "INF");
  EXPECT_EQ(cellfloattext(-INFINITY, 4, 2, QLatin1Char('.')), "-INF");
  EXPECT_EQ(cellfloattext(NAN, 4, 2, QLatin1Char('.')), "NAN");
  EXPECT_EQ(cellfloattext(2.5, 4, 2, QLatin1Char(',')), "2,5");
  EXPECT_EQ(floattostr(0.1 + 0.2), "0.3");
  EXPECT_EQ(floattostr(2.0 / 3.0), "0.666666666666667");
  EXPECT_EQ(floattostr(123456789012345678.0), "1.23456789012346E17");
  EXPECT_EQ(floattostr(1e-5), "1E-5");
  EXPECT_EQ(floattostr(-42), "-42");
}

// Digits from Python's repr(x), which gives the shortest text that reads
// back as x.
TEST(NumberText, TheExactFormReadsBackTheSameDouble) {
  struct Texactcase {
    double x;
    int digits;
    const char* text;
  };
  const Texactcase cases[] = {
      {123456789012345678.0, 0, "1.2345678901234568E17"},   // repr 1.2345678901234568e+17
      {DBL_MAX, 0, "1.7976931348623157E308"},               // repr 1.7976931348623157e+308
      {0.1 + 0.2, 0, "0.30000000000000004"},                // repr 0.30000000000000004
      {2.0 / 3.0, 0, "0.6666666666666666"},                 // repr 0.6666666666666666
      {9007199254740993.0, 0, "9007199254740992"},          // repr 9007199254740992.0
      {-2.2250738585072014e-308, 2, "-2.2250738585072014E-308"},  // repr -2.2250738585072014e-308
      {5e-324, 0, "5E-324"},                                // repr 5e-324
      {-0.0, 0, "-0"},
      // Where 15 digits are exact, the text of the general format.
      {0.0, 0, "0"},
      {0.1, 0, "0.1"},
      {1e23, 0, "1E23"},
      {1e16, 0, "1E16"},
      {1e-5, 2, "1E-05"},
      {-123.456, 0, "-123.456"},
      {INFINITY, 0, "INF"},
      {NAN, 0, "NAN"},
  };
  for (const Texactcase& c : cases)
    EXPECT_EQ(exactfloattext(c.x, c.digits, QLatin1Char('.')), QString::fromLatin1(c.text)) << c.text;
  EXPECT_EQ(exactfloattext(0.30000000000000004, 0, QLatin1Char(',')), "0,30000000000000004");

  // Doubles of every magnitude (bit patterns from a fixed sequence) read back
  // bit for bit, in the general format's text wherever that is exact.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int k = 0; k < 20000; ++k) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    const double x = std::bit_cast<double>(bits);
    if (!std::isfinite(x)) continue;
    const QString text = exactfloattext(x, 2, QLatin1Char('.'));
    double y = 0;
    ASSERT_TRUE(texttofloat(text, QLatin1Char('.'), y)) << text.toStdString();
    ASSERT_EQ(std::bit_cast<std::uint64_t>(y), bits) << text.toStdString();
    const QString general = generalfloattext(x, 15, 2, QLatin1Char('.'));
    if (texttofloat(general, QLatin1Char('.'), y) && y == x && x != 0) {
      EXPECT_EQ(text, general);
    }
  }
}

struct Tfixedcase {
  double x;
  int decimals;
  const char* text;
};

TEST(NumberText, TheFixedFormat) {
  // Python: Decimal(x).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP),
  // the exact binary value rounded half up.
  const Tfixedcase cases[] = {
      {3.14159, 2, "3.14"},  {2.675, 2, "2.67"},    {2.5, 0, "3"},          {-0.004, 2, "0.00"},
      {0.005, 2, "0.01"},    {0.0049, 2, "0.00"},   {-1.25, 1, "-1.3"},     {0.125, 2, "0.13"},
      {1e-7, 4, "0.0000"},   {99.995, 2, "100.00"}, {9.9996, 3, "10.000"},  {0, 3, "0.000"},
      {42, 0, "42"},         {-7, 1, "-7.0"},
      // At most 15 significant digits: Python gives 123456789012.3457.
      {123456789012.34567, 4, "123456789012.3460"},
  };
  for (const Tfixedcase& c : cases)
    EXPECT_EQ(fixedfloattext(c.x, 15, c.decimals, QLatin1Char('.')), QString::fromLatin1(c.text))
        << c.x << " " << c.decimals;
  EXPECT_EQ(fixedfloattext(2.25, 15, 1, QLatin1Char(',')), "2,3");
  // Too many digits before the separator: the general format.
  EXPECT_EQ(fixedfloattext(1.5e20, 15, 2, QLatin1Char('.')), "1.5E20");
  EXPECT_EQ(fixedfloattext(INFINITY, 15, 2, QLatin1Char('.')), "INF");
}

}  // namespace
}  // namespace vemra
