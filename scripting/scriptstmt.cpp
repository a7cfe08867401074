// Statement nodes: blocks, assignments, calls, branches, loops and the
// exception blocks.

#include "scriptnodes.h"

namespace vemra::script {

namespace {

// Runs its statements in order until one returns a flow other than normal. The rest are then
// skipped and that flow goes up to the enclosing statement, which is how a break inside nested
// blocks reaches its loop.
class Tblock : public Tstmt {
 public:
  explicit Tblock(std::vector<Tstmtp> s) : items(std::move(s)) {}
  Tflow exec(Trun& r) const override {
    for (const auto& s : items) {
      const Tflow f = step(r, *s);
      if (f != Tflow::normal) return f;
    }
    return Tflow::normal;
  }

 private:
  std::vector<Tstmtp> items;
};

// The general assignment, used when makeassign finds no direct store. The value is evaluated
// before store begins, so an error in it leaves the target as it was.
class Tassign : public Tstmt {
 public:
  Tassign(Texprp t, Texprp v) : target(std::move(t)), value(std::move(v)) {}
  Tflow exec(Trun& r) const override {
    target->store(r, value->eval(r));
    return Tflow::normal;
  }

 private:
  Texprp target, value;
};

// A typed numeric or Boolean variable: stored without a variant in between.
class Ttypedassign : public Tstmt {
 public:
  Ttypedassign(Texprp t, Texprp v, Tkind k) : target(std::move(t)), value(std::move(v)), kind(k) {}
  Tflow exec(Trun& r) const override {
    switch (kind) {
      case Tkind::integer: {
        // A real value is rounded to an integer here. In each case the value is evaluated before
        // mutref is called, so no script code of the expression runs while the pointer is held.
        const std::int64_t x = value->type == Tkind::real ? roundtoint(value->evalreal(r)) : value->evalint(r);
        target->mutref(r)->setint(x);
        break;
      }
      case Tkind::real: {
        const double x = value->evalreal(r);
        target->mutref(r)->setreal(x);
        break;
      }
      // Only Boolean arrives here, since makeassign passes no other kind.
      default: {
        const bool x = value->evalbool(r);
        target->mutref(r)->setbool(x);
      }
    }
    return Tflow::normal;
  }

 private:
  Texprp target, value;
  Tkind kind;
};

class Tcallstatement : public Tstmt {
 public:
  explicit Tcallstatement(Texprp c) : call(std::move(c)) {}
  Tflow exec(Trun& r) const override {
    call->eval(r);
    return Tflow::normal;
  }

 private:
  Texprp call;
};

// An empty branch is a null pointer and counts as normal flow.
class Tif : public Tstmt {
 public:
  Tif(Texprp c, Tstmtp t, Tstmtp o) : cond(std::move(c)), then(std::move(t)), otherwise(std::move(o)) {}
  Tflow exec(Trun& r) const override {
    if (cond->evalbool(r)) return then ? step(r, *then) : Tflow::normal;
    return otherwise ? step(r, *otherwise) : Tflow::normal;
  }

 private:
  Texprp cond;
  Tstmtp then, otherwise;
};

class Twhile : public Tstmt {
 public:
  Twhile(Texprp c, Tstmtp b) : cond(std::move(c)), body(std::move(b)) {}
  Tflow exec(Trun& r) const override {
    for (;;) {
      // Comes before the test for an empty body, so even a loop without a body ticks on every
      // pass.
      r.tick();
      // Steps in the body move the current position, so it is set back to the loop before the
      // condition is evaluated; an error there then gets the loop's line.
      r.at(line, column);
      if (!cond->evalbool(r)) return Tflow::normal;
      if (!body) continue;
      const Tflow f = step(r, *body);
      // A break ends here and becomes normal flow, while an exit is handed up. Any other flow
      // starts the next pass.
      if (f == Tflow::breakloop) return Tflow::normal;
      if (f == Tflow::exitroutine) return f;
    }
  }

