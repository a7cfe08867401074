// Expression nodes: literals, variables, operators and indexing.

#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "scriptnodes.h"

namespace vemra::script {

namespace {

[[noreturn]] void integeroverflow() { fail(QStringLiteral("Integer overflow")); }
[[noreturn]] void divisionbyzero() { fail(QStringLiteral("Division by zero")); }

bool isintlike(const Tvalue& v) { return v.kind() == Tkind::integer || v.kind() == Tkind::unassigned; }
bool isnumlike(const Tvalue& v) { return isintlike(v) || v.kind() == Tkind::real; }

// Integer arithmetic on 64 bits; a sum, difference or product that does not fit raises an error
// instead of wrapping. The default branch takes operators without an integer result here, such as
// divide and the comparisons: byoperator instantiates nodes for them too, so they must compile.
inline __attribute__((always_inline)) std::int64_t intop(Top op, std::int64_t a, std::int64_t b) {
  std::int64_t c = 0;
  switch (op) {
    case Top::add:
      if (__builtin_add_overflow(a, b, &c)) integeroverflow();
      return c;
    case Top::sub:
      if (__builtin_sub_overflow(a, b, &c)) integeroverflow();
      return c;
    case Top::mul:
      if (__builtin_mul_overflow(a, b, &c)) integeroverflow();
      return c;
    case Top::intdiv:
      if (b == 0) divisionbyzero();
      // The quotient 9223372036854775808 is one more than the type holds, and C++ leaves this
      // division undefined.
      if (b == -1 && a == INT64_MIN) integeroverflow();
      return a / b;  // towards zero
    case Top::mod:
      if (b == 0) divisionbyzero();
      // The remainder by -1 is 0 whatever the dividend; answering here avoids INT64_MIN % -1,
      // which C++ leaves undefined.
      if (b == -1) return 0;
      // -7 div 2 is -3 and -7 mod 2 is -1, so quotient times divisor plus remainder gives -7
      // again.
      return a % b;  // sign of the dividend
    case Top::andop: return a & b;
    case Top::orop: return a | b;
    case Top::xorop: return a ^ b;
    // C++ leaves shifts by a negative count or by 64 and more undefined, so those give 0. Bits
    // pushed out at the top are lost without an overflow error.
    case Top::shl: return b < 0 || b > 63 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << b);
    // Zeros come in at the top because the shift is unsigned: -1 shr 1 is 9223372036854775807.
    case Top::shr: return b < 0 || b > 63 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(a) >> b);
    default: typemismatch();
  }
}

inline __attribute__((always_inline)) double realop(Top op, double a, double b) {
  switch (op) {
    case Top::add: return a + b;
    case Top::sub: return a - b;
    case Top::mul: return a * b;
    case Top::divide:
      // Tested before dividing, as the division would otherwise give an infinity or NaN; -0.0
      // equals 0 and is caught too.
      if (b == 0) divisionbyzero();
      return a / b;
    default: typemismatch();
  }
}

// Builds the six comparisons from == and < alone, so T needs no other operators; the default
// branch is ge.
template <typename T>
inline __attribute__((always_inline)) bool compare(Top op, const T& a, const T& b) {
  switch (op) {
    case Top::eq: return a == b;
    case Top::ne: return !(a == b);
    case Top::lt: return a < b;
    case Top::gt: return b < a;
    case Top::le: return !(b < a);
    default: return !(a < b);
  }
}

