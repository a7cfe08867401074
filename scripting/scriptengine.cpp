/*
 * Keeps the registered names and the compiled program, and runs that program on the calling
 * thread. During a run, stop requests and yields are served from poll(), reached when the step
 * count runs out or when checkrun() sees a flag; a helper thread raises one such flag by the
 * clock. A stop travels as an exception up to run(), which turns it and other script failures into
 * one report and releases the run's objects.
 */
#include "scriptengine.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include "scriptcompiler.h"

namespace vemra::script {

namespace {
// The least time between two onyield calls, so at most about 100 a second.
constexpr auto yieldinterval = std::chrono::milliseconds(10);
}

// Gives the lowest address recursion on the calling thread may reach, or null if the stack cannot
// be measured. The margin is a quarter of the stack up to 512 KiB: 256 KiB for 1 MiB, 512 KiB for
// 8 MiB.
const char* stacklowmark() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return nullptr;
  void* base = nullptr;
  std::size_t size = 0;
  const int got = pthread_attr_getstack(&attr, &base, &size);
  pthread_attr_destroy(&attr);
  if (got != 0) return nullptr;
  // Room for the deepest expression or library call below a checked point.
  const std::size_t margin = std::min<std::size_t>(size / 4, 512 * 1024);
  return static_cast<const char*>(base) + margin;
}

// The run in progress on this thread, for the stop checks of host routines.
thread_local Trun* activerun = nullptr;

void Trun::poll() {
  ticks = ticksperclock;
  due.store(false, std::memory_order_relaxed);
  checkstop();
  const auto now = std::chrono::steady_clock::now();
  if (now - lastyield < yieldinterval) return;
  lastyield = now;
  // The handler may itself ask for a stop, hence the second check after it.
  if (engine->onyield) engine->onyield();
  checkstop();
}

void Trun::checkstop() const {
  if (stop->load(std::memory_order_relaxed)) throw Tstopped{QStringLiteral("Script stopped")};
}

// Does nothing on a thread without a run. It can throw Tstopped, which a host routine has to let
// pass.
void checkrun() {
  if (activerun && (activerun->due.load(std::memory_order_relaxed) || activerun->stop->load(std::memory_order_relaxed)))
    activerun->poll();
}

namespace {

// The clock of a run: from a thread of its own, until the run ends, raises
// the run's `due` twice per yieldinterval, so that the run's long work checks
// for a stop and lets the event loop run however few steps it takes.
class Tticker {
 public:
  explicit Tticker(std::atomic<bool>& due) {
    try {
      thread_ = std::jthread([&due](std::stop_token ending) {
        std::mutex m;
        std::condition_variable_any wake;
        std::unique_lock lock(m);
        // A timeout returns false and raises the flag; a stop request wakes the wait at once and
        // ends the loop.
        while (!wake.wait_for(lock, ending, yieldinterval / 2, [&ending] { return ending.stop_requested(); }))
          due.store(true, std::memory_order_relaxed);
      });
    } catch (const std::system_error&) {
      // No thread to be had: the run checks by its count of steps alone.
    }
  }

 private:
  // Its destructor requests the stop and joins, so the thread is gone before the flag it refers
  // to.
  std::jthread thread_;
};

}  // namespace

// The hook keeps a plain pointer to the run, so a Tstopcheck must not outlive it.
Tstopcheck::Tstopcheck() : scope_(activerun ? std::function<void()>([r = activerun] { r->poll(); }) : nullptr) {}

struct Tscriptengine::Tstate {
  QHash<QString, Troutinereg> routines;
  QHash<QString, Tvalue> constants;
  QHash<QString, std::shared_ptr<Tscriptclass>> classes;
  // Declared after the classes, so it is destroyed before them; its types hold plain pointers to
  // classes.
  std::unique_ptr<Tprogram> program;
  std::atomic<bool> stop{false};
  std::atomic<bool> running{false};
};

Tscriptengine::Tscriptengine() : s(std::make_unique<Tstate>()) {}
Tscriptengine::~Tscriptengine() = default;