 private:
  Texprp cond;
  Tstmtp body;
};

// Runs the body before the first test and stops when the condition is true, the reverse of the
// while loop. The body is not tested for null, so makerepeat needs a real statement.
class Trepeat : public Tstmt {
 public:
  Trepeat(Tstmtp b, Texprp c) : body(std::move(b)), cond(std::move(c)) {}
  Tflow exec(Trun& r) const override {
    for (;;) {
      r.tick();
      const Tflow f = step(r, *body);
      if (f == Tflow::breakloop) return Tflow::normal;
      if (f == Tflow::exitroutine) return f;
      r.at(line, column);
      if (cond->evalbool(r)) return Tflow::normal;
    }
  }

 private:
  Tstmtp body;
  Texprp cond;
};

class Tfor : public Tstmt {
 public:
  Tfor(Texprp v, Texprp f, Texprp t, bool d, Tstmtp b)
      : variable(std::move(v)), from(std::move(f)), to(std::move(t)), down(d), body(std::move(b)) {}
  Tflow exec(Trun& r) const override {
    // Both bounds are evaluated once, so changes the body makes to their operands do not alter the
    // number of passes.
    const std::int64_t first = from->evalint(r);
    const std::int64_t last = to->evalint(r);
    // An empty range, such as 5 up to 3, returns before the variable is touched.
    if (down ? first < last : first > last) return Tflow::normal;
    Tvalue* v = variable->mutref(r);  // a slot, which stays where it is
    for (std::int64_t i = first;; down ? --i : ++i) {
      r.tick();
      // The count lives in i, so a body that assigns to the variable does not change the passes;
      // the next pass overwrites it. After 1 to 3 runs out, the variable holds 3 unless the body
      // changed it.
      v->setint(i);
      if (body) {
        const Tflow f = step(r, *body);
        if (f == Tflow::breakloop) break;
        if (f == Tflow::exitroutine) return f;
      }
      // The end is tested before stepping, so a loop up to the largest 64-bit integer ends without
      // overflow.
      if (i == last) break;
    }
    return Tflow::normal;
  }

 private:
  Texprp variable, from, to;
  bool down;
  Tstmtp body;
};

// Evaluates the selector once and takes the first branch with a matching label; later labels are
// not looked at, not even for their kind.
class Tcase : public Tstmt {
 public:
  Tcase(Texprp s, std::vector<Tcasebranch> b, Tstmtp o)
      : selector(std::move(s)), branches(std::move(b)), otherwise(std::move(o)) {}
  Tflow exec(Trun& r) const override {
    const Tvalue v = selector->eval(r);
    const bool istext = v.kind() == Tkind::text;
    const std::int64_t n = istext ? 0 : ordinal(v);
    for (const auto& branch : branches) {
      for (const auto& label : branch.labels) {
        if ((label.lo.kind() == Tkind::text) != istext) typemismatch();
        // Both ends of a label are included: 3..5 matches 4, and 5 too. Texts are compared by
        // their order, so "b" lies within "a".."c".
        const bool hit = istext ? label.lo.astext() <= v.astext() && v.astext() <= label.hi.astext()
                                : ordinal(label.lo) <= n && n <= ordinal(label.hi);
        // A matching branch without a body ends the statement; it does not fall to the otherwise
        // part.
        if (hit) return branch.body ? step(r, *branch.body) : Tflow::normal;
      }
    }
    return otherwise ? step(r, *otherwise) : Tflow::normal;
  }

 private:
  // Booleans count as 0 and 1, so they can be compared with number labels.
  static std::int64_t ordinal(const Tvalue& v) { return v.kind() == Tkind::boolean ? v.asbool() : toint(v); }
  Texprp selector;
  std::vector<Tcasebranch> branches;
  Tstmtp otherwise;
};

// Does nothing but return its flow, which the enclosing blocks and loops act on.
class Tflowstatement : public Tstmt {
 public:
  explicit Tflowstatement(Tflow f) : flow(f) {}
  Tflow exec(Trun&) const override { return flow; }

 private:
  Tflow flow;
};

// The error being handled stays available to `raise` while its handler runs.
struct Thandling {
  Trun& r;
  // Runs on every way out of the handler, an error thrown from it included, so an outer handler
  // finds its own error on top again.
  ~Thandling() { r.handling.pop_back(); }
};

// Catches runtime errors only; flows such as break pass straight through. The handler runs after
// the catch clause has ended, so an error it raises goes to the next enclosing try.
class Ttryexcept : public Tstmt {
 public:
  Ttryexcept(Tstmtp b, Tstmtp h) : body(std::move(b)), handler(std::move(h)) {}
  Tflow exec(Trun& r) const override {
    Truntimeerror caught;
    try {
      return step(r, *body);
    } catch (Truntimeerror& e) {
      caught = std::move(e);
    }
    if (caught.line == 0) {
      caught.line = r.line;
      caught.column = r.column;
    }
    r.handling.push_back(std::move(caught));
    Thandling pop{r};
    // Without a handler the error is dropped and execution goes on normally.
    return handler ? step(r, *handler) : Tflow::normal;
  }

