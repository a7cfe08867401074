// The script window: set-up, the run cycle, errors and their mark, stopping,
// the start-up script, script files and the dialog classes.

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include <gtest/gtest.h>

#include <app/program/startup.h>
#include <numerics/interrupt.h>
#include <scripting/scriptengine.h>

#include "scripttesting.h"

namespace vemra {
namespace {

using script::Tresult;
using script::Tscriptargs;
using script::Tvalue;

class ScriptWindow : public test::ScriptTest {};

TEST_F(ScriptWindow, HasItsCaptionEditorAndButtons) {
  EXPECT_EQ(scriptForm->windowTitle(), "Scripting");
  EXPECT_EQ(scriptForm->editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(scriptForm->editor()->font().fixedPitch() ||
              scriptForm->editor()->font().styleHint() == QFont::Monospace);
  QStringList captions;
  for (QPushButton* b : {scriptForm->runButton, scriptForm->openButton, scriptForm->saveButton, scriptForm->copyButton,
                         scriptForm->pasteButton, scriptForm->undoButton, scriptForm->redoButton, scriptForm->closeButton}) {
    captions << b->text();
    EXPECT_EQ(b->size(), QSize(74, 22));
  }
  EXPECT_EQ(captions, (QStringList{"Run", "Open", "Save", "Copy", "Paste", "Undo", "Redo", "Close"}));
  EXPECT_EQ(scriptForm->lasterrorline, -1);
  scriptForm->execute();
  EXPECT_TRUE(scriptForm->isVisible());
  scriptForm->closeButton->click();
  EXPECT_FALSE(scriptForm->isVisible());
}

TEST_F(ScriptWindow, RegistersConstantsAndColours) {
  run("textout(mrOk); textout(mrCancel); textout(pi); textout(black); textout(brown)");
  EXPECT_EQ(lines(), (QStringList{"1", "2", "3.14159265358979", "0", "7"}));
  const std::pair<int, TalphaColor> colours[] = {{-1, 0xFF000000}, {0, 0xFF000000}, {1, 0xFFFF0000}, {2, 0xFF0000FF},
                                                 {3, 0xFF008000},  {4, 0xFF800080}, {5, 0xFFFFFF00}, {6, 0xFF808080},
                                                 {7, 0xFFA52A2A},  {8, 0xFF000000}};
  for (const auto& [number, argb] : colours) EXPECT_EQ(TscriptForm::inttocolor(number), argb) << number;
}

TEST_F(ScriptWindow, RunsWithImplicitVariablesAndKeepsOutputAcrossRuns) {
  run("a := 3; textout(a * 2); s := textout(1); textout('[' + s + ']')");
  run("textout('again')");
  EXPECT_EQ(lines(), (QStringList{"6", "1", "[]", "again"}));
  EXPECT_TRUE(scriptoutputForm->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(ScriptWindow, EmptyEditorRedrawsTheGraphFittedToEarlierObjects) {
  run("drawpoints(10, 20, red)");
  graph().xscalestart = -1000;
  run("");
  EXPECT_GT(graph().xscalestart, 0);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(ScriptWindow, ErrorShowsOneBoxMarksTheLineAndKeepsTheOutput) {
  // A run-time error on line 5: what was written stays, the graph is not
  // redrawn, and the next run removes the mark.
  const double xend = graph().xscaleend;
  run("textout('before');\ndrawpoints(5, 5, red);\nx := 1;\ny := 2;\nz := x div 0;\ntextout('after')");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Division by zero; Line 5"});
  EXPECT_EQ(scriptForm->lasterrorline, 4);
  EXPECT_TRUE(scriptForm->editor()->marked(4));
  EXPECT_EQ(lines(), QStringList{"before"});
  EXPECT_EQ(graph().grobjects.size(), 1u);
  EXPECT_EQ(graph().xscaleend, xend);  // never fitted to the point
  scope.dialogs.clear();
  run("\ntextout('fine')");
  EXPECT_FALSE(scriptForm->editor()->marked(4));
  EXPECT_EQ(scriptForm->lasterrorline, 4);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  // A compile error runs no statement.
  run("textout('never');\nx := ;");
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].endsWith("; Line 2"));
  EXPECT_EQ(scriptForm->lasterrorline, 1);
  EXPECT_FALSE(lines().contains("never"));
}

TEST_F(ScriptWindow, PinsTheSheetOfTheStartAndReleasesTheSelection) {
  std::vector<int> seen;
  scriptForm->engine().registerroutine(QStringLiteral("probe"), 0, Tresult::none, [&seen](const Tscriptargs&) {
    seen.push_back(scriptForm->sheet);
    mainForm->setcurrentsheet(1);  // the user switches tabs during the run
    scriptForm->selectedarr = std::make_unique<Tmyarray>();
    return Tvalue();
  });
  mainForm->setcurrentsheet(2);
  run("probe; probe");
  EXPECT_EQ(seen, (std::vector<int>{2, 2}));
  EXPECT_FALSE(scriptForm->selectedarr);
  run("probe; x := 1 div 0");
  EXPECT_FALSE(scriptForm->selectedarr);  // released after an error too
}

TEST_F(ScriptWindow, StopEndsALoopAndASecondRunCannotStart) {
  QString caption;
  oncewritten([&caption] {
    caption = scriptForm->runButton->text();
    scriptForm->runscript();  // refused during the run
    scriptForm->runButton->click();
  });
  run("textout('start'); x := 0;\nwhile true do\n  x := x + 1;");
  EXPECT_EQ(caption, "Stop");
  EXPECT_EQ(scriptForm->runButton->text(), "Run");
  EXPECT_EQ(lines(), QStringList{"start"});
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].startsWith("Script stopped; Line ")) << scope.dialogs.errors()[0].toStdString();
  // A stop also ends a pause at once.
  scope.dialogs.clear();
  scriptoutputForm->cleartext();
  oncewritten([] { scriptForm->runButton->click(); });
  run("textout('asleep'); sleep(100000000); textout('woke')");
  EXPECT_EQ(lines(), QStringList{"asleep"});
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Script stopped; Line 1"});
}

// Stop pressed once the first of the loop's passes has shown, each pass
// copying a text of 20 MB, ends the run at once: long before its 3,000
// passes, and before the 4,096 steps after which a count of steps alone
// would look for a stop.
TEST_F(ScriptWindow, StopEndsALoopOfLongStepsAtOnce) {
  oncewritten([] { scriptForm->runButton->click(); });
  run("s := '';\nSetLength(s, 10000000);\nfor i := 1 to 3000 do\nbegin\n  s := s + 'x';\n  textout(i)\nend;\n"
      "textout('done')");
  EXPECT_EQ(scriptForm->runButton->text(), "Run");
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].startsWith("Script stopped; Line ")) << scope.dialogs.errors()[0].toStdString();
  const QStringList passes = lines();
  EXPECT_EQ(passes.first(), "1");
  EXPECT_LT(passes.size(), 3000);
  EXPECT_FALSE(passes.contains("done"));
}

