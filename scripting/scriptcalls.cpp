// Call nodes: routines of the script, routines and classes of the host.

#include <alloca.h>

#include <memory>
#include <new>
#include <stdexcept>

#include "scriptnodes.h"

namespace vemra::script {

namespace {

// The slots of a call, on the C++ stack for small frames; returns to the
// caller's frame also when an error passes through.
class Tframe {
 public:
  // With room the slots are built in place there, without it they come from the heap. r.frame is
  // saved but not changed yet, so arguments can still be evaluated against the caller's slots.
  Tframe(Trun& x, std::size_t count, Tvalue* room) : v(room), r(x), saved(x.frame), n(count) {
    if (room)
      std::uninitialized_default_construct_n(v, n);
    else
      v = (heap = std::make_unique<Tvalue[]>(n)).get();
  }
  ~Tframe() {
    r.frame = saved;
    if (!heap) std::destroy_n(v, n);
  }
  Tframe(const Tframe&) = delete;
  Tframe& operator=(const Tframe&) = delete;
  void enter() {
    ++r.depth;
    r.frame = v;
  }
  void leave() {
    --r.depth;
    r.frame = saved;
  }
  Tvalue* v;

 private:
  Trun& r;
  Tvalue* saved;
  std::size_t n;
  std::unique_ptr<Tvalue[]> heap;
};

class Tusercall : public Texpr {
 public:
  // Picks the way of passing once per argument, so eval need not compare types again. An integer
  // argument for a real parameter takes the real path; a real argument for an integer parameter
  // goes through convertto. params is indexed by argument, so there must not be more arguments
  // than parameters.
  Tusercall(const Troutine* f, Texprs a) : routine(f), args(std::move(a)) {
    const Tkind k = f->resulttype.kind;
    if (f->resultslot >= 0 && (k == Tkind::integer || k == Tkind::real || k == Tkind::boolean || k == Tkind::text))
      type = k;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const Tparam& p = f->params[i];
      Tpass m = Tpass::value;
      if (p.byref)
        m = isvariable(*args[i]) ? Tpass::reference : Tpass::copy;
      else if (p.type.kind == Tkind::integer && args[i]->type == Tkind::integer)
        m = Tpass::integer;
      else if (p.type.kind == Tkind::real && isnumber(args[i]->type))
        m = Tpass::real;
      modes.push_back(m);
    }
  }

  Tvalue eval(Trun& r) const override {
    r.tick();
    // The depth limit counts nested script calls, the address test the C++ stack really used. The
    // stack grows downwards, so a lower address means a fuller stack.
    if (r.depth >= Trun::maxdepth || static_cast<const char*>(__builtin_frame_address(0)) < r.stacklimit)
      fail(QStringLiteral("Stack overflow"));
    const std::size_t n = routine->slottypes.size();
    constexpr std::size_t small = 16;
    // The alloca has to stay in eval itself, as its memory lives until the function that called it
    // returns. 16 slots still go on the stack, 17 go to the heap.
    Tframe frame(r, n, n <= small ? static_cast<Tvalue*>(alloca(n * sizeof(Tvalue))) : nullptr);
    Tvalue* f = frame.v;
    // An element or property passed to a var parameter is copied in, and
    // back after the call.
    std::vector<Tvalue> copies;
    for (std::size_t k = 0; k < args.size(); ++k) {
      switch (modes[k]) {
        case Tpass::integer: f[k].setint(args[k]->evalint(r)); break;
        case Tpass::real: f[k].setreal(args[k]->evalreal(r)); break;
        case Tpass::value: f[k] = convertto(routine->params[k].type.kind, args[k]->eval(r)); break;
        case Tpass::reference: f[k] = Tvalue::reference(args[k]->mutref(r)); break;
        case Tpass::copy:
          // Sized once for all arguments: the slots hold pointers into copies, and growing it
          // later would move the elements away.
          if (copies.empty()) copies.resize(args.size());
          copies[k] = args[k]->eval(r);
          f[k] = Tvalue::reference(&copies[k]);
      }
    }
    // The slots after the parameters get their starting values. With 2 arguments and 5 slots, slot
    // 2 takes initials[0] and slot 4 takes initials[2]; this fits prepare only when there are as
    // many arguments as parameters. An array is built anew for each call.
    for (std::size_t k = args.size(); k < n; ++k) {
      if (routine->slottypes[k].kind == Tkind::array)
        f[k] = initialvalue(routine->slottypes[k]);
      else
        f[k] = routine->initials[k - args.size()];
    }
    const int line = r.line, column = r.column;
    frame.enter();
    routine->body->exec(r);
    // The caller's frame must be back before the copies are stored, since the target expressions
    // read the caller's variables. The stores run in argument order, so of two copies for one
    // element the later stays. An error in the body skips them.
    frame.leave();
    for (std::size_t k = 0; k < copies.size(); ++k)
      if (modes[k] == Tpass::copy) args[k]->store(r, copies[k]);
    // The body has moved the position; without this a later error in the caller's expression would
    // name the callee's line.
    r.at(line, column);
    return routine->resultslot >= 0 ? std::move(f[routine->resultslot]) : Tvalue();
  }
  std::int64_t evalint(Trun& r) const override { return toint(eval(r)); }
  double evalreal(Trun& r) const override { return toreal(eval(r)); }

