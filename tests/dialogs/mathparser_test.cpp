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
struct Tmathparsercase {
  const char* text;
  double value = 0;
  int code = 0;
  bool matherror = false;
};

Tmathparsercase parsevalue(const char* text, double value) { return {text, value, 0, false}; }
Tmathparsercase parsematherror(const char* text) { return {text, 0, 0, true}; }
Tmathparsercase parsecode(const char* text, int code, bool math = false) { return {text, 0, code, math}; }

// The current cell holds x = 4, its neighbours u = 0 (first value) and
// d = 2147483647 (missing).
Tmathparser mathcellparser() {
  Tmathparser p;
  p.pvarx = 4;
  p.pvarxu = 0;
  p.pvarxd = missingvalue;
  p.pvari = 1;
  p.pvarj = 2;
  p.pmean = 3.5;
  return p;
}

void expectmathparse(Tmathparser& p, const Tmathparsercase& c) {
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
  Tmathparser p = mathcellparser();
  for (const Tmathparsercase& c : {
           parsevalue("2+3*4", 14), parsevalue("2^3^2", 512), parsevalue("-2^2", 4), parsevalue("7 mod 3 * 2", 2),
           parsevalue("-7 mod 3", -1), parsevalue("7.5 mod 2", 0), parsevalue("6.5 mod 4", 2), parsevalue("(2 * 7) mod 3", 2),
           parsevalue("2 mod 3 mod 2", 0), parsevalue("2^3 mod 5", 3), parsevalue("3 mod 2^2", 3), parsevalue("7 mod -2", 1),
           parsevalue("2*-3", -6), parsevalue("2^-1", 0.5), parsevalue("5--2", 7), parsevalue("-(2)", -2), parsevalue("-sqrt(4)", -2),
           parsevalue("10-4-3", 3), parsevalue("12/3/2", 2), parsevalue("7 mod 0.6", 0),
           // "mod" after the right operand of "*" or "/": states 23 and 24
           // reduce without looking ahead.
           parsecode("2 * 7 mod 3", 4), parsecode("x*x mod 3", 4), parsecode("8/2 mod 3", 4),
       })
    expectmathparse(p, c);
}

TEST(Mathparser, ScannerAndSyntaxErrors) {
  Tmathparser p = mathcellparser();
  for (const Tmathparsercase& c : {
           parsevalue(".5", 0.5), parsevalue(".5+1", 1.5), parsevalue("1.", 1), parsevalue("1e3", 1000), parsevalue("2.5E-1", 0.25),
           parsevalue("  1 +  2 ", 3), parsevalue("SQRT(X)", 2), parsevalue("sqrt(x)", 2), parsevalue("Sqrt (x)", 2),
           parsevalue("sqr(3)", 9), parsevalue("PI", 3.141592653589793), parsevalue("Mean*2", 7),
           parsecode("", 3), parsecode("   ", 3), parsecode("1.2.3", 4), parsecode("1e00005", 4), parsecode(".", 3), parsecode("..5", 3),
           parsecode("sin x", 5), parsecode("sin)", 5), parsecode("(1+2", 6), parsecode("sin(1", 6), parsecode("1+", 3), parsecode("+1", 3),
           parsecode("--1", 3), parsecode(")", 3), parsecode("1 2", 4), parsecode("foo", 3), parsecode("sin2(1)", 3), parsecode("x%", 3),
           parsecode("\t1", 3), parsecode("1\t+1", 4), parsecode("1!", 4),
           // A rejected number: code 7 and a math error; as the first token
           // the first action still runs and ends with code 3.
           parsecode("1+2e+", 7, true), parsecode("1+1e400", 7, true), parsecode("2e+", 3, true),
           // A math error lets the parse go on to the syntax error.
           parsecode("ln(0)+", 3, true), parsecode("1/0 2", 4, true),
       })
    expectmathparse(p, c);
}

TEST(Mathparser, MathErrorsAndMissingValues) {
  Tmathparser p = mathcellparser();
  for (const Tmathparsercase& c : {
           parsematherror("ln(0)"), parsematherror("sqrt(-1)"), parsematherror("asin(2)"), parsematherror("1/0"), parsematherror("5 mod 0"),
           parsematherror("5 mod 0.4"), parsematherror("1/u"), parsematherror("!"), parsematherror("1+!"), parsematherror("exp(800)"),
           parsematherror("exp(11357)"), parsematherror("(-8)^(1/3)"), parsematherror("0^-1"), parsematherror("10^308*10"),
           parsematherror("2^1025"), parsematherror("sqr(1e200)"), parsematherror("tan(pi/2)"), parsematherror("round(2e9)"),
           parsematherror("trunc(-1e10)"), parsematherror("cos(1e19)"), parsematherror("1/0+sqrt(-1)"),
           // The missing value in an operand gives the missing value, before
           // a zero divisor or a domain is looked at.
           parsevalue("1/d", missingvalue), parsevalue("d/0", missingvalue), parsevalue("d mod 0", missingvalue),
           parsevalue("ln(d-10)", missingvalue), parsevalue("-d", missingvalue), parsevalue("d^0", missingvalue),
           parsevalue("0^d", missingvalue),
       })
    expectmathparse(p, c);
}