// Comparison of two values of any kind: numbers with numbers, texts with
// texts (by character codes), Booleans with Booleans, objects by identity.
bool comparevalues(Top op, const Tvalue& a, const Tvalue& b) {
  // Integers are compared as integers, since reals cannot tell neighbours apart above 2^53:
  // 9007199254740993 and 9007199254740992 would become equal. Two unassigned values also end here,
  // because this test comes first.
  if (isintlike(a) && isintlike(b)) return compare(op, toint(a), toint(b));
  if (isnumlike(a) && isnumlike(b)) return compare(op, toreal(a), toreal(b));
  // An unassigned value beside a text takes the text path; beside a Boolean it takes the Boolean
  // path further down.
  const bool atext = a.kind() == Tkind::text || a.kind() == Tkind::unassigned;
  const bool btext = b.kind() == Tkind::text || b.kind() == Tkind::unassigned;
  if (atext && btext) {
    const bool result = compare(op, QString(totext(a)), QString(totext(b)));
    checkrun();  // long texts take long to compare
    return result;
  }
  if ((a.kind() == Tkind::boolean || a.kind() == Tkind::unassigned) &&
      (b.kind() == Tkind::boolean || b.kind() == Tkind::unassigned))
    return compare(op, int(tobool(a)), int(tobool(b)));
  // Objects have no order, so lt, gt, le and ge fall through to the type mismatch. For ne the
  // outer comparison turns the answer round: different objects give false == false, which is true.
  if (a.kind() == Tkind::object && b.kind() == Tkind::object && (op == Top::eq || op == Top::ne))
    return (a.asobject() == b.asobject()) == (op == Top::eq);
  typemismatch();
}

// A constant, with its number kept ready as a double, and as an integer when it is one. Its
// non-null literal() is how the make functions recognise an operand that can be folded.
class Tliteral : public Texpr {
 public:
  explicit Tliteral(const Tvalue& x) : v(x) {
    // Other kinds leave the static type unset, so the operators around them choose their path at
    // run time.
    if (v.kind() == Tkind::integer || v.kind() == Tkind::real || v.kind() == Tkind::boolean || v.kind() == Tkind::text)
      type = v.kind();
    if (v.kind() == Tkind::integer) {
      i = v.asint();
      d = static_cast<double>(i);
    } else if (v.kind() == Tkind::real) {
      d = v.asreal();
    }
  }
  Tvalue eval(Trun&) const override { return v; }
  std::int64_t evalint(Trun&) const override { return v.kind() == Tkind::integer ? i : toint(v); }
  double evalreal(Trun&) const override { return isnumber ? d : toreal(v); }
  bool evalbool(Trun&) const override { return tobool(v); }
  const Tvalue* literal() const override { return &v; }

 private:
  Tvalue v;
  std::int64_t i = 0;
  double d = 0;
  // This initialiser reads v, so v must stay declared before it.
  bool isnumber = v.kind() == Tkind::integer || v.kind() == Tkind::real;
};

// Common base of the Tslot forms, through which isvariable and declaredtype recognise a plain
// variable with one cast.
class Tvariable : public Texpr {
 public:
  explicit Tvariable(const Ttype& t) : declared(t) {
    if (t.kind == Tkind::integer || t.kind == Tkind::real || t.kind == Tkind::boolean || t.kind == Tkind::text)
      type = t.kind;
  }
  Ttype declared;
};

// A variable of the routine's frame, of the main part, or a var parameter.
template <Twhere where>
class Tslot : public Tvariable {
 public:
  Tslot(int s, const Ttype& t) : Tvariable(t), slot(s) {}
  // Finds the value anew on each call, since the frame belongs to the run and not to the node. A
  // by-reference slot does not hold the value itself; target() leads to the variable it stands
  // for.
  Tvalue* ref(Trun& r) const override {
    if constexpr (where == Twhere::local) return &r.frame[slot];
    else if constexpr (where == Twhere::global) return &r.globals[slot];
    else return r.frame[slot].target();
  }
  Tvalue* mutref(Trun& r) const override { return ref(r); }
  Tvalue eval(Trun& r) const override { return *ref(r); }
  std::int64_t evalint(Trun& r) const override {
    const Tvalue& v = *ref(r);
    return v.kind() == Tkind::integer ? v.asint() : toint(v);
  }
  double evalreal(Trun& r) const override {
    const Tvalue& v = *ref(r);
    if (v.kind() == Tkind::real) return v.asreal();
    return v.kind() == Tkind::integer ? static_cast<double>(v.asint()) : toreal(v);
  }
  bool evalbool(Trun& r) const override { return tobool(*ref(r)); }
  // Converts to the declared kind before storing, so the variable keeps the kind that its static
  // type promised to makebinary.
  void store(Trun& r, const Tvalue& v) const override { *ref(r) = convertto(declared.kind, v); }
  bool assignable() const override { return true; }

 private:
  int slot;
};

