/*
 * Answers the program's dialogs from a script, so that a test runs without anyone at the screen. A
 * test queues its answers first, in the order the dialogs will come; each dialog then goes through
 * take(), which records what was shown, removes the front answer and hands it back for the
 * dialog's method to convert. A missing answer or one of the wrong kind fails the test and reads
 * as a refusal. One mutex guards the script and the records, and the methods that return records
 * give copies.
 */
#include "scripteddialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <platform/uithread.h>

namespace vemra::test {

// The kind "file" serves open and save dialogs alike. A filterindex of 0 or less leaves the
// dialog's own filter as it is.
void TscriptedDialogs::answerfile(const QString& path, int filterindex) {
  push("file", path, filterindex);
}

void TscriptedDialogs::answerfiles(const QStringList& paths) { push("file", paths); }

void TscriptedDialogs::push(const char* kind, const QVariant& value, int filterindex) {
  QMutexLocker lock(&mutex_);
  script_.push_back({QString::fromLatin1(kind), value, filterindex});
}

// The thread check does not stop the test, so a text shown from a worker thread is still recorded.
void TscriptedDialogs::record(const char* kind, const QString& text) {
  // What a run has to say travels in its result or its reports: the window
  // shows it, on the user-interface thread.
  EXPECT_TRUE(isuithread()) << kind << " shown from a worker thread: " << text.toStdString();
  QMutexLocker lock(&mutex_);
  shown_.push_back({QString::fromLatin1(kind), text});
}

// Returns false with answer untouched when the script has nothing fitting. record() must run
// before the lock here, since it takes the same non-recursive mutex itself.
bool TscriptedDialogs::take(const char* kind, const QString& text, Tscripted& answer) {
  record(kind, text);
  QMutexLocker lock(&mutex_);
  const QString wanted = QString::fromLatin1(kind);
  const QString expected = (wanted == QLatin1String("open") || wanted == QLatin1String("save"))
                               ? QStringLiteral("file") : wanted;
  if (script_.empty()) {
    ADD_FAILURE() << "unanswered " << kind << " dialog: " << text.toStdString();
    return false;
  }
  if (script_.front().kind != expected) {
    ADD_FAILURE() << kind << " dialog \"" << text.toStdString() << "\" met the scripted answer for "
                  << script_.front().kind.toStdString();
    // The mismatched answer is used up too: with "confirm" then "file" queued, an open dialog
    // drops "confirm" and fails, and the next dialog meets "file".
    script_.pop_front();
    return false;
  }
  answer = script_.front();
  script_.pop_front();
  return true;
}

bool TscriptedDialogs::confirm(const QString& question, bool) {
  Tscripted a;
  return take("confirm", question, a) && a.value.toBool();
}

Tanswer TscriptedDialogs::confirmcancel(const QString& question, Tanswer defaultbutton) {
  {
    // The inner block releases the mutex before take() locks it again; without it the call would
    // deadlock.
    QMutexLocker lock(&mutex_);
    cancelquestiondefaults_.push_back(defaultbutton);
  }
  Tscripted a;
  return take("confirmcancel", question, a) ? static_cast<Tanswer>(a.value.toInt()) : Tanswer::cancel;
}

bool TscriptedDialogs::inputquery(const QString& caption, const QString& prompt, QString& value) {
  QStringList values{value};
  if (!inputquerymulti(caption, {prompt}, values)) return false;
  value = values.value(0);
  return true;
}

// An invalid QVariant as the answer stands for Cancel and leaves values alone. What is recorded in
// inputqueries_ is the values offered, before the answer replaces them.
bool TscriptedDialogs::inputquerymulti(const QString& caption, const QStringList& prompts, QStringList& values) {
  {
    QMutexLocker lock(&mutex_);
    inputqueries_.push_back({caption, values});
  }
  Tscripted a;
  if (!take("input", prompts.join(QLatin1Char('|')), a) || !a.value.isValid()) return false;
  values = a.value.typeId() == QMetaType::QStringList ? a.value.toStringList()
                                                      : QStringList{a.value.toString()};
  return true;
}

bool TscriptedDialogs::filedialog(const char* kind, Tfiledialog& dialog) {
  // A file dialog says what it opens or saves: untitled, the window system
  // would show the program's name.
  EXPECT_FALSE(dialog.title.isEmpty()) << "a " << kind << " dialog without a title";
  {
    QMutexLocker lock(&mutex_);
    // Copied before the answer is filled in, so the record holds the request as the program made
    // it.
    filedialogs_.push_back(dialog);
  }
  Tscripted a;
  if (!take(kind, dialog.title, a)) return false;
  // A list answer gives its first path here; an empty path counts as Cancel.
  const QString path = a.value.typeId() == QMetaType::QStringList ? a.value.toStringList().value(0)
                                                                  : a.value.toString();
  if (path.isEmpty()) return false;
  dialog.filename = path;
  if (a.filterindex > 0) dialog.filterindex = a.filterindex;
  return true;
}

bool TscriptedDialogs::opendialog(Tfiledialog& dialog) { return filedialog("open", dialog); }

bool TscriptedDialogs::opendialogmulti(Tfiledialog& dialog, QStringList& files) {
  EXPECT_FALSE(dialog.title.isEmpty()) << "an open dialog without a title";
  Tscripted a;
  if (!take("open", dialog.title, a)) return false;
  // A single string converts to a list of one, so an answer from answerfile() serves here as well.
  files = a.value.toStringList();
  if (files.isEmpty() || files.first().isEmpty()) return false;
  dialog.filename = files.first();
  return true;
}

bool TscriptedDialogs::savedialog(Tfiledialog& dialog) { return filedialog("save", dialog); }

bool TscriptedDialogs::folderdialog(const QString& title, QString& folder) {
  Tscripted a;
  if (!take("folder", title, a) || a.value.toString().isEmpty()) return false;
  folder = a.value.toString();
  return true;
}

bool TscriptedDialogs::printdialog(QPrinter&) {
  Tscripted a;
  return take("print", QString(), a) && a.value.toBool();
}

bool TscriptedDialogs::colordialog(QColor& color) {
  Tscripted a;
  if (!take("color", QString(), a)) return false;
  color = a.value.value<QColor>();
  // The colour is assigned even when invalid, so callers may rely on it only after true.
  return color.isValid();
}

bool TscriptedDialogs::fontdialog(QFont& font) {
  Tscripted a;
  if (!take("font", QString(), a)) return false;
  font = a.value.value<QFont>();
  return true;
}

// The dialog is never run: the scripted bool alone decides the result, and the window title is
// what gets recorded.
bool TscriptedDialogs::execdialog(QDialog& dialog) {
  Tscripted a;
  return take("dialog", dialog.windowTitle(), a) && a.value.toBool();
}

void TscriptedDialogs::recordchoice(const Tchoicequestion& question) {
  QMutexLocker lock(&mutex_);
  choicequestions_.push_back(question);
  choicequestions_.back().showform = nullptr;
}

// The answer holds one position per drop-down: for two of them, {1, 0} sets chosen to 1 and 0.
// Without a fitting answer, chosen stays as the caller set it.
void TscriptedDialogs::choose(Tchoicequestion& question) {
  recordchoice(question);
  Tscripted a;
  if (!take("choice", question.caption, a)) return;
  const QList<int> positions = a.value.value<QList<int>>();
  if (positions.size() != static_cast<qsizetype>(question.chosen.size())) {
    ADD_FAILURE() << "choice \"" << question.caption.toStdString() << "\" has " << question.chosen.size()
                  << " drop-downs, the script " << positions.size();
    return;
  }
  question.chosen.assign(positions.begin(), positions.end());
}

std::vector<Tchoicequestion> TscriptedDialogs::choicequestions() const {
  QMutexLocker lock(&mutex_);
  return choicequestions_;
}

std::vector<Tshown> TscriptedDialogs::shown() const {
  QMutexLocker lock(&mutex_);
  return shown_;
}

std::vector<Tfiledialog> TscriptedDialogs::filedialogs() const {
  QMutexLocker lock(&mutex_);
  return filedialogs_;
}

std::vector<Tanswer> TscriptedDialogs::cancelquestiondefaults() const {
  QMutexLocker lock(&mutex_);
  return cancelquestiondefaults_;
}

std::vector<Tinputquery> TscriptedDialogs::inputqueries() const {
  QMutexLocker lock(&mutex_);
  return inputqueries_;
}

// File dialogs are recorded as "open" or "save", so asking for "file" finds nothing.
QStringList TscriptedDialogs::texts(const QString& kind) const {
  QMutexLocker lock(&mutex_);
  QStringList result;
  for (const Tshown& s : shown_)
    if (s.kind == kind) result.append(s.text);
  return result;
}

int TscriptedDialogs::unusedanswers() const {
  QMutexLocker lock(&mutex_);
  return static_cast<int>(script_.size());
}

void TscriptedDialogs::clear() {
  QMutexLocker lock(&mutex_);
  script_.clear();
  shown_.clear();
  inputqueries_.clear();
  filedialogs_.clear();
  cancelquestiondefaults_.clear();
  choicequestions_.clear();
}

TdialogScope::~TdialogScope() {
  // A non-fatal check, so the previous dialogs are put back even when answers are left over.
  EXPECT_EQ(dialogs.unusedanswers(), 0) << "scripted answers left unused";
  setdialogs(previous_);
}

}  // namespace vemra::test
