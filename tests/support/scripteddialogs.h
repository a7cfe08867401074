#pragma once
// The dialog service of the tests: records every text shown and answers every
// question from a script, in order. A question without a scripted answer, or
// with an answer of the wrong kind, fails the test and is answered "cancel".
// Anything shown or asked from another thread than the user-interface thread
// fails the test too.

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <vector>

#include <platform/dialogs.h>

namespace vemra::test {

// One thing the program showed or asked: kind ("message", "error", "warning",
// "confirm", "confirmcancel", "input", "open", "save", "folder", "print",
// "color", "font", "dialog", "choice") and its text (the message, question,
// prompt or title).
struct Tshown {
  QString kind;
  QString text;
};

// An input query: its caption and the values it proposed.
struct Tinputquery {
  QString caption;
  QStringList proposed;
};

class TscriptedDialogs : public Tdialogs {
 public:
  // Answers, consumed in order by the questions.
  void answeryes() { push("confirm", true); }
  void answerno() { push("confirm", false); }
  void answer(Tanswer a) { push("confirmcancel", static_cast<int>(a)); }
  void answerinput(const QString& text) { push("input", text); }
  void answerinputs(const QStringList& texts) { push("input", texts); }
  void cancelinput() { push("input", QVariant()); }
  // File dialogs: a path chooses it (with an optional 1-based filter index);
  // an empty path cancels.
  void answerfile(const QString& path, int filterindex = 0);
  void answerfiles(const QStringList& paths);
  void answerfolder(const QString& path) { push("folder", path); }
  void answerprint(bool print) { push("print", print); }
  void answercolor(const QColor& color) { push("color", color); }
  void answerfont(const QFont& font) { push("font", font); }
  // A modal form of the program: accepted (OK) or cancelled, with the choices
  // the test has set in it beforehand.
  void answerdialog(bool accept) { push("dialog", accept); }
  // A drop-down question: the position chosen in each drop-down, in order.
  void answerchoice(const QList<int>& positions) { push("choice", QVariant::fromValue(positions)); }

  // What was shown, in order.
  std::vector<Tshown> shown() const;
  // The texts of one kind, in order.
  QStringList texts(const QString& kind) const;
  QStringList errors() const { return texts(QStringLiteral("error")); }
  QStringList messages() const { return texts(QStringLiteral("message")); }
  // The input queries, in order.
  std::vector<Tinputquery> inputqueries() const;
  // The open and save dialogs as the program set them up (title, filter,
  // proposed name), in order.
  std::vector<Tfiledialog> filedialogs() const;
  // The default buttons of the Yes/No/Cancel questions, in order.
  std::vector<Tanswer> cancelquestiondefaults() const;
  // The drop-down questions as they were asked (positions proposed), in order.
  std::vector<Tchoicequestion> choicequestions() const;
  // Scripted answers that no question used.
  int unusedanswers() const;
  void clear();

  void showmessage(const QString& text) override { record("message", text); }
  void showerror(const QString& text) override { record("error", text); }
  void showwarning(const QString& text) override { record("warning", text); }
  bool confirm(const QString& question, bool yesdefault) override;
  Tanswer confirmcancel(const QString& question, Tanswer defaultbutton) override;
  bool inputquery(const QString& caption, const QString& prompt, QString& value) override;
  bool inputquerymulti(const QString& caption, const QStringList& prompts, QStringList& values) override;
  bool opendialog(Tfiledialog& dialog) override;
  bool opendialogmulti(Tfiledialog& dialog, QStringList& files) override;
  bool savedialog(Tfiledialog& dialog) override;
  bool folderdialog(const QString& title, QString& folder) override;
  bool printdialog(QPrinter& printer) override;
  bool colordialog(QColor& color) override;
  bool fontdialog(QFont& font) override;
  bool execdialog(QDialog& dialog) override;
  void choose(Tchoicequestion& question) override;

 protected:
  void record(const char* kind, const QString& text);
  // Records a drop-down question as asked.
  void recordchoice(const Tchoicequestion& question);

 private:
  struct Tscripted {
    QString kind;
    QVariant value;
    int filterindex = 0;
  };
  void push(const char* kind, const QVariant& value, int filterindex = 0);
  // The next answer if it is of the kind asked; fails the test otherwise.
  bool take(const char* kind, const QString& text, Tscripted& answer);
  bool filedialog(const char* kind, Tfiledialog& dialog);

  mutable QMutex mutex_;
  std::deque<Tscripted> script_;
  std::vector<Tshown> shown_;
  std::vector<Tinputquery> inputqueries_;
  std::vector<Tfiledialog> filedialogs_;
  std::vector<Tanswer> cancelquestiondefaults_;
  std::vector<Tchoicequestion> choicequestions_;
};

// Installs a scripted service for the lifetime of the object.
class TdialogScope {
 public:
  TdialogScope() : previous_(setdialogs(&dialogs)) {}
  ~TdialogScope();
  TscriptedDialogs dialogs;

 private:
  Tdialogs* previous_;
};

}  // namespace vemra::test