// Operands and result known as integers; one class per operator, so the
// operator is fixed when compiling the program.
template <Top op>
class Tintbinary : public Texpr {
 public:
  Tintbinary(Texprp a, Texprp b) : l(std::move(a)), r(std::move(b)) { type = Tkind::integer; }
  Tvalue eval(Trun& x) const override { return Tvalue::integer(evalint(x)); }
  // Computes as integer and then widens, so an overflow is an error even where a real is wanted.
  double evalreal(Trun& x) const override { return static_cast<double>(evalint(x)); }
  std::int64_t evalint(Trun& x) const override {
    // The left side gets a statement of its own, because C++ does not fix the order in which
    // arguments are evaluated, and a routine called on one side may change what the other reads.
    // The other two-sided nodes do the same.
    const std::int64_t a = l->evalint(x);
    return intop(op, a, r->evalint(x));
  }

 private:
  Texprp l, r;
};

// The same with a constant on the right (i * 3, n - 1).
template <Top op>
class Tintbinaryconstant : public Texpr {
 public:
  Tintbinaryconstant(Texprp a, std::int64_t b) : l(std::move(a)), k(b) { type = Tkind::integer; }
  Tvalue eval(Trun& x) const override { return Tvalue::integer(evalint(x)); }
  double evalreal(Trun& x) const override { return static_cast<double>(evalint(x)); }
  // The constant is already a plain number, which saves the virtual call for the right side.
  std::int64_t evalint(Trun& x) const override { return intop(op, l->evalint(x), k); }

 private:
  Texprp l;
  std::int64_t k;
};

// Numeric operands with a real result.
template <Top op>
class Trealbinary : public Texpr {
 public:
  Trealbinary(Texprp a, Texprp b) : l(std::move(a)), r(std::move(b)) { type = Tkind::real; }
  Tvalue eval(Trun& x) const override { return Tvalue::real(evalreal(x)); }
  // Both sides are read as reals before the operator applies, so 7 / 2 on integers gives 3.5.
  double evalreal(Trun& x) const override {
    const double a = l->evalreal(x);
    return realop(op, a, r->evalreal(x));
  }

 private:
  Texprp l, r;
};

// and, or, xor on Booleans; the right side only when the left does not decide.
class Tlogical : public Texpr {
 public:
  Tlogical(Top o, Texprp a, Texprp b) : op(o), l(std::move(a)), r(std::move(b)) { type = Tkind::boolean; }
  Tvalue eval(Trun& x) const override { return Tvalue::boolean(evalbool(x)); }
  bool evalbool(Trun& x) const override {
    const bool a = l->evalbool(x);
    // A skipped right side skips its errors too: (i <> 0) and (10 div i > 1) does not divide when
    // i is 0.
    if (op == Top::andop) return a && r->evalbool(x);
    if (op == Top::orop) return a || r->evalbool(x);
    return a != r->evalbool(x);
  }

 private:
  Top op;
  Texprp l, r;
};

// Comparison of two integers or two numbers, by operator.
template <Top op, typename T>
class Tnumbercomparison : public Texpr {
 public:
  Tnumbercomparison(Texprp a, Texprp b) : l(std::move(a)), r(std::move(b)) { type = Tkind::boolean; }
  Tvalue eval(Trun& x) const override { return Tvalue::boolean(evalbool(x)); }
  bool evalbool(Trun& x) const override {
    // T picks the evaluator: two integers are compared exactly, a pair with a real in it as
    // doubles.
    if constexpr (std::is_same_v<T, double>) {
      const double a = l->evalreal(x);
      return compare(op, a, r->evalreal(x));
    } else {
      const std::int64_t a = l->evalint(x);
      return compare(op, a, r->evalint(x));
    }
  }

 private:
  Texprp l, r;
};

// The fallback when the static types are not both numeric: it evaluates whole values and lets
// comparevalues decide by the kinds they have at run time.
class Tcomparison : public Texpr {
 public:
  Tcomparison(Top o, Texprp a, Texprp b) : op(o), l(std::move(a)), r(std::move(b)) { type = Tkind::boolean; }
  Tvalue eval(Trun& x) const override { return Tvalue::boolean(evalbool(x)); }
  bool evalbool(Trun& x) const override {
    const Tvalue a = l->eval(x);
    return comparevalues(op, a, r->eval(x));
  }

