#pragma once
// A window's computation on a background task of the run pool
// (numerics/runpool.h), while the window stays responsive in its busy state
// (see Tbusystate). The run pool is the program's own: Qt's painting, which
// waits on Qt's global pool, never waits for a run. The task takes a thread
// of the pool, once one is free; the parallel loops of its work take only
// the idle others, and with one thread (one core) run on the task's.
//
// The window takes everything the task reads on the user-interface thread
// (its samples and the values of its controls) into a snapshot that the task
// owns; the task never touches a widget or the window. Its result comes back
// in one queued call on the user-interface thread, which hands it to the
// window and ends the busy state in the same step.
//
//   task = new Tbackgroundtask(busy);                 // in the constructor
//
//   void TxxxForm::compute() {
//     const Txxxinput input = snapshot();             // user-interface thread
//     task->start([input] { return xxx(input); },     // run pool thread
//                 [this](Txxxresult& r) { show(r); }); // user-interface thread
//   }
//
// Work whose progress is known reports it through startreporting, and the
// bar then shows percentages; work that only checks for a stop starts
// through startstoppable. Such work can be stopped: "Stop" shows beside the
// bar, and the work ends at its next report or check (Treporter), with
// nothing handed back, so that the window keeps what it showed before. The
// random generator has then advanced by the draws made before the stop.
//
// The work draws random numbers from generators of its own (numerics/
// generators.h), copied from the process-wide ones when the task starts:
// what else draws or seeds meanwhile does not change its draws. At the
// hand-back (or its place, after a stop or a failure) each process-wide
// generator the work drew from goes on from where the work left it, so that
// runs one after another continue one stream, unless something else drew
// from or seeded it meanwhile.
//
// A window out of view shows while its task runs, so that its progress and
// "Stop" are in view; the hand-back (or what takes its place after a stop or
// a failure) finds it out of view again, so that a first run that ends
// without results leaves nothing in view (Tbusystate::beforehandback).
//
// One task runs at a time: start refuses while the window is busy. An
// exception that leaves the work is reported in an error box at the hand-back
// and nothing is handed over. A window that the user has asked to close
// during the run gets nothing: neither the hand-back nor the failure's box. The task never outlives its window: a window
// destroyed while its task runs (closing it, or the windows that own it,
// waits for the stopped work meanwhile, so only at program end) waits for the
// work to return and drops what the work would still tell it: reports,
// messages and hand-back.

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include <numerics/interrupt.h>

#include "windowkit.h"

namespace vemra {

class Tbackgroundtask : public QObject {
  Q_OBJECT
  struct Tchannel;

 public:
  // busy: the window's busy state, entered with its busy indicator while a
  // task runs; the task object belongs to it.
  explicit Tbackgroundtask(Tbusystate* busy);
  ~Tbackgroundtask() override;

  bool running() const;

  // Enters the busy state and runs work() on the run pool; handback(result)
  // then runs on the user-interface thread. False, with nothing started, when
  // the window is busy.
  template <class Twork, class Thandback>
  bool start(Twork work, Thandback handback) {
    using Tresult = std::invoke_result_t<Twork&>;
    return launch([work = std::move(work), handback = std::move(handback)]() mutable -> std::function<void()> {
      auto result = std::make_shared<Tresult>(work());
      return [handback, result] { handback(*result); };
    });
  }

  // What reporting work may tell the window while it runs, from any thread:
  // each call is queued to the user-interface thread in the order made, all
  // of them before the hand-back, and dropped once the task object is gone.
  class Treporter {
   public:
    // Shows the percentage on the progress bar; check() first.
    void progress(int percent) const;
    // Ends the work by throwing Trunstopped once "Stop" has been pressed; for
    // loops that do not report, and for the helpers of parallel work.
    void check() const;
    // While the scope lives, the stop points of the numerical library
    // (checkinterrupt, numerics/interrupt.h) on this thread call check(): for
    // work whose long loops are in the library. Large dense decompositions
    // then run in pieces, their results agreeing to rounding only.
    Tinterruptscope checkscope() const;
    // Hides the progress bar: the part of the work it follows is done.
    void hidebar() const;
    // Runs shown() on the user-interface thread: what the window shows of
    // the work while it runs (a value known before the end, a status text).
    // shown may touch the window's widgets; the work itself never does.
    void report(std::function<void()> shown) const;

   private:
    friend class Tbackgroundtask;
    explicit Treporter(std::shared_ptr<Tchannel> channel) : channel_(std::move(channel)) {}
    std::shared_ptr<Tchannel> channel_;
  };

  // As start, for work that reports its progress: work(reporter) runs on the
  // pool, and the bar shows percentages instead of the busy indicator. The
  // run can be stopped (see Treporter); stopped(), when given, then runs on
  // the user-interface thread in place of the hand-back, for a window that
  // showed part of its new results when it started the work.
  template <class Twork, class Thandback>
  bool startreporting(Twork work, Thandback handback, std::function<void()> stopped = {}) {
    return launchwithreporter(std::move(work), std::move(handback), false, std::move(stopped));
  }

  // As startreporting, for work that checks for Stop but reports no
  // progress: the bar runs as a busy indicator.
  template <class Twork, class Thandback>
  bool startstoppable(Twork work, Thandback handback, std::function<void()> stopped = {}) {
    return launchwithreporter(std::move(work), std::move(handback), true, std::move(stopped));
  }

 private:
  template <class Twork, class Thandback>
  bool launchwithreporter(Twork work, Thandback handback, bool indicator, std::function<void()> stopped) {
    using Tresult = std::invoke_result_t<Twork&, const Treporter&>;
    return launch(
        [work = std::move(work), handback = std::move(handback),
         reporter = Treporter(channel_)]() mutable -> std::function<void()> {
          auto result = std::make_shared<Tresult>(work(reporter));
          return [handback, result] { handback(*result); };
        },
        indicator, std::move(stopped));
  }
  // With `stopped` set (empty or not) the run can be stopped.
  bool launch(std::function<std::function<void()>()> work, bool indicator = true,
              std::optional<std::function<void()>> stopped = std::nullopt);
  void finish(const std::function<void()>& handback);
  void waitforwork();

  Tbusystate* busy_;
  std::unique_ptr<Tbusystate::Trun> run_;
  std::shared_ptr<Tchannel> channel_;
};

}  // namespace vemra
