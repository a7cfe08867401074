#pragma once
// The expression language of "Evaluate expression": a scanner and a
// table-driven shift-reduce (LR) parser that evaluates while it parses.
//
// Grammar, loosest binding first:
//   expression := term { ("+" | "-") term }
//   term       := modchain { ("*" | "/") factor }      ("mod" only in the chain
//   modchain   := factor { "mod" factor }               that opens a term)
//   factor     := signed [ "^" factor ]                (right-associative)
//   signed     := [ "-" ] primary                      (-2^2 is 4)
//   primary    := number | variable | "(" expression ")" | function "(" expression ")"
//
// The automaton has fifteen stack entries; an expression that needs more
// ends with code 1. A math error (division by zero, an argument outside a
// function's domain, a result that is not a finite number) lets the parse go
// on and only flags the outcome; the missing value 2147483647 in an operand
// gives the missing value, before any test for a math error.
//
// The caller fills the variable fields for each evaluation and, for column
// references ("%" and a name), supplies columnvalue. A name of other
// characters than letters, digits and "_" is written in double quotes,
// %"Length (mm)", with a quote in the name doubled (columnreferencetext).
//
//   Tmathparser p;
//   p.FInput = QStringLiteral("sqrt(x) + mean");
//   p.pvarx = 4;
//   p.pmean = 1;
//   p.Parse();   // p.ParseError false, p.ParseValue 3

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vemra {

// The reference to the named column as the expression writes it: %name, or
// %"name" when the name holds other characters than letters, digits and "_"
// (an empty name stays "%", which reads the first column without a name).
QString columnreferencetext(const QString& name);

enum class TokenTypes : std::uint8_t { Plus, Minus, Times, Divide, Expo, OParen, CParen, Num, Func, EOL, Bad, ERR, Modu };

// One entry of the parse stack, or the token just scanned or phrase just
// reduced: its parser state and either its value or, for a function token,
// the function's upper-case name.
struct TokenRec {
  std::uint8_t State = 0;
  double Value = 0;
  QString FuncName;
};

// The value of the column named `name` (upper case, the text after "%") for
// the cell being evaluated: 0 when no column has that name, the missing value
// for an empty or "?" cell. False when the cell holds text that is not a
// number (a math error).
using Tcolumnvalue = std::function<bool(const QString& name, double& value)>;

class Tmathparser {
 public:
  // The variables of the current cell, set by the caller before each Parse:
  // x, l, r, u, d, i, j, mean, max, min, n, integral, stdev, sum, median, iqr.
  double pvarx = 0, pvarxl = 0, pvarxr = 0, pvarxu = 0, pvarxd = 0, pvari = 0, pvarj = 0;
  double pmean = 0, pmax = 0, pmin = 0, pn = 0, pintegral = 0, pstdev = 0, psum = 0, pmedian = 0, piqr = 0;
  Tcolumnvalue columnvalue;  // none: every column reference gives 0

  QString FInput;      // the expression text
  TokenRec CurrToken;  // the token just scanned or the phrase just reduced
  bool MathError = false;
  static constexpr int stacksize = 15;
  std::array<TokenRec, stacksize + 1> Stack;  // entries 1 to 15
  int StackTop = 0;                           // 0: empty
  int TokenError = 0;                         // 0, or the code that ended the parse
  int TokenLen = 0;                           // characters of the current token
  TokenTypes TokenType = TokenTypes::EOL;     // the lookahead
  int Position = 1;                           // 1-based index of the next unread character
  bool ParseError = false;
  double ParseValue = 0;

  // Evaluates FInput. ParseError false: ParseValue is the value (possibly the
  // missing value). ParseError true: ParseValue is 0, and TokenError tells a
  // syntax error (1, 3 to 6) or a rejected number (7); MathError tells a
  // math error. A syntax error can come with a math error.
  void Parse();
  TokenTypes NextToken();
  // Whether the run of letters, digits and "_" at Position, in upper case,
  // is the name; then it becomes CurrToken.FuncName and Position moves past it.
  bool IsFunc(const QString& name);
  // Reads the variable name at Position (always moving past it) and looks it
  // up; false when there is no such variable.
  bool IsVar(double& value);
  void MathParserGetVar(const QString& name, double& value, bool& Found);
  void Shift(int state);
  void Reduce(int production);
  int GotoState(int production) const;
  void Push(const TokenRec& token);
  TokenRec Pop();

  // The text of an error code; MathParserParseError shows it in an error box,
  // followed by " - aborting".
  static QString parseerrortext(int code);
  static void MathParserParseError(int code);
  // Syntax errors end an evaluation at any cell alike; code 7 is a math error.
  static bool issyntaxerror(int code) { return code != 0 && code != 7; }

 private:
  QChar at(int position) const;
  // Position past the run of identifier characters starting at `from`; "%"
  // belongs to the run of a variable name, not to a function name's.
  int identifierend(int from, bool percent) const;
  // A quoted column reference %"name" starting at `from` (the "%"): true,
  // with the name (a doubled quote standing for one) and the position past
  // the closing quote, when one is there.
  bool quotedreference(int from, QString& name, int& end) const;
  TokenTypes scannumber();
  // The action of the operand-start states; false when ERR stopped the parse.
  bool operandstart();
  void error(int code);
  // The values of the reduced phrases; each sets MathError where it fails.
  double binary(int production, double left, double right);
  double applyfunction(const QString& name, double v);
  // Keeps the phrase at `fallback` and flags a math error when value is not
  // a finite number.
  double checked(double value, double fallback);
};

// x^y as the expression language takes it: y = 0 gives 1, x = 0 with y > 0
// gives 0, an integral y (|y| <= 2147483647) multiplies |y| factors of x one
// at a time (the reciprocal of the product for y < 0; beyond |y| = 1024 by
// squaring, as the product has over- or underflowed long before unless
// |x| = 1), any other y gives exp(y ln x). The result can be infinite or NaN.
double expressionpower(double x, double y);

}  // namespace vemra