 private:
  Top op;
  Texprp l, r;
};

// The node class of an operator known when compiling.
template <template <Top> class Tnode>
Texprp byoperator(Top op, Texprp l, Texprp r) {
  // Turns the operator into a template argument, so that the built node need not look it up again.
  // A family is instantiated for the whole list, even for operators it has no use for; makebinary
  // must pick a family that suits the operator. The default branch stands for ge.
  switch (op) {
    case Top::add: return std::make_unique<Tnode<Top::add>>(std::move(l), std::move(r));
    case Top::sub: return std::make_unique<Tnode<Top::sub>>(std::move(l), std::move(r));
    case Top::mul: return std::make_unique<Tnode<Top::mul>>(std::move(l), std::move(r));
    case Top::divide: return std::make_unique<Tnode<Top::divide>>(std::move(l), std::move(r));
    case Top::intdiv: return std::make_unique<Tnode<Top::intdiv>>(std::move(l), std::move(r));
    case Top::mod: return std::make_unique<Tnode<Top::mod>>(std::move(l), std::move(r));
    case Top::andop: return std::make_unique<Tnode<Top::andop>>(std::move(l), std::move(r));
    case Top::orop: return std::make_unique<Tnode<Top::orop>>(std::move(l), std::move(r));
    case Top::xorop: return std::make_unique<Tnode<Top::xorop>>(std::move(l), std::move(r));
    case Top::shl: return std::make_unique<Tnode<Top::shl>>(std::move(l), std::move(r));
    case Top::shr: return std::make_unique<Tnode<Top::shr>>(std::move(l), std::move(r));
    case Top::eq: return std::make_unique<Tnode<Top::eq>>(std::move(l), std::move(r));
    case Top::ne: return std::make_unique<Tnode<Top::ne>>(std::move(l), std::move(r));
    case Top::lt: return std::make_unique<Tnode<Top::lt>>(std::move(l), std::move(r));
    case Top::gt: return std::make_unique<Tnode<Top::gt>>(std::move(l), std::move(r));
    case Top::le: return std::make_unique<Tnode<Top::le>>(std::move(l), std::move(r));
    default: return std::make_unique<Tnode<Top::ge>>(std::move(l), std::move(r));
  }
}
// The default branch builds shr, so callers must keep divide and the comparisons away, as the
// tests in makebinary do. A new integer operator needs its own case here, or it would become a
// shift.
Texprp withconstant(Top op, Texprp l, std::int64_t k) {
  switch (op) {
    case Top::add: return std::make_unique<Tintbinaryconstant<Top::add>>(std::move(l), k);
    case Top::sub: return std::make_unique<Tintbinaryconstant<Top::sub>>(std::move(l), k);
    case Top::mul: return std::make_unique<Tintbinaryconstant<Top::mul>>(std::move(l), k);
    case Top::intdiv: return std::make_unique<Tintbinaryconstant<Top::intdiv>>(std::move(l), k);
    case Top::mod: return std::make_unique<Tintbinaryconstant<Top::mod>>(std::move(l), k);
    case Top::andop: return std::make_unique<Tintbinaryconstant<Top::andop>>(std::move(l), k);
    case Top::orop: return std::make_unique<Tintbinaryconstant<Top::orop>>(std::move(l), k);
    case Top::xorop: return std::make_unique<Tintbinaryconstant<Top::xorop>>(std::move(l), k);
    case Top::shl: return std::make_unique<Tintbinaryconstant<Top::shl>>(std::move(l), k);
    default: return std::make_unique<Tintbinaryconstant<Top::shr>>(std::move(l), k);
  }
}

// byoperator takes templates whose single parameter is the operator, so these aliases fix the
// operand type.
template <Top op>
using Tintcomparison = Tnumbercomparison<op, std::int64_t>;
template <Top op>
using Trealcomparison = Tnumbercomparison<op, double>;