void Tscriptengine::registerroutine(const QString& name, int argcount, Tresult result, Troutinefn call) {
  s->routines.insert(name.toLower(), Troutinereg{name, argcount, result, std::move(call)});
}

void Tscriptengine::registerconstant(const QString& name, const Tvalue& value) { s->constants.insert(name.toLower(), value); }

void Tscriptengine::registerclass(const Tscriptclass& cls) {
  auto c = std::make_shared<Tscriptclass>(cls);
  // Member names are found in lower case, as the compiler writes them.
  QHash<QString, Tscriptclass::Tproperty> properties;
  for (auto it = cls.properties.cbegin(); it != cls.properties.cend(); ++it) properties.insert(it.key().toLower(), *it);
  QHash<QString, Tscriptclass::Tmethod> methods;
  for (auto it = cls.methods.cbegin(); it != cls.methods.cend(); ++it) methods.insert(it.key().toLower(), *it);
  c->properties = std::move(properties);
  c->methods = std::move(methods);
  s->classes.insert(cls.name.toLower(), std::move(c));
}

const QHash<QString, Troutinereg>& Tscriptengine::routines() const { return s->routines; }
const QHash<QString, Tvalue>& Tscriptengine::constants() const { return s->constants; }
const QHash<QString, std::shared_ptr<Tscriptclass>>& Tscriptengine::classes() const { return s->classes; }

void Tscriptengine::report(const Tscripterror& e) {
  if (onerror) onerror(e);
}

bool Tscriptengine::compile(const QString& source) {
  // Dropped first: after a failed compile there is no program and run() returns false.
  s->program.reset();
  try {
    s->program = compileprogram(*this, source);
    return true;
  } catch (const Tcompileerror& e) {
    report({e.message, e.line, e.column, false});
  } catch (const std::bad_alloc&) {
    report({QStringLiteral("Out of memory"), 1, 1, false});
  }
  return false;
}

// The run notices at its next check. A request made while nothing runs is lost, since run() clears
// the flag when it starts.
void Tscriptengine::requeststop() { s->stop = true; }
bool Tscriptengine::running() const { return s->running; }

bool Tscriptengine::run() {
  // The exchange tests and claims in one step, so of two callers one gets in. This refusal is not
  // reported.
  if (!s->program || s->running.exchange(true)) return false;
  struct Tidle {
    std::atomic<bool>& running;
    ~Tidle() { running = false; }
  } idle{s->running};
  s->stop = false;
  const Tmemorylimit limit(memorylimit);
  Trun r;
  r.engine = this;
  r.stop = &s->stop;
  r.stacklimit = stacklowmark();
  r.lastyield = std::chrono::steady_clock::now();
  r.line = 1;
  r.column = 1;
  struct Trunning {
    Trun* previous;
    // Restores the outer run when one engine's run was started from within another's on this
    // thread.
    ~Trunning() { activerun = previous; }
  } current{std::exchange(activerun, &r)};
  // Declared after `r`, so its thread is joined before r.due goes away.
  const Tticker clock(r.due);
  std::vector<Tvalue> globals(s->program->globals.size());
  Tscripterror failure;
  try {
    // Filled inside the try, so a failing initial value is reported like other errors.
    for (std::size_t k = 0; k < globals.size(); ++k) globals[k] = initialvalue(s->program->globals[k]);
    r.globals = globals.data();
    // The main part has no frame of its own and uses the globals.
    r.frame = r.globals;
    s->program->main->exec(r);
  } catch (const Truntimeerror& e) {
    // An error without a line of its own takes the position last recorded in the run.
    failure = {e.message, e.line ? e.line : r.line, e.line ? e.column : r.column, true};
  } catch (const Tstopped& e) {
    failure = {e.message, r.line, r.column, true};
  } catch (const std::bad_alloc&) {
    failure = {QStringLiteral("Out of memory"), r.line, r.column, true};
  }
  // The objects of the run go with it.
  for (const Tvalue& v : r.objects) v.asobject()->data.reset();
  r.objects.clear();
  globals.clear();
  if (failure.message.isEmpty()) return true;
  // The run still counts as running here, so calling run() from the error handler returns false.
  report(failure);
  return false;
}

}  // namespace vemra::script
