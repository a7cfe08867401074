#pragma once
// The values of the script language: a variant that is unassigned or holds a
// Boolean, a 64-bit integer, a double, a text, an array or an object. Texts,
// arrays and objects live on the heap with a reference count; arrays are
// shared until written (copy on write), so assignment has value semantics.

#include <QString>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "scriptmemory.h"

namespace vemra::script {

// `reference` is internal: a slot of a var parameter pointing at the caller's
// variable; it never reaches a script or the host.
enum class Tkind : std::uint8_t { unassigned, boolean, integer, real, text, array, object, reference };

// A run-time error of a script. The engine adds the line and column of the
// statement or call that failed.
struct Truntimeerror {
  QString message;
  int line = 0;
  int column = 0;
};

// Ends a run where no `except` catches it: a stop that the host asked for, or
// the script's memory limit reached.
struct Tstopped {
  QString message;
};

// Inside a run on this thread: ends the run (Tstopped) when a stop has been
// asked for, and once the run's clock says it is time (every few
// milliseconds) lets the host's hook run. Cheap enough to call after every
// piece of work that can take long, and every few thousand elements of a
// long fill, copy or conversion, so that such work can be stopped at once.
// Outside a run it does nothing.
void checkrun();
// work(from, to) on consecutive blocks of [0, n), a checkrun() before each.
template <class F>
void inblocks(std::int64_t n, F work) {
  constexpr std::int64_t block = std::int64_t(1) << 16;
  for (std::int64_t from = 0; from < n; from += block) {
    checkrun();
    work(from, std::min(n, from + block));
  }
}

[[noreturn]] void fail(const QString& message);
[[noreturn]] void typemismatch();
// A host routine that hands back no value (its arguments are of a kind it
// takes no value from) leaves through novalue(): a call that stands as a
// statement goes on, a call whose value is used is the run-time error
// "Routine returns no value".
struct Tnovalue {};
[[noreturn]] void novalue();

class Tarray;
class Tobject;

// A value on the heap; the memory it holds counts against the script's
// budget (scriptmemory.h) until it is released.
class Theap {
 public:
  Theap() = default;
  Theap(const Theap&) = delete;
  Theap& operator=(const Theap&) = delete;
  virtual ~Theap() { releasememory(held_); }
  int refs = 1;

 protected:
  // Counts `bytes` more as held by this value; the run ends first when they
  // would pass the limit. A new text or array may follow long work (a long
  // text joined or converted), so the run is checked here too (checkrun).
  void hold(std::int64_t bytes) {
    holdmemory(bytes);
    held_ += bytes;
    checkrun();
  }

 private:
  std::int64_t held_ = 0;
};

class Tvalue {
 public:
  Tvalue() : k(Tkind::unassigned), i(0) {}
  Tvalue(const Tvalue& o) : k(o.k), i(o.i) { retain(); }
  Tvalue(Tvalue&& o) noexcept : k(o.k), i(o.i) { o.k = Tkind::unassigned; }
  Tvalue& operator=(const Tvalue& o) {
    if (this != &o) {
      Tvalue copy(o);
      swap(copy);
    }
    return *this;
  }
  Tvalue& operator=(Tvalue&& o) noexcept {
    swap(o);
    return *this;
  }
  ~Tvalue() { release(); }

  static Tvalue boolean(bool b) { Tvalue v; v.k = Tkind::boolean; v.b = b; return v; }
  static Tvalue integer(std::int64_t n) { Tvalue v; v.k = Tkind::integer; v.i = n; return v; }
  static Tvalue real(double x) { Tvalue v; v.k = Tkind::real; v.d = x; return v; }
  static Tvalue text(const QString& s);
  // Takes over the caller's reference.
  static Tvalue array(Tarray* a);
  static Tvalue object(Tobject* o);  // null: nil
  static Tvalue nil() { return object(nullptr); }
  static Tvalue reference(Tvalue* target) { Tvalue v; v.k = Tkind::reference; v.p = target; return v; }

  Tkind kind() const { return k; }
  bool asbool() const { return b; }
  std::int64_t asint() const { return i; }
  double asreal() const { return d; }
  const QString& astext() const;
  const Tarray& asarray() const;
  // The array, unshared first so that it may be written.
  Tarray& mutablearray();
  Tobject* asobject() const;
  Tvalue* target() const { return p; }