// Operands whose kinds are known only at run time.
class Tdynbinary : public Texpr {
 public:
  Tdynbinary(Top o, Texprp a, Texprp b) : op(o), l(std::move(a)), r(std::move(b)) {
    // A text on either side makes + a join, so its result is known to be text; for other operators
    // the kind stays open.
    if (l->type == Tkind::text || r->type == Tkind::text) type = op == Top::add ? Tkind::text : Tkind::unassigned;
  }
  Tvalue eval(Trun& x) const override {
    const Tvalue a = l->eval(x);
    // Must come before the right side is evaluated, so that it can be skipped as in Tlogical.
    if ((op == Top::andop || op == Top::orop) && a.kind() == Tkind::boolean) {
      // True decides or, and false decides and; in both cases the left value itself is the answer.
      if (a.asbool() == (op == Top::orop)) return a;
      return Tvalue::boolean(tobool(r->eval(x)));
    }
    const Tvalue b = r->eval(x);
    switch (op) {
      case Top::add:
        // One text is enough for a join. The test must precede the numeric ones, or the text would
        // be sent to toreal.
        if (a.kind() == Tkind::text || b.kind() == Tkind::text) return Tvalue::text(jointexts(totext(a), totext(b)));
        [[fallthrough]];
      case Top::sub:
      case Top::mul:
        // Integer arithmetic needs both sides integer or unassigned; one real side makes the
        // result real, so 1 + 2.5 is 3.5.
        if (isintlike(a) && isintlike(b)) return Tvalue::integer(intop(op, toint(a), toint(b)));
        return Tvalue::real(realop(op, toreal(a), toreal(b)));
      case Top::divide: return Tvalue::real(realop(op, toreal(a), toreal(b)));
      case Top::andop:
      case Top::orop:
      case Top::xorop:
        // For and and or the left side is not a Boolean at this point, since that case returned
        // above. With no Boolean on either side the operators work on bits: 6 and 3 is 2.
        if (a.kind() == Tkind::boolean || b.kind() == Tkind::boolean) {
          const bool p = tobool(a), q = tobool(b);
          return Tvalue::boolean(op == Top::andop ? p && q : op == Top::orop ? p || q : p != q);
        }
        [[fallthrough]];
      // div, mod, shl and shr come straight here, and toint decides what becomes of an operand
      // that is not an integer.
      default: return Tvalue::integer(intop(op, toint(a), toint(b)));
    }
  }

 private:
  Top op;
  Texprp l, r;
};

class Tnegate : public Texpr {
 public:
  explicit Tnegate(Texprp x) : e(std::move(x)) {
    // Keeping the type of a numeric operand lets -x still take part in the typed nodes of
    // makebinary.
    if (e->type == Tkind::integer || e->type == Tkind::real) type = e->type;
  }
  Tvalue eval(Trun& r) const override {
    const Tvalue v = e->eval(r);
    if (isintlike(v)) return Tvalue::integer(negint(toint(v)));
    return Tvalue::real(-toreal(v));
  }
  std::int64_t evalint(Trun& r) const override { return negint(e->evalint(r)); }
  double evalreal(Trun& r) const override { return -e->evalreal(r); }

 private:
  static std::int64_t negint(std::int64_t a) {
    // The range is not symmetric: it runs from -9223372036854775808 to 9223372036854775807, so the
    // lowest number has no positive counterpart.
    if (a == INT64_MIN) integeroverflow();
    return -a;
  }
  Texprp e;
};

// One operator with two meanings, chosen by the kind of the operand: logical on a Boolean, bitwise
// otherwise, where not 5 is -6.
class Tnot : public Texpr {
 public:
  explicit Tnot(Texprp x) : e(std::move(x)) {
    if (e->type == Tkind::integer || e->type == Tkind::boolean) type = e->type;
  }
  Tvalue eval(Trun& r) const override {
    const Tvalue v = e->eval(r);
    if (v.kind() == Tkind::boolean) return Tvalue::boolean(!v.asbool());
    return Tvalue::integer(~toint(v));
  }
  bool evalbool(Trun& r) const override { return !e->evalbool(r); }
  std::int64_t evalint(Trun& r) const override { return ~e->evalint(r); }

 private:
  Texprp e;
};

// a[i], a[i, j] and a[i][j]; s[i] is the i-th character of a text.
class Tindex : public Texpr {
 public:
  Tindex(Texprp b, Texprp x, Texprp y) : base(std::move(b)), i(std::move(x)), j(std::move(y)) {}

