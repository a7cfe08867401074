// The runtime library of the script language: arithmetic, text, conversion,
// random numbers, the two dialogs and the array routines, with the constants
// True, False, nil and the array element types.

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <cmath>
#include <stdexcept>

#include <numerics/runtimerandom.h>
#include <numerics/truncate.h>

#include "scriptnodes.h"

namespace vemra::script {

namespace {

// The ids that tie the name table to Tbuiltincall. A new routine needs an id, a table entry, a
// result type and a case in the evaluating methods.
enum Tbuiltin {
  bAbs, bSqr, bSqrt, bSin, bCos, bArcTan, bExp, bLn, bPower, bTrunc, bRound, bFrac, bInt, bOdd, bOrd, bChr,
  bInc, bDec, bLength, bCopy, bPos, bDelete, bInsert, bUpperCase, bLowerCase, bTrim, bIntToStr, bFloatToStr,
  bStrToInt, bStrToFloat, bRandom, bRandomize, bShowMessage, bInputBox, bHigh, bLow, bSetLength,
  bVarArrayCreate, bVarArrayLowBound, bVarArrayHighBound, bVarArrayDimCount, bVarIsArray
};

// Array element types of VarArrayCreate, with their customary codes.
constexpr int varInteger = 3, varDouble = 5, varVariant = 12, varString = 256;

// Keyed by the name in lower case. The numbers after the id are the fewest and most arguments and
// the index of the argument the routine stores into, -1 when it stores into none: Insert changes
// its second argument, hence 1.
const QHash<QString, Tbuiltininfo>& builtintable() {
  static const QHash<QString, Tbuiltininfo> table = {
      {QStringLiteral("abs"), {bAbs, 1, 1, -1}},
      {QStringLiteral("sqr"), {bSqr, 1, 1, -1}},
      {QStringLiteral("sqrt"), {bSqrt, 1, 1, -1}},
      {QStringLiteral("sin"), {bSin, 1, 1, -1}},
      {QStringLiteral("cos"), {bCos, 1, 1, -1}},
      {QStringLiteral("arctan"), {bArcTan, 1, 1, -1}},
      {QStringLiteral("exp"), {bExp, 1, 1, -1}},
      {QStringLiteral("ln"), {bLn, 1, 1, -1}},
      {QStringLiteral("power"), {bPower, 2, 2, -1}},
      {QStringLiteral("trunc"), {bTrunc, 1, 1, -1}},
      {QStringLiteral("round"), {bRound, 1, 1, -1}},
      {QStringLiteral("frac"), {bFrac, 1, 1, -1}},
      {QStringLiteral("int"), {bInt, 1, 1, -1}},
      {QStringLiteral("odd"), {bOdd, 1, 1, -1}},
      {QStringLiteral("ord"), {bOrd, 1, 1, -1}},
      {QStringLiteral("chr"), {bChr, 1, 1, -1}},
      {QStringLiteral("inc"), {bInc, 1, 2, 0}},
      {QStringLiteral("dec"), {bDec, 1, 2, 0}},
      {QStringLiteral("length"), {bLength, 1, 1, -1}},
      {QStringLiteral("copy"), {bCopy, 2, 3, -1}},
      {QStringLiteral("pos"), {bPos, 2, 2, -1}},
      {QStringLiteral("delete"), {bDelete, 3, 3, 0}},
      {QStringLiteral("insert"), {bInsert, 3, 3, 1}},
      {QStringLiteral("uppercase"), {bUpperCase, 1, 1, -1}},
      {QStringLiteral("lowercase"), {bLowerCase, 1, 1, -1}},
      {QStringLiteral("trim"), {bTrim, 1, 1, -1}},
      {QStringLiteral("inttostr"), {bIntToStr, 1, 1, -1}},
      {QStringLiteral("floattostr"), {bFloatToStr, 1, 1, -1}},
      {QStringLiteral("strtoint"), {bStrToInt, 1, 1, -1}},
      {QStringLiteral("strtofloat"), {bStrToFloat, 1, 1, -1}},
      {QStringLiteral("random"), {bRandom, 0, 1, -1}},
      {QStringLiteral("randomize"), {bRandomize, 0, 0, -1}},
      {QStringLiteral("showmessage"), {bShowMessage, 1, 1, -1}},
      {QStringLiteral("inputbox"), {bInputBox, 3, 3, -1}},
      {QStringLiteral("high"), {bHigh, 1, 1, -1}},
      {QStringLiteral("low"), {bLow, 1, 1, -1}},
      {QStringLiteral("setlength"), {bSetLength, 2, 3, 0}},
      {QStringLiteral("vararraycreate"), {bVarArrayCreate, 2, 2, -1}},
      {QStringLiteral("vararraylowbound"), {bVarArrayLowBound, 2, 2, -1}},
      {QStringLiteral("vararrayhighbound"), {bVarArrayHighBound, 2, 2, -1}},
      {QStringLiteral("vararraydimcount"), {bVarArrayDimCount, 1, 1, -1}},
      {QStringLiteral("varisarray"), {bVarIsArray, 1, 1, -1}},
  };
  return table;
}

[[noreturn]] void invalidfloat() { fail(QStringLiteral("Invalid floating point operation")); }

// The library reports a value it cannot truncate by an exception; it is turned into a script error
// here, so that it ends the script with a message.
std::int64_t checkedtrunc(double x) {
  try {
    return vemra::truncate(x);
  } catch (const std::domain_error&) {
    invalidfloat();
  }
}

// Text routines, counted from 1 as in Pascal: a start below 1 counts as 1, a
// negative count as 0, and ranges are clipped to the text.
QString copytext(const QString& s, std::int64_t index, std::int64_t count) {
  // Raising the start does not shorten the count: three characters from -2 are the first three of
  // the text.
  if (index < 1) index = 1;
  if (count <= 0 || index > s.size()) return {};
  // The count is compared with what is left, never added to the start, so a count of INT64_MAX
  // cannot overflow. In a text of 5, start 4 and count 10 give 2 characters.
  return s.mid(index - 1, std::min<std::int64_t>(count, s.size() - index + 1));
}

QString deletetext(QString s, std::int64_t index, std::int64_t count) {
  // Unlike copytext, a start below 1 is not raised here: any start outside the text leaves it
  // unchanged.
  if (index < 1 || index > s.size() || count <= 0) return s;
  s.remove(index - 1, std::min<std::int64_t>(count, s.size() - index + 1));
  return s;
}

QString inserttext(const QString& part, QString s, std::int64_t index) {
  // One past the end is a valid position and appends; larger positions append too.
  index = std::clamp<std::int64_t>(index, 1, s.size() + 1);
  s.insert(index - 1, part);
  return s;
}

// Strips spaces and all control characters, that is codes up to 32, from both ends. A text of
// nothing else becomes empty.
QString trimtext(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a].unicode() <= ' ') ++a;
  while (b > a && s[b - 1].unicode() <= ' ') --b;
  return s.mid(a, b - a);
}