// Closing the main window during a run of a changed document asks about the
// run first, as about every computation. Not quitting, or keeping the
// changes, leaves the run going to its end; quitting stops it without a box
// and closes the main window once the run has ended.
TEST_F(ScriptWindow, QuittingDuringARunAsksAboutTheRunFirst) {
  const struct {
    const char* name;
    std::vector<bool> answers;  // to the quit question, then to the unsaved changes
    bool quits;
  } cases[] = {{"DoNotQuit", {false}, false}, {"QuitButKeepChanges", {true, false}, false}, {"Quit", {true, true}, true}};
  const QStringList questions{"A computation is still running. Quit anyway?",
                              "There are unsaved changes. Do you really want to quit?"};
  bool goeson = false;  // the close has returned and the run was not stopped
  scriptForm->engine().registerroutine(QStringLiteral("goeson"), 0, Tresult::boolean,
                                       [&goeson](const Tscriptargs&) { return Tvalue::boolean(goeson); });
  mainForm->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scope.dialogs.clear();
    scriptoutputForm->cleartext();
    mainForm->dirtyflag = true;
    goeson = false;
    for (const bool yes : c.answers) yes ? scope.dialogs.answeryes() : scope.dialogs.answerno();
    // From the event loop, which only the run lets in.
    QTimer::singleShot(0, scriptForm, [&goeson] {
      mainForm->close();
      goeson = !scriptForm->stopping();
    });
    run("repeat x := 1 until goeson;\ntextout('done')");
    EXPECT_EQ(lines().contains("done"), !c.quits);
    EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), questions.mid(0, c.answers.size()));
    EXPECT_EQ(scope.dialogs.unusedanswers(), 0);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    EXPECT_TRUE(mainForm->isVisible());  // not while the run was on the stack
    QCoreApplication::processEvents();
    EXPECT_EQ(mainForm->isVisible(), !c.quits);
  }
}