  Tvalue eval(Trun& r) const override {
    const std::int64_t a = i->evalint(r);
    return valueat(r, a, j ? j->evalint(r) : 0);
  }

  // Indices first: their evaluation may change the array variable.
  double evalreal(Trun& r) const override {
    const std::int64_t a = i->evalint(r);
    const std::int64_t b = j ? j->evalint(r) : 0;
    // Reads the element in place without building a Tvalue. Texts and arrays of arrays give null
    // here and take the slower valueat.
    if (const Tarray* arr = directarray(r)) {
      const std::int64_t off = j ? arr->offset(a, b) : arr->offset(a);
      // elem tells which store holds the elements: reals, ints or, for other kinds, values.
      if (arr->elem == Tkind::real) return arr->reals[off];
      if (arr->elem == Tkind::integer) return static_cast<double>(arr->ints[off]);
      return toreal(arr->values[off]);
    }
    return toreal(valueat(r, a, b));
  }

  std::int64_t evalint(Trun& r) const override {
    const std::int64_t a = i->evalint(r);
    const std::int64_t b = j ? j->evalint(r) : 0;
    if (const Tarray* arr = directarray(r)) {
      const std::int64_t off = j ? arr->offset(a, b) : arr->offset(a);
      if (arr->elem == Tkind::integer) return arr->ints[off];
      // A real element is refused, not rounded, where an integer is needed.
      if (arr->elem == Tkind::real) typemismatch();
      return toint(arr->values[off]);
    }
    return toint(valueat(r, a, b));
  }

  Tvalue* mutref(Trun& r) const override {
    const std::int64_t a = i->evalint(r);
    const std::int64_t b = j ? j->evalint(r) : 0;
    Tarray& arr = writable(r);
    // Two indices on a one-dimensional array mean an array of arrays: a picks the inner array and
    // b the element in it.
    if (j && arr.dims == 1) {
      Tarray& inner = nested(arr, a);
      return inner.slot(inner.offset(b));
    }
    return arr.slot(j ? arr.offset(a, b) : arr.offset(a));
  }

  void store(Trun& r, const Tvalue& v) const override {
    const std::int64_t a = i->evalint(r);
    const std::int64_t b = j ? j->evalint(r) : 0;
    if (!j) {
      // s[i] := 'x' replaces one character of a text.
      Tvalue* t = base->mutref(r);
      // A text is handled here and returns; an array goes on to set() below. A null pointer goes
      // on as well, and writable turns it into a type mismatch.
      if (t && t->kind() == Tkind::text) {
        const QString c = totext(v);
        // An empty or longer replacement would change the length of the text, so it is refused.
        if (c.size() != 1) typemismatch();
        QString s = t->astext();
        // Characters count from 1: in 'abc' index 3 is the last, and 0 and 4 are errors.
        if (a < 1 || a > s.size()) fail(QStringLiteral("Index out of bounds"));
        s[a - 1] = c[0];
        *t = Tvalue::text(s);
        return;
      }
    }
    Tarray& arr = writable(r);
    if (!j) {
      arr.set(arr.offset(a), v);
    } else if (arr.dims == 2) {
      arr.set(arr.offset(a, b), v);
    } else {
      Tarray& inner = nested(arr, a);
      inner.set(inner.offset(b), v);
    }
  }
  // Follows the base down to the bottom of a[i][j]: an element can be assigned just when that can.
  bool assignable() const override { return base->assignable(); }