Tvalue texttoint(const QString& s) {
  const QString t = trimtext(s);
  checkrun();  // a long text takes long to trim
  bool ok = false;
  // A leading $ selects hexadecimal: "$1F" gives 31. The sign is looked for only at the very
  // start, so "-$1F" is read as decimal and refused.
  const qlonglong v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
  if (!ok) fail(QStringLiteral("'%1' is not a valid integer value").arg(s));
  return Tvalue::integer(v);
}

Tvalue texttofloat(const QString& s) {
  bool ok = false;
  // The C locale keeps the decimal point a point, whatever the user's regional settings are.
  const double v = QLocale::c().toDouble(trimtext(s), &ok);
  checkrun();  // a long text takes long to trim
  if (!ok) fail(QStringLiteral("'%1' is not a valid floating point value").arg(s));
  return Tvalue::real(v);
}

// A variant array gets the kind unassigned as its element kind. Codes other than the four
// constants are a run-time error.
Tkind elementkind(std::int64_t vartype) {
  switch (vartype) {
    case varDouble: return Tkind::real;
    case varInteger: return Tkind::integer;
    case varString: return Tkind::text;
    case varVariant: return Tkind::unassigned;
    default: fail(QStringLiteral("Unsupported array type %1").arg(vartype));
  }
}

// The result refers to the array inside v, so callers keep the value in a local variable for as
// long as they use the reference.
const Tarray& arrayof(const Tvalue& v) {
  if (v.kind() != Tkind::array) typemismatch();
  return v.asarray();
}

