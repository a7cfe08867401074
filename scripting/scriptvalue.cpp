/*
 * Builds, shares, converts and releases the values that scripts compute with. A heap value starts
 * with one reference, which the Tvalue factories take over without raising the count;
 * mutablearray() clones an array that others still hold before it is written. Arrays are counted
 * with hold() before their vectors allocate, and filled or copied block by block so that a stop
 * can cut in. Failures leave as exceptions, so an unfinished array sits in a unique_ptr until it
 * is complete.
 */
#include "scriptvalue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <type_traits>

namespace vemra::script {

namespace {
struct Ttextbox : Theap {
  explicit Ttextbox(const QString& t) : s(t) {
    // Counted by capacity, since the buffer may be larger than the text. If hold() throws, the
    // Theap base is already built, and its destructor returns what held_ has recorded.
    hold(static_cast<std::int64_t>(sizeof(Ttextbox) + static_cast<std::size_t>(s.capacity()) * sizeof(QChar)));
  }
  QString s;
};

// The bytes of an array object with n elements of the element kind.
std::int64_t arraybytes(std::int64_t n, Tkind elem) {
  const std::size_t element = elem == Tkind::real      ? sizeof(double)
                              : elem == Tkind::integer ? sizeof(std::int64_t)
                                                       : sizeof(Tvalue);
  return static_cast<std::int64_t>(sizeof(Tarray) + static_cast<std::size_t>(n) * element);
}

// v grown to n elements of `zero`, block by block, so that a large array can
// be stopped while it is filled. Numbers are value-initialised, which is
// their zero and the quickest fill.
template <class T>
void fillinblocks(std::vector<T>& v, std::int64_t n, const T& zero = T()) {
  // Reserving the full size first keeps the later blocks from reallocating: 100000 elements are
  // resized to 65536, then to 100000, in the same buffer.
  v.reserve(static_cast<std::size_t>(n));
  inblocks(n, [&](std::int64_t, std::int64_t to) {
    if constexpr (std::is_arithmetic_v<T>)
      v.resize(static_cast<std::size_t>(to));
    else
      v.resize(static_cast<std::size_t>(to), zero);
  });
}

// v a copy of `from`, block by block.
template <class T>
void copyinblocks(std::vector<T>& v, const std::vector<T>& from) {
  v.reserve(from.size());
  inblocks(static_cast<std::int64_t>(from.size()), [&](std::int64_t a, std::int64_t b) {
    v.insert(v.end(), from.begin() + a, from.begin() + b);
  });
}
}  // namespace

void fail(const QString& message) { throw Truntimeerror{message}; }
void typemismatch() { fail(QStringLiteral("Type mismatch")); }
void novalue() { throw Tnovalue{}; }

Tvalue Tvalue::text(const QString& s) {
  Tvalue v;
  v.k = Tkind::text;
  v.h = new Ttextbox(s);
  return v;
}

Tvalue Tvalue::array(Tarray* a) {
  Tvalue v;
  v.k = Tkind::array;
  v.h = a;
  return v;
}

Tvalue Tvalue::object(Tobject* o) {
  Tvalue v;
  v.k = Tkind::object;
  v.h = o;
  return v;
}

const QString& Tvalue::astext() const { return static_cast<const Ttextbox*>(h)->s; }
const Tarray& Tvalue::asarray() const { return *static_cast<const Tarray*>(h); }
Tobject* Tvalue::asobject() const { return static_cast<Tobject*>(h); }

Tarray& Tvalue::mutablearray() {
  // The clone is made before the old count drops, so if cloning throws, this value still holds its
  // array. With refs above 1 the decrement cannot reach 0, so nothing has to be deleted.
  if (h->refs > 1) {
    Tarray* copy = static_cast<Tarray*>(h)->clone();
    --h->refs;
    h = copy;
  }
  return *static_cast<Tarray*>(h);
}

std::int64_t toint(const Tvalue& v) {
  switch (v.kind()) {
    case Tkind::integer: return v.asint();
    case Tkind::unassigned: return 0;
    default: typemismatch();
  }
}

std::int64_t roundtoint(double x) {
  const double r = std::nearbyint(x);
  // The negated range test makes NaN fail too. The upper bound is exclusive because 2^63 is one
  // more than the largest std::int64_t, while -2^63 still fits.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
    fail(QStringLiteral("Invalid floating point operation"));
  return static_cast<std::int64_t>(r);
}

std::int64_t toordinal(const Tvalue& v) {
  if (v.kind() == Tkind::real) return roundtoint(v.asreal());
  return toint(v);
}

double toreal(const Tvalue& v) {
  switch (v.kind()) {
    case Tkind::real: return v.asreal();
    case Tkind::integer: return static_cast<double>(v.asint());
    case Tkind::unassigned: return 0;
    default: typemismatch();
  }
}

bool tobool(const Tvalue& v) {
  switch (v.kind()) {
    case Tkind::boolean: return v.asbool();
    case Tkind::unassigned: return false;
    default: typemismatch();
  }
}

QString formatreal(double x) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", x);
  QString s = QString::fromLatin1(buf);
  // Exponent written as E20, E-5 rather than e+20, e-05.
  const qsizetype e = s.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    // %g writes a sign after every e, so one character always goes: 1e-05 has the exponent -05,
    // which becomes 05, then 5, and the result is 1E-5.
    exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
    s = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
  }
  return s;
}

