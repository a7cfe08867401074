/*
 * Runs the editor's text through the script engine and keeps the program responsive while it does
 * so. A run pins a sheet, gathers cell writes in a lazily opened writer and commits them at the
 * end or whenever a routine asks for it. Because events are processed during a run, user actions
 * can re-enter the form; the running, stopping and quitting flags decide what those actions may
 * do. A stop request has to reach whichever place the script is waiting in: the engine, a pause or
 * a command's runs.
 */
#include "scriptUnit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>

#include <kit/commandruns.h>
#include <kit/commands.h>
#include <kit/document.h>
#include <kit/sheetwriter.h>
#include <kit/windowkit.h>
#include <platform/textfile.h>
#include <platform/codeeditor.h>
#include <platform/cp1252.h>
#include <platform/dialogs.h>

#include <climits>
#include <numbers>

#include "scriptclasses.h"
#include "scriptengine.h"
#include "scriptoutputUnit.h"
#include "scriptroutines.h"

namespace vemra {

using script::Tvalue;

TscriptForm* scriptForm = nullptr;

namespace {

// A script file's text: UTF-8 (a byte-order mark dropped), or Windows-1252
// when the bytes are not valid UTF-8; lines joined by LF.
bool readscriptfile(const QString& path, QString& text, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    error = QStringLiteral("Could not read %1: %2").arg(path, file.errorString());
    return false;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  // One invalid sequence makes the whole file be decoded again from its bytes, so a text never
  // mixes the two encodings.
  if (utf8.hasError()) decoded = fromcp1252(bytes);
  if (decoded.startsWith(QChar(0xFEFF))) decoded.remove(0, 1);
  text = splittextlines(decoded).join(QLatin1Char('\n'));
  return true;
}

// The editor's lines as a UTF-8 file with CR LF line ends.
bool writescriptfile(const QString& path, const QString& text, QString& error) {
  QStringList lines = splittextlines(text);
  QString joined = lines.join(crlf);
  // The last line gets its line end too; an empty list of lines gives an empty file.
  if (!lines.isEmpty()) joined += crlf;
  return writefilesafely(path, joined.toUtf8(), error);
}

QPushButton* panelbutton(const char* caption, QWidget* panel, QHBoxLayout* row) {
  auto* b = new QPushButton(QString::fromLatin1(caption), panel);
  b->setFixedSize(74, 22);
  row->addWidget(b);
  return b;
}

}  // namespace

TscriptForm::TscriptForm(QWidget* parent) : QWidget(parent, Qt::Window), scriptEditor(new TcodeEditor(this)) {
  setWindowTitle(QStringLiteral("Scripting"));
  resize(586, 440);
  auto* panel = new QWidget(this);
  panel->setFixedHeight(72);
  auto* row = new QHBoxLayout(panel);
  runButton = panelbutton("Run", panel, row);
  openButton = panelbutton("Open", panel, row);
  saveButton = panelbutton("Save", panel, row);
  copyButton = panelbutton("Copy", panel, row);
  pasteButton = panelbutton("Paste", panel, row);
  undoButton = panelbutton("Undo", panel, row);
  redoButton = panelbutton("Redo", panel, row);
  closeButton = panelbutton("Close", panel, row);
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scriptEditor, 1);
  layout->addWidget(panel);

  // The caption follows the same flag, so one button serves both actions.
  connect(runButton, &QPushButton::clicked, this, [this] { running_ ? stop() : runscript(); });
  connect(openButton, &QPushButton::clicked, this, &TscriptForm::openscript);
  connect(saveButton, &QPushButton::clicked, this, &TscriptForm::savescript);
  connect(copyButton, &QPushButton::clicked, scriptEditor, &QPlainTextEdit::copy);
  connect(pasteButton, &QPushButton::clicked, scriptEditor, &QPlainTextEdit::paste);
  connect(undoButton, &QPushButton::clicked, scriptEditor, &QPlainTextEdit::undo);
  connect(redoButton, &QPushButton::clicked, scriptEditor, &QPlainTextEdit::redo);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
  scriptForm = this;
  FormCreate();
}

TscriptForm::~TscriptForm() {
  // A newer form may have taken over the global pointer; it is cleared only while it still points
  // here.
  if (scriptForm == this) scriptForm = nullptr;
}

// The engine and its registration, in this order: the classes, the modal
// results, the error report, the colours and pi, the routines; then the
// start-up script into the editor.
void TscriptForm::FormCreate() {
  Scripter = std::make_unique<script::Tscriptengine>();
  registerscriptclasses(*Scripter, this);
  Scripter->registerconstant(QStringLiteral("mrOk"), Tvalue::integer(mrOk));
  Scripter->registerconstant(QStringLiteral("mrCancel"), Tvalue::integer(mrCancel));
  Scripter->onerror = [this](const script::Tscripterror& e) { reporterror(e); };
  // Handling events here lets a click on "Stop" arrive while the script is computing.
  Scripter->onyield = [] { QCoreApplication::processEvents(); };
  Scripter->onshowmessage = [](const QString& text) { dialogs().showmessage(text); };
  Scripter->oninputbox = [](const QString& caption, const QString& prompt, const QString& value) {
    QString answer = value;
    // Cancelling the box gives the script the value it offered, not an empty text.
    return dialogs().inputquery(caption, prompt, answer) ? answer : value;
  };
  static const char* const colours[] = {"black", "red", "blue", "green", "purple", "yellow", "gray", "brown"};
  // Each name gets its position in the list as its number, which must match the table in
  // inttocolor: "green" is 3 in both.
  for (int i = 0; i < 8; ++i) Scripter->registerconstant(QString::fromLatin1(colours[i]), Tvalue::integer(i));
  Scripter->registerconstant(QStringLiteral("pi"), Tvalue::real(std::numbers::pi));
  registeroutputroutines(*Scripter);
  registersheetroutines(*Scripter);
  registernumericroutines(*Scripter);
  registermenuroutines(*Scripter);
  lasterrorline = -1;
  const QString startup = installeddocument() ? document().startupscript() : QString();
  if (!startup.isEmpty()) {
    QString text, error;
    if (readscriptfile(startup, text, error))
      scriptEditor->setPlainText(text);
    else
      dialogs().showerror(error);
  }
}