// Scripts count dimensions from 1, Tarray from 0.
int dimension(const Tarray& a, std::int64_t d) {
  if (d < 1 || d > a.dims) fail(QStringLiteral("Invalid array dimension"));
  return static_cast<int>(d - 1);
}

// A new array of the given shape from 0 that keeps the elements the old one
// shares with it.
Tvalue resized(const Tvalue& old, int dims, const std::int64_t* n, Tkind elem) {
  const std::int64_t lo[2] = {0, 0};
  // A length of 0 gives the upper bound -1, an empty dimension.
  const std::int64_t hi[2] = {n[0] - 1, dims == 2 ? n[1] - 1 : -1};
  if (n[0] < 0 || (dims == 2 && n[1] < 0)) fail(QStringLiteral("Range check error"));
  // An existing array keeps its element kind; the kind passed in counts only when there is no
  // array yet.
  if (old.kind() == Tkind::array) elem = old.asarray().elem;
  Tarray* a = Tarray::make(dims, lo, hi, elem);
  Tvalue result = Tvalue::array(a);
  // With a different number of dimensions nothing is carried over, and the new array keeps its
  // initial elements.
  if (old.kind() == Tkind::array && old.asarray().dims == dims) {
    const Tarray& b = old.asarray();
    // Elements are matched by their distance from the lower bound, not by index: an array 1..3
    // resized to 5 has its elements at 0, 1 and 2 afterwards.
    for (std::int64_t i = 0; i <= std::min(hi[0], b.hi[0] - b.lo[0]); ++i) {
      checkrun();
      if (dims == 1) {
        a->set(i, b.get(i));
      } else {
        // Flat positions are worked out separately for each array because the row lengths may
        // differ: going from 2 x 3 to 2 x 4, element (1, 0) moves from position 3 to position 4.
        for (std::int64_t j = 0; j <= std::min(hi[1], b.hi[1] - b.lo[1]); ++j)
          a->set(i * a->length(1) + j, b.get(i * b.length(1) + j));
      }
    }
  }
  return result;
}

// A call of one built-in routine, chosen by id. The three evaluating methods hand over to each
// other: eval wraps what evalreal or ordinal computes, and those two fall back on eval for the ids
// they do not handle. An id that eval passes on must therefore have its own case at the other end,
// or the calls would go round without end.
class Tbuiltincall : public Texpr {
 public:
  // The type is set in the body because resulttype() looks at args, which must have been moved in
  // by then.
  Tbuiltincall(int i, Texprs a, Tkind k) : id(i), args(std::move(a)), aux(k) { type = resulttype(); }