void needtext(std::int64_t length) { needmemory(length * static_cast<std::int64_t>(sizeof(QChar))); }

QString jointexts(const QString& a, const QString& b) {
  needtext(a.size() + b.size());
  QString joined;
  joined.reserve(a.size() + b.size());
  return joined.append(a).append(b);
}

QString totext(const Tvalue& v) {
  switch (v.kind()) {
    case Tkind::unassigned: return {};
    case Tkind::boolean: return v.asbool() ? QStringLiteral("True") : QStringLiteral("False");
    case Tkind::integer: return QString::number(v.asint());
    case Tkind::real: return formatreal(v.asreal());
    case Tkind::text: return v.astext();
    default: typemismatch();
  }
}

Tvalue convertto(Tkind declared, const Tvalue& v) {
  switch (declared) {
    case Tkind::unassigned: return v;
    case Tkind::integer: return Tvalue::integer(toordinal(v));
    case Tkind::real: return Tvalue::real(toreal(v));
    case Tkind::boolean: return Tvalue::boolean(tobool(v));
    case Tkind::text: return v.kind() == Tkind::text ? v : Tvalue::text(totext(v));
    case Tkind::array:
      if (v.kind() != Tkind::array) typemismatch();
      return v;
    case Tkind::object:
      if (v.kind() != Tkind::object) typemismatch();
      return v;
    default: typemismatch();
  }
}

Tarray* Tarray::make(int dims, const std::int64_t* lo, const std::int64_t* hi, Tkind elem) {
  auto a = std::make_unique<Tarray>();
  a->dims = dims;
  a->elem = elem;
  std::int64_t n = 1;
  for (int d = 0; d < dims; ++d) {
    a->lo[d] = lo[d];
    a->hi[d] = hi[d];
    // hi may be lo - 1, which gives an empty dimension. Each dimension is held to 2^28 elements,
    // so the product of two stays within 2^56. 20000 x 20000 is 400000000, above 268435456, and is
    // refused.
    if (hi[d] < lo[d] - 1 || hi[d] - lo[d] >= maxelements) fail(QStringLiteral("Array too large"));
    n *= hi[d] - lo[d] + 1;
    if (n > maxelements) fail(QStringLiteral("Array too large"));
  }
  a->hold(arraybytes(n, elem));
  try {
    // For boxed kinds the zero is converted once from an unassigned value, so all elements of a
    // new text array refer to one shared empty text.
    if (elem == Tkind::real)
      fillinblocks(a->reals, n);
    else if (elem == Tkind::integer)
      fillinblocks(a->ints, n);
    else
      fillinblocks(a->values, n, convertto(elem, Tvalue()));
  } catch (const std::bad_alloc&) {
    fail(QStringLiteral("Array too large"));
  }
  return a.release();
}

// Arrays nested in arrays are released one after the other rather than by
// recursion, so a long chain of them cannot exhaust the stack.
Tarray::~Tarray() {
  // Points at the list of the outermost array destructor running on this thread. For A holding B
  // holding C, A's destructor lists B; releasing B runs a nested destructor that only adds C and
  // returns, so the depth does not grow with the chain.
  thread_local std::vector<Tvalue>* pending = nullptr;
  if (values.empty()) return;
  if (pending) {
    for (Tvalue& v : values)
      if (v.kind() == Tkind::array) pending->push_back(std::move(v));
    return;
  }
  std::vector<Tvalue> list;
  pending = &list;
  for (Tvalue& v : values)
    if (v.kind() == Tkind::array) list.push_back(std::move(v));
  while (!list.empty()) {
    // Moved out before pop_back(), so the release comes at the end of the loop body, when the list
    // is free to grow.
    Tvalue last = std::move(list.back());
    list.pop_back();
  }  // each release here may add the arrays inside it to the list
  pending = nullptr;
}

Tarray* Tarray::clone() const {
  auto a = std::make_unique<Tarray>();
  a->hold(arraybytes(count(), elem));
  a->dims = dims;
  std::copy_n(lo, 2, a->lo);
  std::copy_n(hi, 2, a->hi);
  a->elem = elem;
  try {
    copyinblocks(a->reals, reals);
    copyinblocks(a->ints, ints);
    copyinblocks(a->values, values);
  } catch (const std::bad_alloc&) {
    fail(QStringLiteral("Array too large"));
  }
  return a.release();
}

// off is not checked here; it must lie in 0 to count() - 1, as offset() returns it.
Tvalue Tarray::get(std::int64_t off) const {
  if (elem == Tkind::real) return Tvalue::real(reals[off]);
  if (elem == Tkind::integer) return Tvalue::integer(ints[off]);
  return values[off];
}

// The conversion runs before the store, so a type mismatch leaves the old element in place. The
// array must be unshared by now (mutablearray), or the write shows in every value that holds it.
void Tarray::set(std::int64_t off, const Tvalue& v) {
  if (elem == Tkind::real)
    reals[off] = toreal(v);
  else if (elem == Tkind::integer)
    ints[off] = toordinal(v);
  else
    values[off] = convertto(elem, v);
}

}  // namespace vemra::script
