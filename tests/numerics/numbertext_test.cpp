#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace vemra