  Tvalue eval(Trun& r) const override {
    switch (id) {
      case bAbs: case bSqr: case bTrunc: case bRound: case bOdd: case bOrd: case bLength: case bHigh: case bLow:
      case bStrToInt: case bPos: case bVarArrayLowBound: case bVarArrayHighBound: case bVarArrayDimCount:
        return ordinalresult(r);
      case bSqrt: case bSin: case bCos: case bArcTan: case bExp: case bLn: case bPower: case bFrac: case bInt:
      case bStrToFloat:
        return Tvalue::real(evalreal(r));
      case bRandom:
        if (args.empty()) return Tvalue::real(runtimerandom());
        return ordinalresult(r);
      case bInc:
      case bDec: {
        // The step is evaluated before the variable is read, so a step expression that changes the
        // variable takes effect first. Without a second argument the step is 1.
        const std::int64_t n = args.size() > 1 ? args[1]->evalint(r) : 1;
        const std::int64_t v = args[0]->evalint(r);
        std::int64_t w = 0;
        // Overflow is detected instead of wrapping round, and before the store, so the variable
        // keeps its old value when the error is raised.
        if (id == bInc ? __builtin_add_overflow(v, n, &w) : __builtin_sub_overflow(v, n, &w))
          fail(QStringLiteral("Integer overflow"));
        args[0]->store(r, Tvalue::integer(w));
        return {};
      }
      case bChr: {
        const std::int64_t n = args[0]->evalint(r);
        // A character is a single UTF-16 unit, which sets the upper limit.
        if (n < 0 || n > 0xFFFF) fail(QStringLiteral("Range check error"));
        return Tvalue::text(QString(QChar(static_cast<char16_t>(n))));
      }
      case bCopy: {
        const QString s = totext(args[0]->eval(r));
        const std::int64_t i = args[1]->evalint(r);
        // A missing count means the rest of the text; copytext clips it.
        const std::int64_t n = args.size() > 2 ? args[2]->evalint(r) : INT64_MAX;
        return Tvalue::text(copytext(s, i, n));
      }
      case bDelete: {
        const QString s = totext(args[0]->eval(r));
        const std::int64_t i = args[1]->evalint(r);
        args[0]->store(r, Tvalue::text(deletetext(s, i, args[2]->evalint(r))));
        return {};
      }
      case bInsert: {
        const QString part = totext(args[0]->eval(r));
        const QString s = totext(args[1]->eval(r));
        needtext(part.size() + s.size());
        args[1]->store(r, Tvalue::text(inserttext(part, s, args[2]->evalint(r))));
        return {};
      }
      case bUpperCase: return Tvalue::text(totext(args[0]->eval(r)).toUpper());
      case bLowerCase: return Tvalue::text(totext(args[0]->eval(r)).toLower());
      case bTrim: return Tvalue::text(trimtext(totext(args[0]->eval(r))));
      case bIntToStr: return Tvalue::text(QString::number(args[0]->evalint(r)));
      case bFloatToStr: return Tvalue::text(formatreal(args[0]->evalreal(r)));
      case bRandomize:
        // The cast keeps the low 32 bits of the clock in milliseconds, the part that changes from
        // call to call.
        setruntimeseed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
        return {};
      case bShowMessage: {
        const QString s = totext(args[0]->eval(r));
        // The argument has been evaluated by now, so its side effects and errors occur even when
        // no handler is installed.
        if (r.engine->onshowmessage) r.engine->onshowmessage(s);
        return {};
      }
      case bInputBox: {
        const QString caption = totext(args[0]->eval(r));
        const QString prompt = totext(args[1]->eval(r));
        const QString value = totext(args[2]->eval(r));
        // Without a handler the offered value is the answer, just as if the user had accepted it.
        return Tvalue::text(r.engine->oninputbox ? r.engine->oninputbox(caption, prompt, value) : value);
      }
      case bSetLength: {
        // The lengths are evaluated before the old value is read, so changes they make to the
        // variable are not lost. The second length stays 0 and unused for one dimension.
        std::int64_t n[2] = {args[1]->evalint(r), args.size() > 2 ? args[2]->evalint(r) : 0};
        const Tvalue old = args[0]->eval(r);
        // A text with one length is cut or filled with spaces: "abc" set to 5 gets two spaces at
        // its end. In every other case, also a text with two lengths, the variable receives an
        // array.
        if (old.kind() == Tkind::text && args.size() == 2) {
          if (n[0] < 0 || n[0] > Tarray::maxelements) fail(QStringLiteral("Range check error"));
          needtext(n[0]);
          QString s = old.astext();
          s.resize(n[0], QLatin1Char(' '));
          args[0]->store(r, Tvalue::text(s));
        } else {
          args[0]->store(r, resized(old, static_cast<int>(args.size()) - 1, n, aux));
        }
        return {};
      }
      case bVarArrayCreate: {
        const Tvalue bounds = args[0]->eval(r);
        const Tarray& b = arrayof(bounds);
        // Two numbers give one dimension and four give two: [1, 3, 1, 4] becomes rows 1..3 and
        // columns 1..4.
        if (b.count() != 2 && b.count() != 4) fail(QStringLiteral("Array bounds expected as [low, high] or [low1, high1, low2, high2]"));
        std::int64_t lo[2], hi[2];
        for (int d = 0; d < b.count() / 2; ++d) {
          lo[d] = toordinal(b.get(2 * d));
          hi[d] = toordinal(b.get(2 * d + 1));
        }
        const Tkind elem = elementkind(args[1]->evalint(r));
        return Tvalue::array(Tarray::make(static_cast<int>(b.count() / 2), lo, hi, elem));
      }
      case bVarIsArray: return Tvalue::boolean(args[0]->eval(r).kind() == Tkind::array);
      default: typemismatch();
    }
  }

