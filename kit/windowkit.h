#pragma once
// What every analysis window shares: the result area (tabs of result grids,
// result texts and plots, with "Copy" of the tab in front), the standard
// buttons, the busy state of a long computation on the user-interface thread,
// and fetching a new selection without losing the one in use.
//
// A window builds them in its constructor:
//
//   results = new Tresultarea(this);
//   table = results->addgrid(QStringLiteral("Summary"));
//   text = results->addtext(QStringLiteral("Report"));
//   buttons = new Tstandardbuttons(this, results, QStringLiteral("unisummary.html"));
//   busy = new Tbusystate(this, {buttons->closeButton, computeButton});
//   layout->addLayout(buttonrow(buttons, busy));  // under the result area
//
// and its execute fetches, checks and computes before it commits (a command
// that reaches the window during its run only raises it, kit/commands.h):
//
//   TcolumnsP fresh = fetchcolumns();           // or fetchsamples(), fetcharray()
//   if (!fresh) return;                         // message shown, old results kept
//   if (fresh->numcolumns < 2) { dialogs().showerror(...); return; }
//   ... compute from *fresh into local results ...
//   columns = std::move(fresh);                 // commit; the old record is freed
//   show();
//
// The computation itself is a plain function in a file of its own that takes
// the record and the options and returns its results; the window only reads
// its controls, calls it and writes the results into its grids and texts.
// analyses/univariate/unisummaryUnit.cpp is a complete example.

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTabWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <numerics/records.h>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vemra {

class Tcomputation;
class Tgrid;
class TgridView;
class TmarkupText;

// The largest result table a window fills, in cells: a request for more is
// refused with the error box resulttoolargetext before anything is computed,
// and the window's earlier results stay.
inline constexpr std::int64_t maxresultcells = 20'000'000;
inline constexpr const char* resulttoolargetext = "Result table too large";

// A grid in a view of its own that shows a table: `fixed` header rows and
// columns, the default row height and column width, no editing and no
// selection. The grid belongs to the view.
TgridView* tableview(int fixed, int rowheight, int colwidth);
class Tresultarea : public QTabWidget {
  Q_OBJECT

 public:
  // The tab bar shows only once there are two tabs or more; its captions
  // always show whole.
  explicit Tresultarea(QWidget* parent = nullptr);

  // A tab showing a result grid as every result table is shown: row 0 and
  // column 0 are headers, default row height 20 and column width 100, no
  // editing and no selection. The grid belongs to the tab.
  Tgrid* addgrid(const QString& caption);
  // The same with a panel of controls at the grid's right, or above it
  // (the panel goes into the tab).
  Tgrid* addgrid(const QString& caption, QWidget* panel, bool panelabove = false);
  // A tab showing a result text in the program's result markup.
  TmarkupText* addtext(const QString& caption);
  // The same with a panel of controls at the text's right or, with
  // panelbelow, a strip of them under the text (the panel goes into the tab).
  TmarkupText* addtext(const QString& caption, QWidget* panel, bool panelbelow = false);
  // A tab showing any other page, such as a plot; "Copy" puts the picture
  // that `picture` returns on the clipboard (no function: copies nothing).
  void addpage(QWidget* page, const QString& caption, std::function<QImage()> picture = {});

  // The text "Copy" takes from the tab in front: a grid as tab-separated
  // text, a result text without its markup; empty for other pages.
  QString copytext() const;
  // Puts the tab in front on the clipboard: its text or its picture.
  void copy() const;

 private:
  struct Tsource {
    Tgrid* grid = nullptr;
    TmarkupText* text = nullptr;
    std::function<QImage()> picture;
  };
  QHash<const QWidget*, Tsource> sources_;
};

// The standard buttons of a result window in one row: "Close", "Copy",
// "Print", "Help" and, once the window has a plot, "Graph settings".
class Tstandardbuttons : public QWidget {
  Q_OBJECT

 public:
  // window: the window served; results: what "Copy" copies (nullptr: set
  // oncopy); helppage: the window's help page, such as "pca.html".
  Tstandardbuttons(QWidget* window, Tresultarea* results, const QString& helppage);

  QPushButton* closeButton;
  QPushButton* copyButton;
  QPushButton* printButton;
  QPushButton* helpButton;
  QPushButton* graphButton;  // hidden until setgraphsettings

  // What "Print" prints: the window's layout control (default: the window).
  QWidget* printlayout;
  // What "Copy" does (default: the result area's tab in front).
  std::function<void()> oncopy;
  // Shows "Graph settings", which then opens the graph preferences of the
  // window's plot through this function.
  void setgraphsettings(std::function<void()> open);

 private:
  std::function<void()> graphsettings_;
};

// The text of a result text until its window's first run hands back, and
// the text that replaces it when that run is stopped.
inline constexpr const char* computingtext = "Computing ...";
inline constexpr const char* stoppedtext = "Computation stopped";

// Thrown by the check of a run that the user has stopped, and caught by what
// started the run (the background task). It is not a std::exception, so that
// no handler reports it as a failure.
struct Trunstopped {};

// The busy state of a window while its computation runs, on the window's
// background task (kit/backgroundtask.h), which holds a Trun for the run:
// while a Trun lives, and after it until the requests made during the run
// through whenidle have run (the run's continuation), processing() is true
// and the listed controls are disabled; the progress bar shows while the
// Trun lives. The other controls stay usable; whatever they would start goes
// through whenidle, so that nothing runs inside the running computation.
//
// Closing the window while it is busy, or a window that owns it (closing
// that would take it along), asks "A computation is still running. Stop it
// and close the window?": Yes stops the runs of the busy windows it would
// close and closes it once they have ended (a run that cannot be stopped is
// waited for, and a run begun meanwhile is stopped too); No leaves them
// running. The main window is not asked about here: it asks before it quits.
//
// A window out of view when a run begins shows while the run goes on (once
// the code that began the run has returned to the event loop, so that a
// window that shows itself meanwhile stays as it is), so that the user sees
// its progress and can reach its "Stop"; its hand-back finds it out of view
// again (beforehandback), and shows it or not as it would have.
//
// A run that can be stopped shows "Stop" beside the progress bar; pressing it
// ends the computation at its next check, and the window keeps what it
// showed before the run; a result text that still shows computingtext (the
// window's first run was stopped) then says stoppedtext.
class Tbusystate : public QObject {
  Q_OBJECT

 public:
  // disabled: the controls that are disabled while busy, typically "Close"
  // and the window's compute buttons.
  Tbusystate(QWidget* window, QList<QWidget*> disabled);
  // What belongs to the state (a background task still holding a run when
  // the window goes at program end) goes first, while the state is whole.
  ~Tbusystate() override;

  // Range 0 to 100, its value shown without decimals; hidden while idle. The
  // window puts it into its layout with addto.
  QProgressBar* progressbar;
  // "Stop", shown during a run that can be stopped.
  QPushButton* stopButton;
  // Puts the progress bar and "Stop" at the end of a row of the window.
  void addto(QBoxLayout* row);

  // The window whose runs the state follows.
  QWidget* window() const { return window_; }
  // A run lives, or its continuation has yet to run.
  bool processing() const { return processing_; }
  // The user has asked to close the window (or a window that owns it) while
  // it was busy, and it has not closed yet.
  bool closing() const { return !closeasked_.empty() || closesqueued_ > 0; }
  // While one lives, the code that runs is the state's own: its run's
  // hand-back, or a request made during its run. A run begun meanwhile, in
  // its window or another, is one of its consequences (Tcommandruns).
  class Tacting {
   public:
    explicit Tacting(const Tbusystate& state);
    ~Tacting();
    Tacting(const Tacting&) = delete;
    Tacting& operator=(const Tacting&) = delete;

   private:
    const Tbusystate* previous_;
  };
  // For a command that reaches the window during a run: true, with the
  // window brought to the front, when it is busy.
  bool raiseifbusy();
  // The window's own way of showing itself with its results, such as a plot
  // frame's (default: show()): the window shows through it while its run
  // goes on.
  void setshow(std::function<void()> show) { show_ = std::move(show); }
  // What the background task does before a run's hand-back (or what takes
  // its place after a stop or a failure): a window that the run showed hides
  // again, so that the hand-back shows it with its results as it would a
  // window never shown, and a first run that fails or is stopped leaves
  // nothing in view.
  void beforehandback();
  // Runs the request now when idle; when busy, from the event loop once the
  // run has ended (requests in the order made, each once). A request that
  // begins a new run makes those after it wait for that run's end.
  void whenidle(std::function<void()> request);

  // Asks a run that can be stopped to end at its next check ("Stop" does).
  void stop();
  // The window's result texts that show computingtext say stoppedtext: what
  // the end of a stopped run does, for a window that puts back what it
  // showed only after its stopped run on the user-interface thread.
  void saystopped();

  // The window is busy from the construction of a Trun to its destruction,
  // and on until the requests made meanwhile have run.
  // With indicator true the progress bar runs as a busy indicator instead of
  // showing a percentage (work whose progress is not known, such as a
  // background task). With onstop the run can be stopped: "Stop" shows, and
  // stop() calls onstop once (the task then ends its work at its next check).
  class Trun {
   public:
    explicit Trun(Tbusystate& state, bool indicator = false, std::function<void()> onstop = {});
    ~Trun();
    Trun(const Trun&) = delete;
    Trun& operator=(const Trun&) = delete;

   private:
    Tbusystate& state_;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void begin(bool indicator, std::function<void()> onstop);
  void end();
  // Enters and leaves the busy state (controls, guarded windows).
  void hold();
  void release();
  // Leaves it for good: the windows the user asked to close then close.
  void settle();
  void runpending();
  // Shows the window, out of view while its run goes on.
  void showwhilerunning();
  // Closes the window once no busy state within it (its own and those of the
  // windows it owns) is processing; until then stops their runs and leaves
  // the closing to the last of them to settle.
  static void closewhenidle(QWidget* window);

  QWidget* window_;
  QList<QWidget*> disabled_;
  QList<QWidget*> guarded_;  // the window and its owners while busy
  std::unique_ptr<Tcomputation> computation_;  // while a run lives
  std::vector<std::function<void()>> pending_;
  std::vector<QPointer<QWidget>> closeasked_;  // to close once settled
  int closesqueued_ = 0;  // closes of those, queued once settled
  std::function<void()> onstop_;  // empty for a run that cannot be stopped
  std::function<void()> show_;    // empty: show()
  bool shownbyrun_ = false;  // the window shows for the run going on
  bool processing_ = false;  // a run lives or its continuation waits
  bool running_ = false;     // a Trun lives
  bool stopping_ = false;    // Stop was pressed during the run
  bool destroying_ = false;  // the window's controls may be gone already
};

// The computations of all windows, for quitting the program: whether some
// computation runs, whether one runs that quitting asks about (one that has
// itself asked the program to quit is not asked about), and stopping them
// all. `then` runs from the event loop once no computation runs any more (at
// once, through the event loop, when none does); a run that cannot be
// stopped is waited for.
bool computationrunning();
bool computationtoaskabout();
void stopcomputations(std::function<void()> then);

// A computation of the program from its construction to its destruction:
// computationrunning() counts it, and stopcomputations() calls `stop`, which
// asks it to end at its next check (the program is quitting). A Tbusystate
// holds one while it runs; work that runs without one (a script run) holds
// its own.
class Tcomputation {
 public:
  explicit Tcomputation(std::function<void()> stop);
  ~Tcomputation();
  Tcomputation(const Tcomputation&) = delete;
  Tcomputation& operator=(const Tcomputation&) = delete;

  // Set while the computation itself asks the program to quit (a script
  // that runs "Exit").
  bool quitsitself = false;

 private:
  friend void stopcomputations(std::function<void()> then);
  std::function<void()> stop_;
};

// What follows the busy states of the windows (a script's wait for its
// command's runs, kit/commandruns.h) from its construction to its
// destruction: each busy state tells every follower, oldest first, that it
// has been made in its window, that it has become busy (while the code of
// `acting`, a busy state's hand-back or request, runs; nullptr: none), or
// that it has become idle.
class Tbusyfollower {
 public:
  Tbusyfollower();
  virtual ~Tbusyfollower();
  Tbusyfollower(const Tbusyfollower&) = delete;
  Tbusyfollower& operator=(const Tbusyfollower&) = delete;

  virtual void busymade(QWidget* window) = 0;
  virtual void busybegun(Tbusystate* state, const Tbusystate* acting) = 0;
  virtual void busyended() = 0;
};

// The row under a window's result area: the standard buttons, then the
// progress bar and "Stop" of the busy state (none for a window without one:
// nullptr).
QHBoxLayout* buttonrow(Tstandardbuttons* buttons, Tbusystate* busy);

// A group box of radio buttons, one per caption, stored through the pointers.
QGroupBox* radiogroup(const char* title,
                      std::initializer_list<std::pair<QRadioButton**, const char*>> radios);

// The current selection as a new record, or nullptr after the selection's
// message. The record a window already holds is not touched: the window
// replaces it by the new one only once it has accepted it.
TmyarrayP fetcharray(bool acceptempty = false);
// fetcharray and the window's checks: the new record, or nullptr once the
// selection's message or the refusal that `refusal` returns (the first
// failing check's text, empty when none fails) has been shown as an error.
TmyarrayP fetchaccepted(const std::function<QString(const Tmyarray&)>& refusal, bool acceptempty = false);
// The columns of numbers of the selection (document().getcolumns): a
// selection without one is refused with its message.
TcolumnsP fetchcolumns();
// fetchcolumns for a window that reads columns as the values of one row (the
// x and y of a point): every run of `width` consecutive columns (or
// allcolumns) lined up row by row (lineuprows), so that a blank first or last
// cell leaves its row out as a blank inner cell does.
TcolumnsP fetchrowcolumns(std::int32_t width);
// The selection as samples: the selected data columns or, when exactly one
// is selected, that column split by the labels of the group columns (one
// column per pair of group-1 and group-2 labels, headed by the group-1 label;
// a single column keeps its own name).
TcolumnsP fetchsamples();

}  // namespace vemra