 private:
  static bool isnumber(Tkind k) { return k == Tkind::integer || k == Tkind::real; }
  enum class Tpass : std::uint8_t { value, integer, real, reference, copy };
  const Troutine* routine;
  Texprs args;
  std::vector<Tpass> modes;
};

Tvalue convertresult(Tresult kind, Tvalue v) {
  if (v.kind() == Tkind::unassigned) return v;
  switch (kind) {
    case Tresult::text: return v.kind() == Tkind::text ? v : Tvalue::text(totext(v));
    case Tresult::integer: return Tvalue::integer(toordinal(v));
    case Tresult::real: return Tvalue::real(toreal(v));
    case Tresult::boolean: return Tvalue::boolean(tobool(v));
    default: return v;
  }
}

// Runs a host callable with the arguments; errors carry the call's position.
template <typename Tcallable>
Tvalue callhost(Trun& r, const Texpr& call, const Texprs& args, Tresult kind, const Tcallable& fn) {
  Tvalue inlineargs[8];
  std::vector<Tvalue> heapargs;
  Tvalue* a = inlineargs;
  if (args.size() > 8) {
    heapargs.resize(args.size());
    a = heapargs.data();
  }
  for (std::size_t k = 0; k < args.size(); ++k) a[k] = args[k]->eval(r);
  // Evaluating the arguments may have moved the position, so it is set to the call only now. An
  // error inside an argument keeps the argument's own position.
  const int line = r.line, column = r.column;
  r.at(call.line, call.column);
  Tvalue result;
  try {
    result = fn(Tscriptargs(a, static_cast<int>(args.size())));
  } catch (const Tnovalue&) {
    // In a statement the value is not needed, so result stays default constructed and the run goes
    // on.
    if (!call.statement) fail(QStringLiteral("Routine returns no value"));
  } catch (const std::bad_alloc&) {
    fail(QStringLiteral("Out of memory"));
  } catch (const std::exception& e) {
    fail(QString::fromLocal8Bit(e.what()));
  }
  checkrun();  // the routine may have taken long
  r.at(line, column);
  return convertresult(kind, std::move(result));
}

class Thostcall : public Texpr {
 public:
  Thostcall(const Troutinereg* f, Texprs a) : routine(f), args(std::move(a)) {
    if (f->result == Tresult::text) type = Tkind::text;
  }
  Tvalue eval(Trun& r) const override { return callhost(r, *this, args, routine->result, routine->call); }

 private:
  const Troutinereg* routine;
  Texprs args;
};

class Tcreate : public Texpr {
 public:
  Tcreate(const Tscriptclass* c, Texprp o) : cls(c), owner(std::move(o)) {}
  Tvalue eval(Trun& r) const override {
    const Tvalue who = owner ? owner->eval(r) : Tvalue::nil();
    // The unique_ptr owns the object until create has succeeded, so a failing create leaves
    // nothing behind, here or in r.objects.
    auto object = std::make_unique<Tobject>();
    object->cls = cls;
    Texprs none;
    // Going through callhost with no arguments gives create the same error translation and
    // position as a routine call.
    callhost(r, *this, none, Tresult::none, [&](const Tscriptargs&) {
      object->data = cls->create(who);
      return Tvalue();
    });
    Tvalue v = Tvalue::object(object.release());
    r.objects.push_back(v);
    return v;
  }