  // Computes the real-valued routines without wrapping the result in a Tvalue, which helps nested
  // formulas; the other ids go through eval and are converted.
  double evalreal(Trun& r) const override {
    switch (id) {
      case bSqrt: return std::sqrt(args[0]->evalreal(r));
      case bSin: return std::sin(args[0]->evalreal(r));
      case bCos: return std::cos(args[0]->evalreal(r));
      case bArcTan: return std::atan(args[0]->evalreal(r));
      case bExp: return std::exp(args[0]->evalreal(r));
      case bLn: return std::log(args[0]->evalreal(r));
      case bPower: {
        // Evaluated in a statement of its own to fix the order: C++ leaves the order of evaluating
        // function arguments open.
        const double x = args[0]->evalreal(r);
        return std::pow(x, args[1]->evalreal(r));
      }
      case bFrac: {
        const double x = args[0]->evalreal(r);
        // Truncation goes towards zero, so the fraction keeps the sign: -2.75 gives -0.75.
        return x - std::trunc(x);
      }
      case bInt: return std::trunc(args[0]->evalreal(r));
      case bStrToFloat: return texttofloat(totext(args[0]->eval(r))).asreal();
      default: return toreal(eval(r));
    }
  }

  std::int64_t evalint(Trun& r) const override {
    // When the type is known to be integer, the value is computed directly. Otherwise, as with Abs
    // of an argument of unknown type, the value decides at run time and is then converted.
    return type == Tkind::integer ? ordinal(r) : toint(eval(r));
  }

 private:
  // The kind that is known before the script runs. Unassigned stands for a result whose kind
  // depends on the values, and for routines that return nothing.
  Tkind resulttype() const {
    switch (id) {
      case bAbs: case bSqr: {
        const Tkind k = args[0]->type;
        return k == Tkind::integer || k == Tkind::real ? k : Tkind::unassigned;
      }
      case bSqrt: case bSin: case bCos: case bArcTan: case bExp: case bLn: case bPower: case bFrac: case bInt:
      case bStrToFloat:
        return Tkind::real;
      case bTrunc: case bRound: case bOrd: case bLength: case bHigh: case bLow: case bStrToInt: case bPos:
      case bVarArrayLowBound: case bVarArrayHighBound: case bVarArrayDimCount:
        return Tkind::integer;
      case bRandom: return args.empty() ? Tkind::real : Tkind::integer;
      case bOdd: case bVarIsArray: return Tkind::boolean;
      case bChr: case bCopy: case bUpperCase: case bLowerCase: case bTrim: case bIntToStr: case bFloatToStr:
      case bInputBox:
        return Tkind::text;
      default: return Tkind::unassigned;
    }
  }

  Tvalue ordinalresult(Trun& r) const {
    if (id == bAbs || id == bSqr) {
      // Evaluated once and then examined, since a second evaluation would repeat the argument's
      // side effects.
      const Tvalue v = args[0]->eval(r);
      if (v.kind() == Tkind::real) return Tvalue::real(id == bAbs ? std::fabs(v.asreal()) : v.asreal() * v.asreal());
      return Tvalue::integer(intresult(id, toint(v)));
    }
    // The lowest bit is set for negative odd numbers too: -3 & 1 is 1.
    if (id == bOdd) return Tvalue::boolean(args[0]->evalint(r) & 1);
    return Tvalue::integer(ordinal(r));
  }

  static std::int64_t intresult(int id, std::int64_t v) {
    std::int64_t w = 0;
    if (id == bAbs) {
      // The smallest integer has no positive counterpart in 64 bits, so negating it would
      // overflow.
      if (v == INT64_MIN) fail(QStringLiteral("Integer overflow"));
      return v < 0 ? -v : v;
    }
    if (__builtin_mul_overflow(v, v, &w)) fail(QStringLiteral("Integer overflow"));
    return w;
  }

