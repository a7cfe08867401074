#pragma once
// The script engine: compiles a script of the Pascal-like script language and
// runs it. The host registers routines, constants and classes; compile and
// run-time errors reach one callback with message, line and column; a hook
// runs every few milliseconds of run time, through which the host keeps its
// event loop going and may ask for a stop. Scripts reach nothing outside
// what the host registers (no files, processes, network or environment), and
// their texts and arrays share a memory limit (scriptmemory.h).

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

#include <numerics/interrupt.h>

#include "scriptvalue.h"

namespace vemra::script {

// What a registered routine hands back, converted to that kind. A routine
// that hands back nothing (an unassigned value) gives the script an
// unassigned value whatever its kind.
enum class Tresult : std::uint8_t { none, variant, text, integer, real, boolean };

// The arguments of a registered routine, by position from 0, with checked
// conversions that raise "Type mismatch".
class Tscriptargs {
 public:
  Tscriptargs(const Tvalue* values, int count) : v(values), n(count) {}
  int count() const { return n; }
  const Tvalue& variant(int i) const { return v[i]; }
  QString text(int i) const { return totext(v[i]); }
  std::int64_t integer(int i) const { return toordinal(v[i]); }  // reals round half to even
  double real(int i) const { return toreal(v[i]); }
  bool boolean(int i) const { return tobool(v[i]); }

 private:
  const Tvalue* v;
  int n;
};

using Troutinefn = std::function<Tvalue(const Tscriptargs&)>;

struct Troutinereg {
  QString name;
  int argcount = 0;
  Tresult result = Tresult::none;
  Troutinefn call;
};

// A class that scripts can create (`TButton.Create(owner)`), with properties
// (getter and setter) and methods; `Free` releases an object, and every object
// a run created is released when the run ends.
struct Tscriptclass {
  struct Tproperty {
    std::function<Tvalue(void* self)> get;
    std::function<void(void* self, const Tvalue& value)> set;  // empty: read-only
  };
  struct Tmethod {
    int argcount = 0;
    Tresult result = Tresult::none;
    std::function<Tvalue(void* self, const Tscriptargs& args)> call;
  };
  QString name;
  std::function<std::shared_ptr<void>(const Tvalue& owner)> create;
  QHash<QString, Tproperty> properties;  // lower-case names
  QHash<QString, Tmethod> methods;       // lower-case names
};

struct Tscripterror {
  QString message;
  int line = 0;    // 1-based
  int column = 0;  // 1-based
  bool runtime = false;
};

struct Tprogram;

// Lets a host routine be stopped in the middle of long work: while it lives,
// the numerical library's long routines, and the routine's own loops through
// checkinterrupt() (numerics/interrupt.h), check for a stop between their
// pieces and run the engine's hook every few milliseconds; a stop ends the
// run there. Only for routines that leave nothing half done when they are
// left at a check. Outside a run it does nothing.
class Tstopcheck {
 public:
  Tstopcheck();

 private:
  Tinterruptscope scope_;
};

class Tscriptengine {
 public:
  Tscriptengine();
  ~Tscriptengine();
  Tscriptengine(const Tscriptengine&) = delete;
  Tscriptengine& operator=(const Tscriptengine&) = delete;

  void registerroutine(const QString& name, int argcount, Tresult result, Troutinefn call);
  void registerconstant(const QString& name, const Tvalue& value);
  void registerclass(const Tscriptclass& cls);

  // Every compile and run-time error, once.
  std::function<void(const Tscripterror&)> onerror;
  // Called every few milliseconds of run time on the running thread.
  std::function<void()> onyield;
  std::function<void(const QString& text)> onshowmessage;
  // Returns the answer, or the default when cancelled.
  std::function<QString(const QString& caption, const QString& prompt, const QString& value)> oninputbox;
  // The most that the texts and arrays of a run may hold together, and the
  // working memory of the routines it calls (0: no limit).
  std::int64_t memorylimit = std::int64_t(512) << 20;

  // Compiles the source; false (after reporting the error) on a compile error.
  bool compile(const QString& source);
  // Runs the compiled program; false after a run-time error, a stop or the
  // memory limit reached.
  bool run();
  bool execute(const QString& source) { return compile(source) && run(); }
  // Ends the running script with "Script stopped" at its next check (from the
  // hook or from any thread). Cleared when a run starts.
  void requeststop();
  bool running() const;

  // Registered names, for the compiler (lower-case keys).
  const QHash<QString, Troutinereg>& routines() const;
  const QHash<QString, Tvalue>& constants() const;
  const QHash<QString, std::shared_ptr<Tscriptclass>>& classes() const;

 private:
  struct Tstate;
  std::unique_ptr<Tstate> s;
  void report(const Tscripterror& e);
};

}  // namespace vemra::script