 private:
  Tvalue valueat(Trun& r, std::int64_t a, std::int64_t b) const {
    Tvalue held;
    // A base with storage is read where it is, which saves a copy. Otherwise the value is computed
    // into held, declared outside the branch so that v still points to a live value below.
    const Tvalue* v = base->ref(r);
    if (!v) {
      held = base->eval(r);
      v = &held;
    }
    // With two indices a text base fails the next test and is a type mismatch.
    if (v->kind() == Tkind::text && !j) return character(v->astext(), a);
    if (v->kind() != Tkind::array) typemismatch();
    const Tarray& arr = v->asarray();
    if (!j) return arr.get(arr.offset(a));
    if (arr.dims == 2) return arr.get(arr.offset(a, b));
    // The element may be a text as well as an array: if a[0] is 'abc', a[0, 2] is 'b'.
    const Tvalue inner = arr.get(arr.offset(a));
    if (inner.kind() == Tkind::text) return character(inner.astext(), b);
    if (inner.kind() != Tkind::array) fail(QStringLiteral("Wrong number of indices"));
    return inner.asarray().get(inner.asarray().offset(b));
  }
  static Tvalue character(const QString& s, std::int64_t k) {
    if (k < 1 || k > s.size()) fail(QStringLiteral("Index out of bounds"));
    return Tvalue::text(QString(s[k - 1]));
  }
  // The array of a variable base when the indices address its elements
  // directly (the fast path of numeric reads).
  const Tarray* directarray(Trun& r) const {
    const Tvalue* v = base->ref(r);
    if (!v || v->kind() != Tkind::array) return nullptr;
    const Tarray& arr = v->asarray();
    // True when the number of indices fits the dimensions. Two indices with dims 1 compare false
    // with true and give null, which leaves nested arrays to valueat.
    return (j == nullptr) == (arr.dims == 1) ? &arr : nullptr;
  }
  Tarray& writable(Trun& r) const {
    Tvalue* v = base->mutref(r);
    if (!v || v->kind() != Tkind::array) typemismatch();
    return v->mutablearray();
  }
  static Tarray& nested(Tarray& arr, std::int64_t a) {
    // The slot pointer is tested for null as well as for its kind; either way there is no inner
    // array for the second index.
    Tvalue* e = arr.slot(arr.offset(a));
    if (!e || e->kind() != Tkind::array) fail(QStringLiteral("Wrong number of indices"));
    return e->mutablearray();
  }

  // j is empty when there is one index, and the methods above test it to tell the two forms apart.
  Texprp base, i, j;
};

class Tarrayliteral : public Texpr {
 public:
  explicit Tarrayliteral(Texprs x) : items(std::move(x)) {}
  Tvalue eval(Trun& r) const override {
    // Elements count from 0; an empty list gives the bounds 0 and -1, an array without elements.
    const std::int64_t lo = 0, hi = static_cast<std::int64_t>(items.size()) - 1;
    Tarray* arr = Tarray::make(1, &lo, &hi, Tkind::unassigned);
    // Wrapped before the items are evaluated, since one of them may raise an error and v then
    // already holds the array.
    Tvalue v = Tvalue::array(arr);
    for (std::size_t k = 0; k < items.size(); ++k) arr->values[k] = items[k]->eval(r);
    return v;
  }

 private:
  Texprs items;
};

bool isnumeric(Tkind k) { return k == Tkind::integer || k == Tkind::real; }

// e must have literal operands, because it is evaluated with a fresh Trun that has none of the
// program's variables.
Texprp fold(Texprp e) {
  // Constant operands: computed once now; an error is left for the run.
  try {
    Trun none;
    // The literal replaces the whole node, so 2 * 3 + 1 becomes 6 + 1 and then 7 while the program
    // is built.
    return makeliteral(e->eval(none));
  } catch (const Truntimeerror&) {
    // 1 div 0 keeps its node, so the error appears when that expression runs and not if it is
    // skipped.
    return e;
  }
}

}  // namespace

Tvalue initialvalue(const Ttype& t) {
  switch (t.kind) {
    case Tkind::array: {
      if (t.fixed) return Tvalue::array(Tarray::make(t.dims, t.lo, t.hi, t.elem));
      // An upper bound below the lower one means no elements: an array without fixed bounds starts
      // empty.
      const std::int64_t lo[2] = {0, 0}, hi[2] = {-1, -1};
      return Tvalue::array(Tarray::make(1, lo, hi, t.elem));
    }
    case Tkind::object: return Tvalue::nil();
    default: return convertto(t.kind, Tvalue());
  }
}

Texprp makeliteral(const Tvalue& v) { return std::make_unique<Tliteral>(v); }