 private:
  Tstmtp body, handler;
};

class Ttryfinally : public Tstmt {
 public:
  Ttryfinally(Tstmtp b, Tstmtp f) : body(std::move(b)), final(std::move(f)) {}
  Tflow exec(Trun& r) const override {
    Tflow f;
    try {
      f = step(r, *body);
    } catch (Truntimeerror& e) {
      // The error is caught by reference, so the position set here travels on with the rethrow
      // below.
      if (e.line == 0) {
        e.line = r.line;
        e.column = r.column;
      }
      // The flow of the final part is ignored here, since the error goes on regardless; a new
      // error raised in it replaces the first.
      if (final) step(r, *final);
      throw;
    }
    const Tflow g = final ? step(r, *final) : Tflow::normal;
    // A flow from the final part overrides the body's: if the body exits and the final part
    // breaks, the result is break.
    return g != Tflow::normal ? g : f;
  }

 private:
  Tstmtp body, final;
};

// Throws a copy of the innermost error being handled, its position included. It needs a running
// handler, as the list must not be empty.
class Traise : public Tstmt {
 public:
  Tflow exec(Trun& r) const override { throw r.handling.back(); }
};

}  // namespace

Tstmtp makeblock(std::vector<Tstmtp> items) { return std::make_unique<Tblock>(std::move(items)); }

// Chooses the node once, from the types known when the tree is built. A real expression for an
// integer variable gets the typed node, which rounds; a number for a Boolean variable goes to the
// general one.
Tstmtp makeassign(Texprp target, Texprp value) {
  const Ttype* t = declaredtype(*target);
  if (t && (t->kind == Tkind::integer || t->kind == Tkind::real) &&
      (value->type == Tkind::integer || value->type == Tkind::real))
    return std::make_unique<Ttypedassign>(std::move(target), std::move(value), t->kind);
  if (t && t->kind == Tkind::boolean && value->type == Tkind::boolean)
    return std::make_unique<Ttypedassign>(std::move(target), std::move(value), Tkind::boolean);
  return std::make_unique<Tassign>(std::move(target), std::move(value));
}

Tstmtp makecallstatement(Texprp call) {
  // Must be set before the call is moved into its node, as the pointer is empty afterwards.
  call->statement = true;
  return std::make_unique<Tcallstatement>(std::move(call));
}
Tstmtp makeif(Texprp cond, Tstmtp then, Tstmtp otherwise) {
  return std::make_unique<Tif>(std::move(cond), std::move(then), std::move(otherwise));
}
Tstmtp makewhile(Texprp cond, Tstmtp body) { return std::make_unique<Twhile>(std::move(cond), std::move(body)); }
Tstmtp makerepeat(Tstmtp body, Texprp cond) { return std::make_unique<Trepeat>(std::move(body), std::move(cond)); }
Tstmtp makefor(Texprp variable, Texprp from, Texprp to, bool down, Tstmtp body) {
  return std::make_unique<Tfor>(std::move(variable), std::move(from), std::move(to), down, std::move(body));
}
Tstmtp makecase(Texprp selector, std::vector<Tcasebranch> branches, Tstmtp otherwise) {
  return std::make_unique<Tcase>(std::move(selector), std::move(branches), std::move(otherwise));
}
Tstmtp makeflow(Tflow flow) { return std::make_unique<Tflowstatement>(flow); }
Tstmtp maketryexcept(Tstmtp body, Tstmtp handler) {
  return std::make_unique<Ttryexcept>(std::move(body), std::move(handler));
}
Tstmtp maketryfinally(Tstmtp body, Tstmtp final) {
  return std::make_unique<Ttryfinally>(std::move(body), std::move(final));
}
Tstmtp makeraise() { return std::make_unique<Traise>(); }

}  // namespace vemra::script
