/*
 * Scans and evaluates an arithmetic expression in one pass with a shift-reduce parser. From the
 * state on top of the stack and the type of the next token, Parse() either shifts the token, after
 * which NextToken() reads another, or reduces a finished phrase to its value; GotoState() then
 * gives the state to continue in. Variables and columns are read during scanning, so their fields
 * and columnvalue must be set before Parse(). TokenError records syntax errors and MathError
 * errors of value; either one makes ParseValue 0.
 */
#include "mathparser.h"

#include <algorithm>
#include <cmath>

#include <numerics/arrays.h>
#include <numerics/numbertext.h>
#include <numerics/random.h>
#include <numerics/truncate.h>
#include <platform/dialogs.h>

namespace vemra {

namespace {
// The function names in the order the scanner tries them.
const std::array<QString, 13>& mathparserfunctions() {
  // IsFunc() compares whole upper-cased words, so entries must be upper case, and SQR is not
  // mistaken for the start of SQRT in either order. A name added here also needs its own test in
  // applyfunction(), which truncates for a name that matches no test.
  static const std::array<QString, 13> names = {
      QStringLiteral("ABS"),   QStringLiteral("ATAN"), QStringLiteral("ASIN"), QStringLiteral("COS"),
      QStringLiteral("EXP"),   QStringLiteral("LN"),   QStringLiteral("ROUND"), QStringLiteral("SIN"),
      QStringLiteral("SQRT"),  QStringLiteral("SQR"),  QStringLiteral("TAN"),   QStringLiteral("GTZER"),
      QStringLiteral("TRUNC")};
  return names;
}

// The production that each of the states that always reduce reduces by.
int reductionofstate(int state) {
  // In these states a complete phrase lies on top of the stack: in state 10 a number was just
  // shifted, in state 29 the closing parenthesis of a function call.
  switch (state) {
    case 6: return 10;
    case 8: return 12;
    case 10: return 15;
    case 17: return 9;
    case 23: return 4;
    case 24: return 5;
    case 25: return 7;
    case 27: return 14;
    case 29: return 16;
    default: return 100;  // state 80
  }
}

bool mathparserdigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Arguments beyond these magnitudes are math errors: the trigonometric
// functions have lost every digit there, EXP overflows, and ROUND and TRUNC
// leave the range of whole numbers they are meant for.
constexpr double parsertriglimit = 9e18;
constexpr double parserexplimit = 11356;
constexpr double parserwholelimit = 1e9;
// |cos v| below this is a pole of the tangent.
constexpr double parsertanpole = 1e-12;
}  // namespace

// A whole y is handled by multiplication, so a negative base works: (-2)^3 is -8, whereas the
// logarithm in the last line gives NaN for it. 0^0 is 1. Zero to a negative power comes out
// infinite, which binary() turns into a math error through checked().
double expressionpower(double x, double y) {
  if (y == 0) return 1;
  if (x == 0 && y > 0) return 0;
  if (y == std::trunc(y) && std::fabs(y) <= 2147483647.0) {
    auto n = static_cast<std::int64_t>(std::fabs(y));
    double p = 1;
    // Up to 1024 factors are multiplied one by one, stopping once the product is 0 or infinite.
    // Above that, squaring needs one step per bit of n: 1025 is 1024 + 1, so p takes up x and then
    // x^1024, in 11 steps.
    if (n <= 1024) {
      for (std::int64_t k = 0; k < n; ++k) {
        p *= x;
        if (p == 0 || std::isinf(p)) break;
      }
    } else {
      for (double square = x; n > 0; n >>= 1, square *= square)
        if (n & 1) p *= square;
    }
    return y < 0 ? 1 / p : p;
  }
  return std::exp(y * std::log(x));
}

// Positions count from 1, so callers compare with FInput.size() inclusively before they read a
// character.
QChar Tmathparser::at(int position) const { return FInput.at(position - 1); }

// Returns the position just behind the name, or from itself when no name starts there; the length
// is the result minus from.
int Tmathparser::identifierend(int from, bool percent) const {
  int p = from;
  while (p <= FInput.size()) {
    const QChar c = at(p);
    if (!(c.isLetter() || mathparserdigit(c) || c == QLatin1Char('_') || (percent && c == QLatin1Char('%')))) break;
    ++p;
  }
  return p;
}

// Position moves only on a match, so NextToken() can try name after name from the same place. The
// whole word has to match: COSX is not COS, and a word starting with "%" yields an empty text here
// and matches nothing.
bool Tmathparser::IsFunc(const QString& name) {
  const int end = identifierend(Position, false);
  if (FInput.mid(Position - 1, end - Position).toUpper() != name) return false;
  CurrToken.FuncName = name;
  Position = end;
  return true;
}

// A doubled quote stands for one quote: %"a""b" gives the name %a"b, with end behind the last
// quote. Without a closing quote the result is false and name may be partly filled; IsVar() then
// overwrites it.
bool Tmathparser::quotedreference(int from, QString& name, int& end) const {
  if (at(from) != QLatin1Char('%') || from + 1 > FInput.size() || at(from + 1) != QLatin1Char('"')) return false;
  name = QStringLiteral("%");
  for (int p = from + 2; p <= FInput.size(); ++p) {
    if (at(p) != QLatin1Char('"')) {
      name += at(p);
    } else if (p + 1 <= FInput.size() && at(p + 1) == QLatin1Char('"')) {
      name += QLatin1Char('"');
      ++p;
    } else {
      end = p + 1;
      return true;
    }
  }
  return false;
}

bool Tmathparser::IsVar(double& value) {
  QString name;
  int end;
  if (!quotedreference(Position, name, end)) {
    end = identifierend(Position, true);
    name = FInput.mid(Position - 1, end - Position);
  }
  // Position passes the name even if it turns out to be unknown. TokenLen is still 0 then, so
  // error() does not step back over it.
  Position = end;
  bool found = false;
  MathParserGetVar(name, value, found);
  return found;
}

// Case is ignored, and columnvalue receives the column name upper-cased and without its "%". A
// column reference always counts as found: when columnvalue fails, that is a math error and not a
// syntax error, and with no columnvalue set the reference reads as 0.
void Tmathparser::MathParserGetVar(const QString& name, double& value, bool& Found) {
  const QString v = name.toUpper();
  Found = true;
  if (v.startsWith(QLatin1Char('%'))) {
    value = 0;
    if (columnvalue && !columnvalue(v.mid(1), value)) {
      MathError = true;
      value = 0;
    }
    return;
  }
  struct Tvariable {
    const char* name;
    double Tmathparser::*field;
  };
  static const Tvariable fields[] = {
      {"X", &Tmathparser::pvarx},      {"L", &Tmathparser::pvarxl},         {"R", &Tmathparser::pvarxr},
      {"U", &Tmathparser::pvarxu},     {"D", &Tmathparser::pvarxd},         {"I", &Tmathparser::pvari},
      {"J", &Tmathparser::pvarj},      {"MEAN", &Tmathparser::pmean},       {"MEDIAN", &Tmathparser::pmedian},
      {"IQR", &Tmathparser::piqr},     {"MIN", &Tmathparser::pmin},         {"MAX", &Tmathparser::pmax},
      {"N", &Tmathparser::pn},         {"INTEGRAL", &Tmathparser::pintegral}, {"SUM", &Tmathparser::psum},
      {"STDEV", &Tmathparser::pstdev}};
  for (const Tvariable& f : fields)
    if (v == QLatin1String(f.name)) {
      value = this->*f.field;
      return;
    }
  // The draw happens while scanning, so each mention in the expression gets a number of its own.
  if (v == QLatin1String("RANDOM"))
    value = randomuniform();
  else if (v == QLatin1String("NORMAL"))
    value = randomnormal();
  else if (v == QLatin1String("PI"))
    value = 3.141592653589793;
  else
    Found = false;
}

// A number: digits with at most one ".", then optionally "E", a sign and at
// most four exponent digits. "." alone is no number.
TokenTypes Tmathparser::scannumber() {
  const int start = Position;
  int p = Position;
  bool point = false;
  QString text;
  for (; p <= FInput.size(); ++p) {
    const QChar c = at(p);
    if (mathparserdigit(c)) {
      text += c;
    } else if (c == QLatin1Char('.') && !point) {
      text += c;
      point = true;
    } else {
      break;
    }
  }
  // Tested before the exponent, so ".E5" is refused too. Position stays on the point.
  if (text == QLatin1String(".")) {
    TokenLen = 0;
    return TokenTypes::Bad;
  }
  // An "E" right behind the digits is read as the exponent mark, not as the start of a name. A
  // fifth exponent digit begins a new number: 1E00012 scans as 1E0001 and then 2, which Parse()
  // rejects because an operator is expected.
  if (p <= FInput.size() && at(p).toUpper() == QLatin1Char('E')) {
    text += QLatin1Char('E');
    ++p;
    if (p <= FInput.size() && (at(p) == QLatin1Char('+') || at(p) == QLatin1Char('-'))) text += at(p++);
    for (int digits = 0; digits < 4 && p <= FInput.size() && mathparserdigit(at(p)); ++digits) text += at(p++);
  }
  if (text.startsWith(QLatin1Char('.'))) text.prepend(QLatin1Char('0'));
  double value = 0;
  if (!texttofinite(text, QLatin1Char('.'), value)) {
    MathError = true;
    // A stack overflow already found stays the parse's error.
    if (TokenError == 0) TokenError = 7;
    Position = p;
    TokenLen = 0;
    return TokenTypes::EOL;
  }
  CurrToken.Value = value;
  Position = p;
  TokenLen = p - start;
  return TokenTypes::Num;
}

// For an accepted token Position ends up behind it and TokenLen is its length, which lets error()
// step back to its start. Refused tokens, "!" and the end of the input have length 0. Function
// names and MOD are tried before variables.
TokenTypes Tmathparser::NextToken() {
  while (Position <= FInput.size() && at(Position) == QLatin1Char(' ')) ++Position;
  TokenLen = 0;
  if (Position > FInput.size()) return TokenTypes::EOL;
  const QChar c = at(Position);
  if (c == QLatin1Char('!')) return TokenTypes::ERR;
  if (mathparserdigit(c) || c == QLatin1Char('.')) return scannumber();
  if (c.isLetter() || c == QLatin1Char('%')) {
    const int start = Position;
    for (const QString& name : mathparserfunctions())
      if (IsFunc(name)) {
        TokenLen = Position - start;
        return TokenTypes::Func;
      }
    if (IsFunc(QStringLiteral("MOD"))) {
      TokenLen = Position - start;
      return TokenTypes::Modu;
    }
    double value = 0;
    if (!IsVar(value)) return TokenTypes::Bad;
    CurrToken.Value = value;
    TokenLen = Position - start;
    return TokenTypes::Num;
  }
  TokenTypes kind = TokenTypes::Bad;
  switch (c.unicode()) {
    case '+': kind = TokenTypes::Plus; break;
    case '-': kind = TokenTypes::Minus; break;
    case '*': kind = TokenTypes::Times; break;
    case '/': kind = TokenTypes::Divide; break;
    case '^': kind = TokenTypes::Expo; break;
    case '(': kind = TokenTypes::OParen; break;
    case ')': kind = TokenTypes::CParen; break;
    default: return TokenTypes::Bad;
  }
  ++Position;
  TokenLen = 1;
  return kind;
}

// Entries run from 1 to stacksize, and a StackTop of 0 means empty. On a full stack the token is
// dropped and error 1 ends the loop in Parse().
void Tmathparser::Push(const TokenRec& token) {
  if (StackTop == stacksize) {
    TokenError = 1;
    return;
  }
  Stack[static_cast<std::size_t>(++StackTop)] = token;
}

TokenRec Tmathparser::Pop() { return Stack[static_cast<std::size_t>(StackTop--)]; }

// The push has to come first, since NextToken() overwrites CurrToken with the value or function
// name of the following token.
void Tmathparser::Shift(int state) {
  CurrToken.State = static_cast<std::uint8_t>(state);
  Push(CurrToken);
  TokenType = NextToken();
}

void Tmathparser::error(int code) {
  TokenError = code;
  Position -= TokenLen;
}

// Shared by the states that expect an operand. The "!" token stops the parse as a math error with
// TokenError still 0; other unsuitable tokens are error 3.
bool Tmathparser::operandstart() {
  switch (TokenType) {
    case TokenTypes::Num: Shift(10); break;
    case TokenTypes::Func: Shift(11); break;
    case TokenTypes::Minus: Shift(5); break;
    case TokenTypes::OParen: Shift(9); break;
    case TokenTypes::ERR: MathError = true; return false;
    default: error(3);
  }
  return true;
}

// s is the state uncovered by popping the phrase. The productions form levels: 1 to 3 are sums, 4
// to 6 products, 7, 8 and 100 powers and mod, 9 and 10 signed operands, the rest numbers,
// parentheses and calls. A product behind "+" (state 12) goes to 21, where "*" can still extend it
// before the sum is reduced.
int Tmathparser::GotoState(int production) const {
  const int s = Stack[static_cast<std::size_t>(StackTop)].State;
  if (production <= 3) return s == 0 ? 1 : s == 9 ? 19 : 28;
  if (production <= 6) {
    if (s == 12) return 21;
    if (s == 13) return 22;
    return 2;
  }
  if (production <= 8 || production == 100) {
    switch (s) {
      case 14: return 23;
      case 15: return 24;
      case 16: return 25;
      case 40: return 80;
      default: return 3;
    }
  }
  if (production <= 10) return 4;
  // Behind a unary minus (state 5) the operand goes to 17, where production 9 negates it. That
  // result lands in state 4, which accepts "^", so -2^2 is (-2)^2 = 4.
  if (production == 12) return s == 5 ? 17 : 6;
  return 8;
}

// Parsing goes on with fallback, so a syntax error further along is still found. The fallback does
// not reach ParseValue, which becomes 0.
double Tmathparser::checked(double value, double fallback) {
  if (std::isfinite(value)) return value;
  MathError = true;
  return fallback;
}

double Tmathparser::binary(int production, double left, double right) {
  // Tested before the divisors, so a missing value divided by 0 is missing and not a math error.
  if (left == missingvalue || right == missingvalue) return missingvalue;
  switch (production) {
    case 1: return checked(left + right, right);
    case 2: return checked(left - right, right);
    case 4: return checked(left * right, right);
    case 5:
      if (right == 0) {
        MathError = true;
        return right;
      }
      return checked(left / right, right);
    case 7: return checked(expressionpower(left, right), right);
    default: {  // 100: mod, on the operands rounded to whole numbers (ties to even)
      // Rounding can make the divisor 0: 5 mod 0.4 is a math error. fmod keeps the sign of the
      // left operand, so -7 mod 3 is -1.
      const double divisor = std::nearbyint(right);
      if (divisor == 0) {
        MathError = true;
        return right;
      }
      return checked(std::fmod(std::nearbyint(left), divisor), right);
    }
  }
}

double Tmathparser::applyfunction(const QString& name, double v) {
  if (v == missingvalue) return missingvalue;
  const auto fail = [&] {
    MathError = true;
    return v;
  };
  if (name == QLatin1String("ABS")) return std::fabs(v);
  if (name == QLatin1String("ATAN")) return std::atan(v);
  if (name == QLatin1String("ASIN")) return v < -1 || v > 1 ? fail() : std::asin(v);
  if (name == QLatin1String("COS")) return std::fabs(v) > parsertriglimit ? fail() : std::cos(v);
  // exp() overflows a double from about 710 on, so checked() catches what lies between there and
  // the limit. The limit applies to both signs: EXP(-800) is 0, EXP(-12000) a math error.
  if (name == QLatin1String("EXP")) return std::fabs(v) > parserexplimit ? fail() : checked(std::exp(v), v);
  if (name == QLatin1String("LN")) return v <= 0 ? fail() : std::log(v);
  if (name == QLatin1String("ROUND")) return std::fabs(v) > parserwholelimit ? fail() : std::nearbyint(v);
  if (name == QLatin1String("SIN")) return std::fabs(v) > parsertriglimit ? fail() : std::sin(v);
  if (name == QLatin1String("SQRT")) return v < 0 ? fail() : std::sqrt(v);
  if (name == QLatin1String("SQR")) return checked(v * v, v);
  if (name == QLatin1String("TAN")) {
    const double c = std::cos(v);
    return std::fabs(v) > parsertriglimit || std::fabs(c) < parsertanpole ? fail() : std::sin(v) / c;
  }
  if (name == QLatin1String("GTZER")) return v > 0 ? 1 : 0;
  // TRUNC
  return std::fabs(v) > parserwholelimit ? fail() : static_cast<double>(truncate(v));
}

// Pops the phrase from its last symbol to its first and pushes one entry for it: for 7 - 2 the
// pops give 2, the minus and 7. CurrToken is free to hold the result, because no state reached by
// a reduction shifts a number or a function. At least one entry is popped, so the push cannot
// overflow.
void Tmathparser::Reduce(int production) {
  switch (production) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 100: {
      const TokenRec right = Pop();
      Pop();
      const TokenRec left = Pop();
      CurrToken.Value = binary(production, left.Value, right.Value);
      break;
    }
    case 9: {
      const TokenRec operand = Pop();
      Pop();
      CurrToken.Value = operand.Value == missingvalue ? missingvalue : -operand.Value;
      break;
    }
    case 14:
      Pop();
      CurrToken = Pop();
      Pop();
      break;
    case 16: {
      Pop();
      const TokenRec argument = Pop();
      Pop();
      const TokenRec func = Pop();
      CurrToken.Value = applyfunction(func.FuncName, argument.Value);
      break;
    }
    default:  // 3, 6, 8, 10, 12, 15: the phrase is its one symbol
      CurrToken = Pop();
  }
  // GotoState() reads the top of the stack, so it must run after the pops and before the push.
  CurrToken.State = static_cast<std::uint8_t>(GotoState(production));
  Push(CurrToken);
}