 private:
  const Tscriptclass* cls;
  Texprp owner;
};

// obj.name, obj.name(args): a property or a method, found when it runs.
class Tmember : public Texpr {
 public:
  Tmember(Texprp o, const QString& n, Texprs a, bool p) : object(std::move(o)), name(n), args(std::move(a)), parens(p) {}

  Tvalue eval(Trun& r) const override {
    const Tvalue v = object->eval(r);
    Tobject* o = live(v);
    // Tested before the class's own members, so it hides a method of that name. Only the host data
    // is dropped; the Tobject stays, and other variables that hold it get an error from live.
    if (name == QLatin1String("free") && args.empty()) {
      o->data.reset();
      return {};
    }
    // Methods are looked up before properties, so a method hides a property of the same name. The
    // count is checked before any argument is evaluated.
    if (auto m = o->cls->methods.constFind(name); m != o->cls->methods.cend()) {
      if (static_cast<int>(args.size()) != m->argcount) fail(QStringLiteral("Wrong number of arguments for %1").arg(name));
      void* self = o->data.get();
      return callhost(r, *this, args, m->result, [&](const Tscriptargs& a) { return m->call(self, a); });
    }
    auto p = o->cls->properties.constFind(name);
    if (p == o->cls->properties.cend() || parens) fail(QStringLiteral("Unknown member: %1").arg(name));
    void* self = o->data.get();
    Texprs none;
    return callhost(r, *this, none, Tresult::variant, [&](const Tscriptargs&) { return p->get(self); });
  }

  // Looks at properties alone, so assigning to a method fails here, although assignable lets any
  // bare name through. The setter gets the value unconverted and has to convert it itself.
  void store(Trun& r, const Tvalue& value) const override {
    const Tvalue v = object->eval(r);
    Tobject* o = live(v);
    auto p = o->cls->properties.constFind(name);
    if (p == o->cls->properties.cend()) fail(QStringLiteral("Unknown member: %1").arg(name));
    if (!p->set) fail(QStringLiteral("Property is read-only: %1").arg(name));
    void* self = o->data.get();
    Texprs none;
    callhost(r, *this, none, Tresult::none, [&](const Tscriptargs&) {
      p->set(self, value);
      return Tvalue();
    });
  }
  bool assignable() const override { return !parens && args.empty(); }

 private:
  // The order of the tests matters: the pointer is read only from an object value, and data only
  // when the pointer is not nil.
  static Tobject* live(const Tvalue& v) {
    if (v.kind() != Tkind::object) typemismatch();
    Tobject* o = v.asobject();
    if (!o) fail(QStringLiteral("Object is nil"));
    if (!o->data) fail(QStringLiteral("Object already freed"));
    return o;
  }
  Texprp object;
  QString name;
  Texprs args;
  bool parens;
};

}  // namespace

// Makes the starting values that Tusercall copies into its slots, so it must run once slottypes is
// final and before the first call. Arrays get an empty placeholder that keeps the indexes in step.
void Troutine::prepare() {
  initials.clear();
  for (std::size_t k = params.size(); k < slottypes.size(); ++k)
    initials.push_back(slottypes[k].kind == Tkind::array ? Tvalue() : initialvalue(slottypes[k]));
}


Texprp makeusercall(const Troutine* routine, Texprs args) {
  // Measured before the move, which leaves args empty.
  const int depth = treedepth(args);
  Texprp e = std::make_unique<Tusercall>(routine, std::move(args));
  e->call = true;
  e->depth = depth;
  return e;
}

Texprp makehostcall(const Troutinereg* routine, Texprs args) {
  const int depth = treedepth(args);
  Texprp e = std::make_unique<Thostcall>(routine, std::move(args));
  e->call = true;
  e->depth = depth;
  return e;
}

Texprp makecreate(const Tscriptclass* cls, Texprp owner) {
  const int depth = owner ? owner->depth + 1 : 1;
  Texprp e = std::make_unique<Tcreate>(cls, std::move(owner));
  e->call = true;
  e->depth = depth;
  return e;
}

Texprp makemember(Texprp object, const QString& name, Texprs args, bool parens) {
  // One deeper than the object unless the arguments reach further: an object of depth 3 gives 4
  // when treedepth returns 2, and 6 when it returns 6.
  const int depth = std::max(object->depth + 1, treedepth(args));
  Texprp e = std::make_unique<Tmember>(std::move(object), name, std::move(args), parens);
  e->call = true;
  e->depth = depth;
  return e;
}

}  // namespace vemra::script
