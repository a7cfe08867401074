#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <dialogs/mathparser.h>
#include <numerics/arrays.h>
#include <numerics/random.h>

namespace vemra {
namespace {

// What a parse ends with: a value, a math error, or an error code (with or
// without a math error).
struct Tparsecase {
  const char* text;
  double value = 0;
  int code = 0;
  bool matherror = false;
};

Tparsecase valued(const char* text, double value) { return {text, value, 0, false}; }
Tparsecase matherror(const char* text) { return {text, 0, 0, true}; }
Tparsecase code(const char* text, int code, bool math = false) { return {text, 0, code, math}; }

// The current cell holds x = 4, its neighbours u = 0 (first value) and
// d = 2147483647 (missing).
Tmathparser cellparser() {
  Tmathparser p;
  p.pvarx = 4;
  p.pvarxu = 0;
  p.pvarxd = missingvalue;
  p.pvari = 1;
  p.pvarj = 2;
  p.pmean = 3.5;
  return p;
}

void expectparse(Tmathparser& p, const Tparsecase& c) {
  SCOPED_TRACE(c.text);
  p.FInput = QString::fromUtf8(c.text);
  p.Parse();
  EXPECT_EQ(p.TokenError, c.code);
  EXPECT_EQ(p.MathError, c.matherror);
  EXPECT_EQ(p.ParseError, c.code != 0 || c.matherror);
  if (p.ParseError)
    EXPECT_EQ(p.ParseValue, 0);
  else
    EXPECT_DOUBLE_EQ(p.ParseValue, c.value);
}

// The language's rules, with no peer: -2^2 = 4 and the rounding "mod" are
// its own, unlike R's and Python's.
TEST(Mathparser, PrecedenceAndOperators) {
  Tmathparser p = cellparser();
  for (const Tparsecase& c : {
           valued("2+3*4", 14), valued("2^3^2", 512), valued("-2^2", 4), valued("7 mod 3 * 2", 2),
           valued("-7 mod 3", -1), valued("7.5 mod 2", 0), valued("6.5 mod 4", 2), valued("(2 * 7) mod 3", 2),
           valued("2 mod 3 mod 2", 0), valued("2^3 mod 5", 3), valued("3 mod 2^2", 3), valued("7 mod -2", 1),
           valued("2*-3", -6), valued("2^-1", 0.5), valued("5--2", 7), valued("-(2)", -2), valued("-sqrt(4)", -2),
           valued("10-4-3", 3), valued("12/3/2", 2), valued("7 mod 0.6", 0),
           // "mod" after the right operand of "*" or "/": states 23 and 24
           // reduce without looking ahead.
           code("2 * 7 mod 3", 4), code("x*x mod 3", 4), code("8/2 mod 3", 4),
       })
    expectparse(p, c);
}

TEST(Mathparser, ScannerAndSyntaxErrors) {
  Tmathparser p = cellparser();
  for (const Tparsecase& c : {
           valued(".5", 0.5), valued(".5+1", 1.5), valued("1.", 1), valued("1e3", 1000), valued("2.5E-1", 0.25),
           valued("  1 +  2 ", 3), valued("SQRT(X)", 2), valued("sqrt(x)", 2), valued("Sqrt (x)", 2),
           valued("sqr(3)", 9), valued("PI", 3.141592653589793), valued("Mean*2", 7),
           code("", 3), code("   ", 3), code("1.2.3", 4), code("1e00005", 4), code(".", 3), code("..5", 3),
           code("sin x", 5), code("sin)", 5), code("(1+2", 6), code("sin(1", 6), code("1+", 3), code("+1", 3),
           code("--1", 3), code(")", 3), code("1 2", 4), code("foo", 3), code("sin2(1)", 3), code("x%", 3),
           code("\t1", 3), code("1\t+1", 4), code("1!", 4),
           // A rejected number: code 7 and a math error; as the first token
           // the first action still runs and ends with code 3.
           code("1+2e+", 7, true), code("1+1e400", 7, true), code("2e+", 3, true),
           // A math error lets the parse go on to the syntax error.
           code("ln(0)+", 3, true), code("1/0 2", 4, true),
       })
    expectparse(p, c);
}

TEST(Mathparser, MathErrorsAndMissingValues) {
  Tmathparser p = cellparser();
  for (const Tparsecase& c : {
           matherror("ln(0)"), matherror("sqrt(-1)"), matherror("asin(2)"), matherror("1/0"), matherror("5 mod 0"),
           matherror("5 mod 0.4"), matherror("1/u"), matherror("!"), matherror("1+!"), matherror("exp(800)"),
           matherror("exp(11357)"), matherror("(-8)^(1/3)"), matherror("0^-1"), matherror("10^308*10"),
           matherror("2^1025"), matherror("sqr(1e200)"), matherror("tan(pi/2)"), matherror("round(2e9)"),
           matherror("trunc(-1e10)"), matherror("cos(1e19)"), matherror("1/0+sqrt(-1)"),
           // The missing value in an operand gives the missing value, before
           // a zero divisor or a domain is looked at.
           valued("1/d", missingvalue), valued("d/0", missingvalue), valued("d mod 0", missingvalue),
           valued("ln(d-10)", missingvalue), valued("-d", missingvalue), valued("d^0", missingvalue),
           valued("0^d", missingvalue),
       })
    expectparse(p, c);
}

TEST(Mathparser, FunctionsAndPowers) {
  Tmathparser p = cellparser();
  for (const Tparsecase& c : {
           valued("abs(-3)", 3), valued("atan(1)", std::atan(1.0)), valued("asin(1)", std::asin(1.0)),
           valued("cos(0)", 1), valued("exp(1)", std::exp(1.0)), valued("ln(x)", std::log(4.0)),
           valued("round(2.5)", 2), valued("round(3.5)", 4), valued("round(-2.5)", -2), valued("sin(1)", std::sin(1.0)),
           valued("tan(1)", std::sin(1.0) / std::cos(1.0)), valued("gtzer(-1)", 0), valued("gtzer(0)", 0),
           valued("gtzer(0.1)", 1), valued("trunc(-2.7)", -2), valued("0^0", 1), valued("0^2.5", 0),
           valued("(-8)^3", -512), valued("2^-2", 0.25), valued("2^0.5", std::exp(0.5 * std::log(2.0))),
           valued("0.5^2000", 0), valued("(-1)^2000000001", -1), valued("1^3000000000", 1),
           valued("1.1^3", 1.1 * 1.1 * 1.1),
       })
    expectparse(p, c);
}

// Fifteen stack entries: a number inside 12 nested pairs of parentheses
// fits, inside 13 it does not.
TEST(Mathparser, StackLimit) {
  Tmathparser p = cellparser();
  const auto nested = [](int pairs) {
    return QString(pairs, QLatin1Char('(')) + QStringLiteral("1") + QString(pairs, QLatin1Char(')'));
  };
  for (const auto& [text, code] : std::vector<std::pair<QString, int>>{
           {nested(12), 0}, {nested(13), 1}, {QStringLiteral("1+(1+(1+(1+(1))))"), 0},
           {QStringLiteral("1+(1+(1+(1+(1+(1)))))"), 1}}) {
    SCOPED_TRACE(text.toStdString());
    p.FInput = text;
    p.Parse();
    EXPECT_EQ(p.TokenError, code);
    EXPECT_FALSE(p.MathError);
  }
}

// Every use of random or normal draws afresh; column references go through
// the caller's function with the name in upper case.
TEST(Mathparser, RandomDrawsAndColumnReferences) {
  seedrandom(7);
  const double u1 = randomuniform(), u2 = randomuniform();
  resetgauss(0);
  const double z = randomnormal();
  seedrandom(7);
  resetgauss(0);
  Tmathparser p = cellparser();
  expectparse(p, valued("random+10*random", u1 + 10 * u2));
  expectparse(p, valued("normal", z));

  expectparse(p, valued("%b+1", 1));  // no columns: 0
  QStringList asked;
  p.columnvalue = [&asked](const QString& name, double& value) {
    asked.append(name);
    if (name == QLatin1String("TEXT")) return false;
    value = name == QLatin1String("EMPTY") ? missingvalue : 2.5;
    return true;
  };
  expectparse(p, valued("%Weight_2 * 2", 5));
  expectparse(p, valued("%empty+1", missingvalue));
  expectparse(p, matherror("%text+1"));
  expectparse(p, valued("%a%b", 2.5));
  EXPECT_EQ(asked, (QStringList{"WEIGHT_2", "EMPTY", "TEXT", "A%B"}));
}

TEST(Mathparser, ErrorTexts) {
  const std::vector<std::pair<int, const char*>> texts = {
      {1, "Parser stack overflow"}, {2, "Bad argument value"}, {3, "Expected expression"}, {4, "Expected operator"},
      {5, "Expected opening parenthesis"}, {6, "Expected operator or closing parenthesis."}, {7, "Invalid number"}};
  for (const auto& [code, text] : texts) EXPECT_EQ(Tmathparser::parseerrortext(code), text);
}

}  // namespace
}  // namespace vemra