void Tmathparser::Parse() {
  Position = 1;
  StackTop = 0;
  TokenError = 0;
  MathError = false;
  ParseError = false;
  CurrToken = TokenRec{};
  Push(CurrToken);
  TokenType = NextToken();
  // The first action runs even when the first token was a rejected number.
  bool stop = false;
  // In 1+2*3 the 1 is reduced through states 10, 8, 6, 4, 3 and 2 to state 1, "+" shifts 12, and
  // the 2 ends in 21. There "*" is shifted, the 3 reaches 23, and production 4 makes 6, again in
  // state 21. At the end of the input production 1 makes 7 in state 1, which accepts.
  do {
    const TokenTypes t = TokenType;
    switch (const int state = Stack[static_cast<std::size_t>(StackTop)].State) {
      case 0: case 9: case 12: case 13: case 14: case 15: case 16: case 20: case 40:
        stop = !operandstart();
        break;
      case 1:
        if (t == TokenTypes::EOL) stop = true;  // accepted
        else if (t == TokenTypes::Plus) Shift(12);
        else if (t == TokenTypes::Minus) Shift(13);
        else error(4);
        break;
      case 2: case 21: case 22:
        if (t == TokenTypes::Times) Shift(14);
        else if (t == TokenTypes::Divide) Shift(15);
        else Reduce(state == 2 ? 3 : state == 21 ? 1 : 2);
        break;
      // State 80 reduces at once and leads back here, so mod groups from the left: 17 mod 10 mod 4
      // is 7 mod 4 = 3.
      case 3:
        if (t == TokenTypes::Modu) Shift(40);
        else Reduce(6);
        break;
      // A further "^" is shifted before the earlier one is reduced, so powers group from the
      // right: 2^3^2 is 2^9 = 512.
      case 4:
        if (t == TokenTypes::Expo) Shift(16);
        else Reduce(8);
        break;
      // A second minus is not accepted directly behind the first: --2 is error 3, while -(-2)
      // parses.
      case 5:
        if (t == TokenTypes::Num) Shift(10);
        else if (t == TokenTypes::Func) Shift(11);
        else if (t == TokenTypes::OParen) Shift(9);
        else error(3);
        break;
      case 11:
        if (t == TokenTypes::OParen) Shift(20);
        else error(5);
        break;
      case 19: case 28:
        if (t == TokenTypes::Plus) Shift(12);
        else if (t == TokenTypes::Minus) Shift(13);
        else if (t == TokenTypes::CParen) Shift(state == 19 ? 27 : 29);
        else error(6);
        break;
      // States 23 and 24 reduce without looking at the next token, so "mod"
      // cannot follow the right operand of "*" or "/".
      default: Reduce(reductionofstate(state));
    }
  } while (!stop && TokenError == 0);
  // With ParseError set, a TokenError of 0 tells a pure math error from a syntax error.
  if (TokenError != 0 || MathError) {
    ParseError = true;
    ParseValue = 0;
  } else {
    ParseValue = Stack[static_cast<std::size_t>(StackTop)].Value;
  }
}