TEST(Mathparser, FunctionsAndPowers) {
  Tmathparser p = mathcellparser();
  for (const Tmathparsercase& c : {
           parsevalue("abs(-3)", 3), parsevalue("atan(1)", std::atan(1.0)), parsevalue("asin(1)", std::asin(1.0)),
           parsevalue("cos(0)", 1), parsevalue("exp(1)", std::exp(1.0)), parsevalue("ln(x)", std::log(4.0)),
           parsevalue("round(2.5)", 2), parsevalue("round(3.5)", 4), parsevalue("round(-2.5)", -2), parsevalue("sin(1)", std::sin(1.0)),
           parsevalue("tan(1)", std::sin(1.0) / std::cos(1.0)), parsevalue("gtzer(-1)", 0), parsevalue("gtzer(0)", 0),
           parsevalue("gtzer(0.1)", 1), parsevalue("trunc(-2.7)", -2), parsevalue("0^0", 1), parsevalue("0^2.5", 0),
           parsevalue("(-8)^3", -512), parsevalue("2^-2", 0.25), parsevalue("2^0.5", std::exp(0.5 * std::log(2.0))),
           parsevalue("0.5^2000", 0), parsevalue("(-1)^2000000001", -1), parsevalue("1^3000000000", 1),
           parsevalue("1.1^3", 1.1 * 1.1 * 1.1),
       })
    expectmathparse(p, c);
}

// Fifteen stack entries: a number inside 12 nested pairs of parentheses
// fits, inside 13 it does not.
TEST(Mathparser, StackLimit) {
  Tmathparser p = mathcellparser();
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
  Tmathparser p = mathcellparser();
  expectmathparse(p, parsevalue("random+10*random", u1 + 10 * u2));
  expectmathparse(p, parsevalue("normal", z));

  expectmathparse(p, parsevalue("%b+1", 1));  // no columns: 0
  QStringList asked;
  p.columnvalue = [&asked](const QString& name, double& value) {
    asked.append(name);
    if (name == QLatin1String("TEXT")) return false;
    value = name == QLatin1String("EMPTY") ? missingvalue : 2.5;
    return true;
  };
  expectmathparse(p, parsevalue("%Weight_2 * 2", 5));
  expectmathparse(p, parsevalue("%empty+1", missingvalue));
  expectmathparse(p, parsematherror("%text+1"));
  expectmathparse(p, parsevalue("%a%b", 2.5));
  EXPECT_EQ(asked, (QStringList{"WEIGHT_2", "EMPTY", "TEXT", "A%B"}));

  // Quoted names hold any character, a doubled quote standing for one.
  asked.clear();
  expectmathparse(p, parsevalue("%\"Length (mm)\" * 2", 5));
  expectmathparse(p, parsevalue("%\"say \"\"hi\"\"\"+1", 3.5));
  expectmathparse(p, parsevalue("%\"\"", 2.5));
  EXPECT_EQ(asked, (QStringList{"LENGTH (MM)", "SAY \"HI\"", ""}));
  p.FInput = QStringLiteral("%\"Length (mm) * 2");  // no closing quote
  p.Parse();
  EXPECT_TRUE(p.ParseError);
}

TEST(Mathparser, ColumnReferenceTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Weight_2", "%Weight_2"}, {"2021", "%2021"},           {"", "%"},
      {"my col", "%\"my col\""},  {"a%b", "%\"a%b\""},          {"say \"hi\"", "%\"say \"\"hi\"\"\""},
      {"Länge", "%Länge"},        {"Length-2", "%\"Length-2\""}};
  for (const auto& [name, text] : cases)
    EXPECT_EQ(columnreferencetext(QString::fromUtf8(name)), QString::fromUtf8(text)) << name;
}

TEST(Mathparser, ErrorTexts) {
  const std::vector<std::pair<int, const char*>> texts = {
      {1, "Parser stack overflow"}, {2, "Bad argument value"}, {3, "Expected expression"}, {4, "Expected operator"},
      {5, "Expected opening parenthesis"}, {6, "Expected operator or closing parenthesis."}, {7, "Invalid number"}};
  for (const auto& [code, text] : texts) EXPECT_EQ(Tmathparser::parseerrortext(code), text);
}

}  // namespace
}  // namespace vemra