  std::int64_t ordinal(Trun& r) const {
    switch (id) {
      case bAbs: case bSqr: return intresult(id, args[0]->evalint(r));
      case bTrunc: {
        const Tvalue v = args[0]->eval(r);
        // An integer is returned as it is: a detour through double would lose digits beyond 2^53.
        return v.kind() == Tkind::integer ? v.asint() : checkedtrunc(toreal(v));
      }
      case bRound: {
        const Tvalue v = args[0]->eval(r);
        return v.kind() == Tkind::integer ? v.asint() : roundtoint(toreal(v));
      }
      case bOrd: {
        const Tvalue v = args[0]->eval(r);
        // True gives 1 and False 0; a text must be exactly one UTF-16 unit long and gives its
        // code, so 'A' is 65.
        if (v.kind() == Tkind::boolean) return v.asbool();
        if (v.kind() == Tkind::text) {
          if (v.astext().size() != 1) typemismatch();
          return v.astext()[0].unicode();
        }
        return toint(v);
      }
      case bLength: case bHigh: case bLow: {
        const Tvalue v = args[0]->eval(r);
        // A variable without a value is treated as a text here. Texts count from 1, so High equals
        // Length.
        if (v.kind() == Tkind::text || v.kind() == Tkind::unassigned) {
          if (id == bLow) return 1;
          return totext(v).size();
        }
        const Tarray& a = arrayof(v);
        // Only the first dimension is looked at, so for a matrix this is about its rows.
        return id == bLength ? a.length(0) : id == bHigh ? a.hi[0] : a.lo[0];
      }
      case bStrToInt: return texttoint(totext(args[0]->eval(r))).asint();
      case bPos: {
        const QString part = totext(args[0]->eval(r));
        const QString s = totext(args[1]->eval(r));
        // An empty part counts as not found, whereas indexOf would report a match at the start.
        // Adding 1 turns -1 into 0 for not found, and 'c' in 'abc' gives 3.
        const qsizetype at = part.isEmpty() ? -1 : s.indexOf(part);
        checkrun();  // a long text takes long to search
        return at + 1;
      }
      case bRandom: {
        const std::int64_t n = args[0]->evalint(r);
        // The generator takes a 32-bit range: larger values are an error, while negative ones are
        // passed on as 0.
        if (n > INT32_MAX) fail(QStringLiteral("Range check error"));
        return runtimerandom(static_cast<std::int32_t>(std::max<std::int64_t>(n, 0)));
      }
      case bVarArrayLowBound: case bVarArrayHighBound: {
        const Tvalue v = args[0]->eval(r);
        const Tarray& a = arrayof(v);
        const int d = dimension(a, args[1]->evalint(r));
        return id == bVarArrayLowBound ? a.lo[d] : a.hi[d];
      }
      case bVarArrayDimCount: {
        const Tvalue v = args[0]->eval(r);
        // Zero for anything that is not an array, so a script can ask without risking the error
        // the bound routines raise.
        return v.kind() == Tkind::array ? v.asarray().dims : 0;
      }
      default: return toint(eval(r));
    }
  }

  int id;
  Texprs args;
  // The element kind for SetLength when the variable holds no array yet.
  Tkind aux;
};

}  // namespace

// Expects the name already in lower case. The result points into the static table, so it stays
// valid and is not to be freed; it is null for an unknown name.
const Tbuiltininfo* findbuiltin(const QString& lowername) {
  const auto& table = builtintable();
  auto it = table.constFind(lowername);
  return it == table.cend() ? nullptr : &*it;
}

Texprp makebuiltin(const Tbuiltininfo& info, Texprs args, Tkind aux) {
  // Must be taken before the arguments are moved into the call below, which leaves args empty.
  const int depth = treedepth(args);
  Texprp e = std::make_unique<Tbuiltincall>(info.id, std::move(args), aux);
  e->depth = depth;
  e->call = true;
  return e;
}

// Whether the name was known is told by found alone, as the empty value returned for an unknown
// name says nothing by itself. The name must be in lower case.
Tvalue builtinconstant(const QString& lowername, bool& found) {
  found = true;
  if (lowername == QLatin1String("true")) return Tvalue::boolean(true);
  if (lowername == QLatin1String("false")) return Tvalue::boolean(false);
  if (lowername == QLatin1String("nil")) return Tvalue::nil();
  if (lowername == QLatin1String("vardouble")) return Tvalue::integer(varDouble);
  if (lowername == QLatin1String("varinteger")) return Tvalue::integer(varInteger);
  if (lowername == QLatin1String("varvariant")) return Tvalue::integer(varVariant);
  if (lowername == QLatin1String("varstring")) return Tvalue::integer(varString);
  found = false;
  return {};
}

}  // namespace vemra::script