  // Quick stores for typed slots (no heap value involved after them).
  void setint(std::int64_t n) { release(); k = Tkind::integer; i = n; }
  void setreal(double x) { release(); k = Tkind::real; d = x; }
  void setbool(bool v) { release(); k = Tkind::boolean; b = v; }

  void swap(Tvalue& o) noexcept {
    std::swap(k, o.k);
    std::swap(i, o.i);
  }

 private:
  bool onheap() const { return k >= Tkind::text && k <= Tkind::object && h; }
  void retain() const { if (onheap()) ++h->refs; }
  void release() {
    if (onheap() && --h->refs == 0) delete h;
    k = Tkind::unassigned;
  }
  Tkind k;
  union {
    bool b;
    std::int64_t i;
    double d;
    Theap* h;
    Tvalue* p;
  };
};

// Conversions used by the operators, the typed variables and the routines.
// Unassigned counts as 0, '' and False; others raise "Type mismatch".
std::int64_t toint(const Tvalue& v);           // integers only
std::int64_t roundtoint(double x);            // halves to even; not finite or too large: error
std::int64_t toordinal(const Tvalue& v);      // integers, and reals rounded half to even
double toreal(const Tvalue& v);
bool tobool(const Tvalue& v);
QString totext(const Tvalue& v);              // numbers in the general format
// The value converted into a variable of declared kind (unassigned: variant).
Tvalue convertto(Tkind declared, const Tvalue& v);
// A double in the general format: shortest form with up to 15 significant digits.
QString formatreal(double x);
// Ends the run when a new text of `length` characters would pass the memory
// limit: asked before a text that may grow large is built.
void needtext(std::int64_t length);
// a followed by b, its memory asked for first (needtext).
QString jointexts(const QString& a, const QString& b);

// An array of 1 or 2 dimensions. Numbers of element kind real or integer are
// stored unboxed; other element kinds (variant, text, Boolean) as values.
class Tarray : public Theap {
 public:
  static constexpr std::int64_t maxelements = std::int64_t(1) << 28;
  // New array filled with the element kind's zero; "Array too large" when it
  // exceeds maxelements or cannot be allocated, and the end of the run when
  // it would pass the script's memory limit.
  static Tarray* make(int dims, const std::int64_t* lo, const std::int64_t* hi, Tkind elem);
  Tarray* clone() const;
  Tarray() = default;
  ~Tarray() override;

  int dims = 1;
  std::int64_t lo[2] = {0, 0};
  std::int64_t hi[2] = {-1, -1};
  Tkind elem = Tkind::unassigned;
  std::vector<double> reals;
  std::vector<std::int64_t> ints;
  std::vector<Tvalue> values;

  std::int64_t length(int dim) const { return hi[dim] - lo[dim] + 1; }
  std::int64_t count() const { return dims == 1 ? length(0) : length(0) * length(1); }
  // Offset of an element; "Index out of bounds" outside the bounds.
  std::int64_t offset(std::int64_t i) const {
    if (dims != 1) fail(QStringLiteral("Wrong number of indices"));
    if (i < lo[0] || i > hi[0]) fail(QStringLiteral("Index out of bounds"));
    return i - lo[0];
  }
  std::int64_t offset(std::int64_t i, std::int64_t j) const {
    if (dims != 2) fail(QStringLiteral("Wrong number of indices"));
    if (i < lo[0] || i > hi[0] || j < lo[1] || j > hi[1]) fail(QStringLiteral("Index out of bounds"));
    return (i - lo[0]) * length(1) + (j - lo[1]);
  }
  Tvalue get(std::int64_t off) const;
  void set(std::int64_t off, const Tvalue& v);
  Tvalue* slot(std::int64_t off) { return elem == Tkind::real || elem == Tkind::integer ? nullptr : &values[off]; }
};

// An object of a registered class; `data` is the host's, released by Free or
// at the end of the run (unless the host owns it).
struct Tscriptclass;
class Tobject : public Theap {
 public:
  const Tscriptclass* cls = nullptr;
  std::shared_ptr<void> data;
};

}  // namespace vemra::script