TEST_F(ScriptWindow, OpensAndSavesScriptFiles) {
  QTemporaryDir dir;
  const QString latin = dir.filePath("latin.vsc"), saved = dir.filePath("saved.vsc");
  {
    QFile f(latin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("textout('caf\xe9')\r\ntextout(2)\r\n");  // Windows-1252, not UTF-8
  }
  scope.dialogs.answerfile(latin);
  scriptForm->openButton->click();
  EXPECT_EQ(scriptForm->editor()->toPlainText(), QString::fromUtf8("textout('caf\xc3\xa9')\ntextout(2)"));
  scope.dialogs.answerfile(saved);
  scriptForm->saveButton->click();
  QFile f(saved);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("textout('caf\xc3\xa9')\r\ntextout(2)\r\n"));
  // Cancelled dialogs change nothing; a file that cannot be read or written
  // is reported with the system's reason.
  scope.dialogs.answerfile(QString());
  scriptForm->openButton->click();
  scope.dialogs.answerfile(QString());
  scriptForm->saveButton->click();
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  scope.dialogs.answerfile(dir.filePath("missing.vsc"));
  scriptForm->openButton->click();
  scope.dialogs.answerfile(dir.filePath("nofolder/x.vsc"));
  scriptForm->saveButton->click();
  ASSERT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_TRUE(scope.dialogs.errors()[0].contains("No such file or directory"));
  EXPECT_TRUE(scope.dialogs.errors()[1].contains("x.vsc"));
  EXPECT_TRUE(scriptForm->editor()->toPlainText().startsWith("textout"));
  // The editor's undo takes the opened file back.
  scriptForm->undoButton->click();
  EXPECT_TRUE(scriptForm->editor()->toPlainText().isEmpty());
}

TEST_F(ScriptWindow, ScriptsBuildDialogsThatTheDialogServiceAnswers) {
  const QString source =
      "f := TscriptForm.Create(nil); f.Caption := 'Options'; f.ClientWidth := 200;\n"
      "e := TEdit.Create(f); e.Parent := f; e.Text := 'abc'; e.Left := 10;\n"
      "c := TCheckBox.Create(f); c.Parent := f; c.Checked := true; c.Caption := 'Log';\n"
      "l := TLabel.Create(f); l.Parent := f; l.Caption := 'Name'; l.Visible := false;\n"
      "b := TButton.Create(f); b.Parent := f; b.Caption := 'OK'; b.ModalResult := mrOk; b.Enabled := false;\n"
      "textout(f.ShowModal); textout(f.Caption + ' ' + e.Text + ' ' + c.Caption); textout(c.Checked);\n"
      "textout(e.Left); textout(f.ClientWidth); textout(b.ModalResult); textout(b.Enabled); textout(l.Visible)";
  scope.dialogs.answerdialog(false);
  run(source);
  EXPECT_EQ(lines(), (QStringList{"2", "Options abc Log", "True", "10", "200", "1", "False", "False"}));
  scope.dialogs.answerdialog(true);
  run("f := TscriptForm.Create(nil); textout(f.ShowModal)");
  EXPECT_EQ(lines().last(), "1");
  EXPECT_EQ(scope.dialogs.texts("dialog").size(), 2);
  // A control outlives no form it was placed on; the window itself is out of reach.
  run("f := TscriptForm.Create(nil); e := TEdit.Create(f); e.Parent := f; f.Free;\ntextout(e.Text)");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Object already freed; Line 2"});
  EXPECT_FALSE(scriptForm->isVisible());
}

// A program started with a data file and a script file.
class StartUpScript : public test::ScriptTest {
 protected:
  QStringList arguments() const override {
    return {QStringLiteral(VEMRA_TEST_DATA "/../../examples/samples.dat"), QStringLiteral(VEMRA_TEST_DATA "/hello.vsc")};
  }
};

TEST_F(StartUpScript, RunsOnceAfterStartAndAgainOnRun) {
  EXPECT_EQ(scriptoutputForm->text(), "");  // queued until the event loop runs
  QCoreApplication::processEvents();
  EXPECT_EQ(lines(), QStringList{"hello"});
  scriptForm->runscript();
  EXPECT_EQ(lines(), (QStringList{"hello", "hello"}));
}

TEST(StartUpScriptMissing, IsReportedAndTheProgramStartsWithout) {
  test::TdialogScope scope;
  startprogram({QStringLiteral(VEMRA_TEST_DATA "/../../examples/samples.dat"), QStringLiteral("/nonexistent/start.vsc")});
  QCoreApplication::processEvents();
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].contains("/nonexistent/start.vsc"));
  EXPECT_TRUE(scriptForm->editor()->toPlainText().isEmpty());
  EXPECT_EQ(scriptoutputForm->text(), "");
  mainForm->dirtyflag = false;
  endprogram();
}

}  // namespace
}  // namespace vemra