TalphaColor TscriptForm::inttocolor(int number) {
  static constexpr TalphaColor colours[] = {0xFF000000, 0xFFFF0000, 0xFF0000FF, 0xFF008000,
                                            0xFF800080, 0xFFFFFF00, 0xFF808080, 0xFFA52A2A};
  return number >= 1 && number <= 7 ? colours[number] : colours[0];
}

void TscriptForm::execute() {
  show();
  raise();
}

void TscriptForm::runscript() {
  // The event loop turns during a run, so this method can be called again before the first call
  // has returned.
  if (running_) return;
  running_ = true;
  stopping_ = false;
  quitting_ = false;
  // The run is one of the program's computations: quitting asks about it
  // first, and stops it only once the user has agreed to quit.
  Tcomputation computation([this] {
    // Set before stop() so that the error report which ends the run already knows to show no box.
    quitting_ = true;
    stop();
  });
  // Points to a local object, so it has to be cleared before this method returns.
  computation_ = &computation;
  runButton->setText(QStringLiteral("Stop"));
  // Pinned once, so that switching sheets during the run does not redirect the script's reads and
  // writes. Without a document it is sheet 1.
  sheet = installeddocument() && document().currentsheet() == 2 ? 2 : 1;
  if (lasterrorline >= 0) scriptEditor->setmark(lasterrorline, false);
  const QString source = scriptEditor->toPlainText();
  scriptoutputForm->show();
  selectedarr.reset();
  if (Scripter->execute(source)) scriptoutputForm->redrawgraphic();
  // Reached after a failed or stopped run as well: cells written before the error are committed,
  // not dropped.
  commitwrites();
  selectedarr.reset();
  running_ = false;
  computation_ = nullptr;
  runButton->setText(QStringLiteral("Run"));
}

void TscriptForm::runcommand(const QString& name) {
  commitwrites();
  const QString handler = scripthandler(name);
  // An unknown command name is passed over without an error. The stop request is checked here so
  // that a stopped script starts no further command.
  if (handler.isEmpty() || stopping_) return;
  Tcommandruns runs;
  // Makes the runs reachable for stop() and puts the former pointer back on every way out.
  // Declared after runs, it is undone before runs is destroyed.
  const QScopedValueRollback following(commandruns_, &runs);
  runs.follow(commandwindow(handler));
  // When the wait for a busy window ends without success, the command is not started at all.
  if (!runs.wait()) return;
  // Holds only while the command itself is being called; a quit that comes during the later wait
  // is treated as the user's.
  if (computation_) computation_->quitsitself = true;
  runs.record([&handler] { vemra::runcommand(handler); });
  if (computation_) computation_->quitsitself = false;
  runs.wait();
}

Tsheetwriter& TscriptForm::sheetwriter() {
  // The writer is destroyed by commitwrites(), so the returned reference must not be kept across a
  // commit.
  if (!writer_) writer_ = std::make_unique<Tsheetwriter>(document(), sheet);
  return *writer_;
}

void TscriptForm::commitwrites() {
  if (!writer_) return;
  writer_->commit();
  writer_.reset();
}

// The flag is set before any waiting loop is told to end, so that pause() already finds it when
// its loop returns and reports the stop to its caller.
void TscriptForm::stop() {
  if (!running_) return;
  stopping_ = true;
  Scripter->requeststop();
  if (pause_) pause_->quit();
  if (commandruns_) commandruns_->cancel();
}

bool TscriptForm::pause(std::int64_t milliseconds) {
  if (milliseconds > 0 && !stopping_) {
    // The loop is local; pause_ is a QPointer and becomes null by itself when the loop is
    // destroyed, so a later stop() finds nothing to quit.
    QEventLoop loop;
    pause_ = &loop;
    // QTimer is given an int here, so longer counts are cut to INT_MAX milliseconds, a little
    // under 25 days.
    QTimer::singleShot(static_cast<int>(std::min<std::int64_t>(milliseconds, INT_MAX)), &loop, &QEventLoop::quit);
    loop.exec();
  }
  return !stopping_;
}

void TscriptForm::reporterror(const script::Tscripterror& error) {
  // A run stopped for quitting ends without a box.
  if (!quitting_) dialogs().showerror(error.message + QStringLiteral("; Line ") + QString::number(error.line));
  scriptEditor->setmark(error.line - 1, true);
  lasterrorline = error.line - 1;
}

void TscriptForm::openscript() {
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Open script");
  dialog.confirmoverwrite = false;
  if (!dialogs().opendialog(dialog)) return;
  QString text, error;
  if (readscriptfile(dialog.filename, text, error))
    scriptEditor->setlines(text);
  else
    dialogs().showerror(error);
}

void TscriptForm::savescript() {
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save script");
  if (!dialogs().savedialog(dialog)) return;
  QString error;
  if (!writescriptfile(dialog.filename, scriptEditor->toPlainText(), error)) dialogs().showerror(error);
}

}  // namespace vemra