Texprp makevariable(Twhere where, int slot, const Ttype& declared) {
  switch (where) {
    case Twhere::local: return std::make_unique<Tslot<Twhere::local>>(slot, declared);
    case Twhere::global: return std::make_unique<Tslot<Twhere::global>>(slot, declared);
    default: return std::make_unique<Tslot<Twhere::byref>>(slot, declared);
  }
}

// True for a bare variable; an element such as a[i] is a Tindex and gives false.
bool isvariable(const Texpr& e) { return dynamic_cast<const Tvariable*>(&e) != nullptr; }

// The pointer leads into the node, so it is good only while the expression lives. Null means that
// e is not a plain variable.
const Ttype* declaredtype(const Texpr& e) {
  const auto* v = dynamic_cast<const Tvariable*>(&e);
  return v ? &v->declared : nullptr;
}

// Picks the most specific node that the static types allow and falls back to those that test kinds
// at run time. The range tests rely on the order of Top: arithmetic up to divide first, andop to
// xorop together, comparisons from eq on last. Changing that order changes which node an operator
// gets.
Texprp makebinary(Top op, Texprp l, Texprp r) {
  // Types, literals and depths are read now, because l and r are empty once moved into the node.
  const Tkind a = l->type, b = r->type;
  const bool constant = l->literal() && r->literal();
  const int depth = std::max(l->depth, r->depth) + 1;
  Texprp e;
  if (op >= Top::eq) {
    if (a == Tkind::integer && b == Tkind::integer)
      e = byoperator<Tintcomparison>(op, std::move(l), std::move(r));
    else if (isnumeric(a) && isnumeric(b))
      e = byoperator<Trealcomparison>(op, std::move(l), std::move(r));
    else
      e = std::make_unique<Tcomparison>(op, std::move(l), std::move(r));
  } else if (a == Tkind::integer && b == Tkind::integer && op != Top::divide) {
    // A constant on the left, as in 10 - i, takes the general node, and so do two constants, whose
    // node fold then replaces.
    if (r->literal() && !l->literal())
      e = withconstant(op, std::move(l), r->literal()->asint());
    else
      e = byoperator<Tintbinary>(op, std::move(l), std::move(r));
  } else if (isnumeric(a) && isnumeric(b) && op <= Top::divide) {
    // Division of two integers lands here too, as the branch above leaves divide out; div and mod
    // with a real operand go on to Tdynbinary.
    e = byoperator<Trealbinary>(op, std::move(l), std::move(r));
  } else if (a == Tkind::boolean && b == Tkind::boolean && op >= Top::andop && op <= Top::xorop) {
    e = std::make_unique<Tlogical>(op, std::move(l), std::move(r));
  } else {
    e = std::make_unique<Tdynbinary>(op, std::move(l), std::move(r));
  }
  e->depth = depth;
  // A folded literal brings its own depth instead of the one just set.
  return constant ? fold(std::move(e)) : std::move(e);
}

Texprp makenegate(Texprp x) {
  const bool constant = x->literal() != nullptr;
  const int depth = x->depth + 1;
  Texprp e = std::make_unique<Tnegate>(std::move(x));
  e->depth = depth;
  return constant ? fold(std::move(e)) : std::move(e);
}

Texprp makenot(Texprp x) {
  const bool constant = x->literal() != nullptr;
  const int depth = x->depth + 1;
  Texprp e = std::make_unique<Tnot>(std::move(x));
  e->depth = depth;
  return constant ? fold(std::move(e)) : std::move(e);
}

Texprp makeindex(Texprp base, Texprp i, Texprp j) {
  // An absent j counts as depth 0. Unlike the operators, an index on constants is not folded.
  const int depth = std::max({base->depth, i->depth, j ? j->depth : 0}) + 1;
  Texprp e = std::make_unique<Tindex>(std::move(base), std::move(i), std::move(j));
  e->depth = depth;
  return e;
}

// One level more than the deepest item, so an empty list gives 1.
int treedepth(const Texprs& args) {
  int depth = 0;
  for (const auto& x : args) depth = std::max(depth, x->depth);
  return depth + 1;
}

Texprp makearrayliteral(Texprs items) {
  const int depth = treedepth(items);
  Texprp e = std::make_unique<Tarrayliteral>(std::move(items));
  e->depth = depth;
  return e;
}

}  // namespace vemra::script
