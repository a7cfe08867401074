#pragma once
// The compiled form of a script: a tree of expression and statement nodes
// with every name resolved to a slot, run by walking the tree. Expressions
// whose type is known when compiling (integer, real, Boolean, text) have
// typed evaluators that skip the variant, so loops over typed locals and
// unboxed numeric arrays run without boxing.

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "scriptengine.h"

namespace vemra::script {

class Tscriptengine;

// One run: the global slots, the frame of the routine running, the position
// of the statement (or call) being executed, and the stop and yield check.
struct Trun {
  static constexpr int maxdepth = 10000;
  static constexpr std::uint32_t ticksperclock = 4096;

  Tvalue* globals = nullptr;
  Tvalue* frame = nullptr;
  int line = 0;
  int column = 0;
  int depth = 0;
  std::uint32_t ticks = ticksperclock;
  const char* stacklimit = nullptr;  // calls stop before the stack gets this low
  std::atomic<bool>* stop = nullptr;
  // Raised every few milliseconds by the run's clock (a thread of its own)
  // and looked at by checkrun(), which the work that can take long calls:
  // making texts and arrays, filling and copying them block by block, host
  // routines and the scans of long texts. Plain steps only count.
  std::atomic<bool> due{false};
  Tscriptengine* engine = nullptr;
  std::chrono::steady_clock::time_point lastyield;
  std::vector<Truntimeerror> handling;  // errors of the enclosing except blocks
  std::vector<Tvalue> objects;          // every object the run created

  // Counts down; every ticksperclock steps looks at the clock, runs the host's
  // hook every few milliseconds and honours a stop.
  void tick() {
    if (--ticks == 0) poll();
  }
  void poll();
  // Ends the run when a stop has been asked for.
  void checkstop() const;
  void at(int l, int c) {
    line = l;
    column = c;
  }
};

// The lowest address the current thread's stack may reach before the engine
// refuses to go deeper (a margin above the end of the stack).
const char* stacklowmark();

// Declared type of a variable, parameter or function result.
struct Ttype {
  Tkind kind = Tkind::unassigned;  // unassigned: variant
  Tkind elem = Tkind::unassigned;  // arrays: element kind
  int dims = 1;                    // arrays
  bool fixed = false;              // array[a..b]: made with its bounds
  std::int64_t lo[2] = {0, 0};
  std::int64_t hi[2] = {-1, -1};
  const Tscriptclass* cls = nullptr;
};
Tvalue initialvalue(const Ttype& t);

class Texpr {
 public:
  virtual ~Texpr() = default;
  virtual Tvalue eval(Trun& r) const = 0;
  virtual std::int64_t evalint(Trun& r) const { return toint(eval(r)); }
  virtual double evalreal(Trun& r) const { return toreal(eval(r)); }
  virtual bool evalbool(Trun& r) const { return tobool(eval(r)); }
  // Storage of a variable (read access), else null.
  virtual Tvalue* ref(Trun&) const { return nullptr; }
  // Storage that may be written in place (variables, elements of variant
  // arrays), else null.
  virtual Tvalue* mutref(Trun&) const { return nullptr; }
  virtual void store(Trun&, const Tvalue&) const { typemismatch(); }
  virtual bool assignable() const { return false; }
  virtual const Tvalue* literal() const { return nullptr; }

  Tkind type = Tkind::unassigned;  // static type; unassigned: known at run time
  int line = 0;
  int column = 0;
  int depth = 1;  // height of the tree below
  bool call = false;  // a call, which may stand as a statement
  bool statement = false;  // a call standing as a statement: its value is dropped
};
using Texprp = std::unique_ptr<Texpr>;
using Texprs = std::vector<Texprp>;

enum class Tflow : std::uint8_t { normal, breakloop, continueloop, exitroutine };

class Tstmt {
 public:
  virtual ~Tstmt() = default;
  virtual Tflow exec(Trun& r) const = 0;
  int line = 0;
  int column = 0;
};
using Tstmtp = std::unique_ptr<Tstmt>;

inline Tflow step(Trun& r, const Tstmt& s) {
  r.at(s.line, s.column);
  return s.exec(r);
}

struct Tparam {
  QString name;
  Ttype type;
  bool byref = false;
};

// A procedure or function of the script.
struct Troutine {
  QString name;
  std::vector<Tparam> params;
  std::vector<Ttype> slottypes;  // parameters, then locals (the result among them)
  int resultslot = -1;       // -1: a procedure
  Ttype resulttype;
  Tstmtp body;
  // Start values of the slots after the parameters, made once when compiled
  // (arrays, which each call makes afresh, are left unassigned here).
  std::vector<Tvalue> initials;
  void prepare();
};

struct Tprogram {
  std::vector<std::unique_ptr<Troutine>> routines;
  std::vector<Ttype> globals;
  Tstmtp main;
};

enum class Top : std::uint8_t {
  add, sub, mul, divide, intdiv, mod, andop, orop, xorop, shl, shr,
  eq, ne, lt, gt, le, ge
};

enum class Twhere : std::uint8_t { local, global, byref };

// Expression nodes (scriptexpr.cpp, calls in scriptcalls.cpp).
int treedepth(const Texprs& args);  // height of a node over these
Texprp makeliteral(const Tvalue& v);
Texprp makevariable(Twhere where, int slot, const Ttype& declared);
Texprp makebinary(Top op, Texprp l, Texprp r);  // folds constants
Texprp makenegate(Texprp e);
Texprp makenot(Texprp e);
Texprp makeindex(Texprp base, Texprp i, Texprp j);  // j may be null
Texprp makearrayliteral(Texprs items);
Texprp makeusercall(const Troutine* routine, Texprs args);
Texprp makehostcall(const Troutinereg* routine, Texprs args);
Texprp makecreate(const Tscriptclass* cls, Texprp owner);  // owner may be null
Texprp makemember(Texprp object, const QString& name, Texprs args, bool parens);
bool isvariable(const Texpr& e);
const Ttype* declaredtype(const Texpr& e);  // of a variable, else null

// Runtime library (scriptbuiltins.cpp).
struct Tbuiltininfo {
  int id;
  int minargs;
  int maxargs;
  int writes;  // index of the argument the routine assigns to, or -1
};
const Tbuiltininfo* findbuiltin(const QString& lowername);
// aux: the element kind of SetLength's array variable.
Texprp makebuiltin(const Tbuiltininfo& info, Texprs args, Tkind aux);
Tvalue builtinconstant(const QString& lowername, bool& found);

// Statement nodes (scriptstmt.cpp).
Tstmtp makeblock(std::vector<Tstmtp> items);
Tstmtp makeassign(Texprp target, Texprp value);
Tstmtp makecallstatement(Texprp call);
Tstmtp makeif(Texprp cond, Tstmtp then, Tstmtp otherwise);
Tstmtp makewhile(Texprp cond, Tstmtp body);
Tstmtp makerepeat(Tstmtp body, Texprp cond);
Tstmtp makefor(Texprp variable, Texprp from, Texprp to, bool down, Tstmtp body);
struct Tcaselabel {
  Tvalue lo, hi;
};
struct Tcasebranch {
  std::vector<Tcaselabel> labels;
  Tstmtp body;
};
Tstmtp makecase(Texprp selector, std::vector<Tcasebranch> branches, Tstmtp otherwise);
Tstmtp makeflow(Tflow flow);  // break, continue, exit
Tstmtp maketryexcept(Tstmtp body, Tstmtp handler);
Tstmtp maketryfinally(Tstmtp body, Tstmtp final);
Tstmtp makeraise();

}  // namespace vemra::script