// Writes a reference that IsVar() reads back as the same name, apart from case: a b becomes %"a
// b", and 5" becomes %"5""". A leading digit needs no quotes, since the "%" already marks a name.
QString columnreferencetext(const QString& name) {
  const bool plain = std::all_of(name.begin(), name.end(), [](QChar c) {
    return c.isLetter() || mathparserdigit(c) || c == QLatin1Char('_');
  });
  if (plain) return QLatin1Char('%') + name;
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QStringLiteral("%\"") + quoted + QLatin1Char('"');
}

// Codes outside 1 to 7 give an empty text, and MathParserParseError() then shows only " -
// aborting".
QString Tmathparser::parseerrortext(int code) {
  switch (code) {
    case 1: return QStringLiteral("Parser stack overflow");
    case 2: return QStringLiteral("Bad argument value");
    case 3: return QStringLiteral("Expected expression");
    case 4: return QStringLiteral("Expected operator");
    case 5: return QStringLiteral("Expected opening parenthesis");
    case 6: return QStringLiteral("Expected operator or closing parenthesis.");
    case 7: return QStringLiteral("Invalid number");
    default: return {};
  }
}

void Tmathparser::MathParserParseError(int code) {
  dialogs().showerror(parseerrortext(code) + QStringLiteral(" - aborting"));
}

}  // namespace vemra
