#pragma once
// The script window "Scripting": an editor where the user types, opens, saves
// and runs scripts. It owns the script engine with everything registered for
// scripts (the dialog classes, the constants and the program's routines),
// runs the editor's text on the user-interface thread, and reports a compile
// or run-time error in one box "message; Line n" with a mark on that line.
// It exists from start-up, hidden, and loads the start-up script named on the
// command line into its editor.
//
// One run at a time: while a script runs, "Run" reads "Stop" and stops it,
// and a second run does not start. The output routines `redraw`, `setaxes`
// and `sleep`, the wait for a command's runs and the engine's hook let the
// event loop run meanwhile. A run
// is one of the program's computations: quitting the program asks about it
// and, once the user agrees, stops it without a box before the program ends.

#include <QPointer>
#include <QWidget>

#include <memory>

#include <numerics/arrays.h>
#include <numerics/records.h>

class QEventLoop;
class QPushButton;

namespace vemra {

namespace script {
class Tscriptengine;
struct Tscripterror;
}  // namespace script
class TcodeEditor;
class Tcommandruns;
class Tcomputation;
class Tsheetwriter;

class TscriptForm : public QWidget {
  Q_OBJECT

 public:
  explicit TscriptForm(QWidget* parent = nullptr);
  ~TscriptForm() override;

  // Shows the window.
  void execute();
  // Runs the editor's text once: the current sheet is pinned for the run, the
  // old error mark removed, the output window shown, the script executed, and
  // after a normal end the output graphic redrawn. The selection fetched
  // during the run is released however it ends. Does nothing during a run.
  void runscript();
  bool running() const { return running_; }
  // True from a stop request to the end of the run.
  bool stopping() const { return stopping_; }
  // Ends the running script at its next check (also from within `sleep`).
  void stop();
  // The pause of the script routine `sleep`: the event loop runs meanwhile,
  // and a stop ends it. Counts of 0 or less do not pause. False when the run
  // is being stopped.
  bool pause(std::int64_t milliseconds);

  // The ARGB colour of a script colour number: 1 red, 2 blue, 3 green,
  // 4 purple, 5 yellow, 6 gray, 7 brown; any other number black.
  static TalphaColor inttocolor(int number);

  TcodeEditor* editor() const { return scriptEditor; }
  script::Tscriptengine& engine() { return *Scripter; }

  // The zero-based editor line that carries the mark of the last error; -1
  // when there has been none.
  int lasterrorline = -1;
  // The sheet (1 or 2) that was current when the run started: the sheet
  // routines of the run read and write this one.
  int sheet = 1;
  // The run's selection, fetched by the first routine that needs it; empty
  // outside a run.
  TmyarrayP selectedarr;

  // The run's cell writes go through one writer on the run's sheet, opened
  // by the first write of a stretch. commitwrites() ends the stretch: the
  // sheet gets one undo state and the document counts as changed. The output
  // routines that let the event loop run and `clickmenu` commit first, and
  // so does the end of a run however it ends; the engine's periodic hook
  // does not, so a writing loop records one state, not one per pass.
  Tsheetwriter& sheetwriter();
  void commitwrites();

  // Runs a main-menu command by its script name within the run, after the
  // run's writes are committed, as a user who chose it and waited: a window
  // of the command that is busy with a run is waited for first, and the
  // command's own runs (those it begins in any window) are waited for until
  // they have handed back and their boxes are answered, with the event loop
  // turning meanwhile. A stop of the script ends the wait and leaves the
  // runs going. A quit that the command asks for ("Exit") is the script's
  // own: quitting asks nothing about the run, only about unsaved changes,
  // while the script waits; once agreed the run stops without a box.
  void runcommand(const QString& name);

  QPushButton* runButton;
  QPushButton* openButton;
  QPushButton* saveButton;
  QPushButton* copyButton;
  QPushButton* pasteButton;
  QPushButton* undoButton;
  QPushButton* redoButton;
  QPushButton* closeButton;

 private:
  void FormCreate();
  void reporterror(const script::Tscripterror& error);
  void openscript();
  void savescript();

  TcodeEditor* scriptEditor;
  std::unique_ptr<script::Tscriptengine> Scripter;
  std::unique_ptr<Tsheetwriter> writer_;
  bool running_ = false;
  bool stopping_ = false;
  bool quitting_ = false;  // the run is being stopped for quitting
  Tcomputation* computation_ = nullptr;  // the run, during a run
  Tcommandruns* commandruns_ = nullptr;  // while a command runs or is waited for
  QPointer<QEventLoop> pause_;
};

extern TscriptForm* scriptForm;

}  // namespace vemra
