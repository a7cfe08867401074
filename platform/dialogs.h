#pragma once
// The dialog service: every message box, question, input query, file dialog,
// print dialog and colour or font picker of the program goes through it. The
// production service shows Qt dialogs on the user-interface thread (a call
// from another thread waits there for the answer); tests install a scripted
// service that records every text and answers from a script.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <vector>

class QDialog;
class QObject;
class QPrinter;
class QWidget;

namespace vemra {

enum class Tanswer { yes, no, cancel };

// What a file dialog shows and what it returned.
struct Tfiledialog {
  QString title;
  QString filter;          // "Label (*.a *.b);;Label (*.c)"
  int filterindex = 1;     // 1-based; the chosen filter on return
  QString initialdir;
  QString filename;        // proposed name; the chosen path on return
  QString defaultext;      // without the dot; added when the name has none
  bool confirmoverwrite = true;  // save dialogs: ask before replacing the chosen file
};

// A question answered by a position in each of several drop-downs of one of
// the program's own forms (the mixed distance's measure for each group of
// columns). The asker describes it and hands the form that shows it: the
// production service shows that form modally, a scripted service answers
// from its script without it.
struct Tchoicequestion {
  QString caption;             // the form's caption
  QStringList labels;          // what each drop-down chooses
  std::vector<bool> enabled;   // the drop-downs that can be set (the others are not read)
  std::vector<int> chosen;     // 0-based positions: the ones proposed, then the ones chosen
  QObject* owner = nullptr;    // the window that asks
  // Shows the form modally and writes the positions chosen back into the question.
  std::function<void(Tchoicequestion&)> showform;
};

class Tdialogs {
 public:
  virtual ~Tdialogs() = default;

  // Modal boxes with a single OK button.
  virtual void showmessage(const QString& text) = 0;
  virtual void showerror(const QString& text) = 0;
  virtual void showwarning(const QString& text) = 0;

  // A question with Yes and No; true for Yes. yesdefault chooses the default button.
  virtual bool confirm(const QString& question, bool yesdefault = true) = 0;
  // A question with Yes, No and Cancel; defaultbutton is the one that Enter presses.
  virtual Tanswer confirmcancel(const QString& question, Tanswer defaultbutton = Tanswer::yes) = 0;

  // One line of input: true and the text when the user pressed OK.
  virtual bool inputquery(const QString& caption, const QString& prompt, QString& value) = 0;
  // Several lines of input in one box.
  virtual bool inputquerymulti(const QString& caption, const QStringList& prompts,
                               QStringList& values) = 0;

  // File dialogs: true when a file was chosen (dialog.filename, dialog.filterindex).
  virtual bool opendialog(Tfiledialog& dialog) = 0;
  virtual bool opendialogmulti(Tfiledialog& dialog, QStringList& files) = 0;
  virtual bool savedialog(Tfiledialog& dialog) = 0;
  virtual bool folderdialog(const QString& title, QString& folder) = 0;

  // Sets up the printer; true when the user chose to print.
  virtual bool printdialog(QPrinter& printer) = 0;

  virtual bool colordialog(QColor& color) = 0;
  virtual bool fontdialog(QFont& font) = 0;

  // Shows one of the program's own modal forms; true when it was accepted
  // (OK), false when cancelled. The form keeps the choices made in it.
  virtual bool execdialog(QDialog& dialog) = 0;

  // Asks the question; its positions chosen are the answer.
  virtual void choose(Tchoicequestion& question) = 0;
};

// The service in use (the production one unless a test installed another).
Tdialogs& dialogs();
// Installs a service and returns the previous one; nullptr restores production.
Tdialogs* setdialogs(Tdialogs* service);

// The error box of a computation that could not get the memory it needs.
inline constexpr const char* notenoughmemorytext = "Not enough memory for this analysis";

// What the error box says of an exception that ended a command: its text, but
// for want of memory (a selection whose tables cannot be held)
// notenoughmemorytext instead of the library's "std::bad_alloc".
QString failuretext(const std::exception& failure);

// The production service: Qt dialogs, always on the user-interface thread.
class TQtdialogs : public Tdialogs {
 public:
  void showmessage(const QString& text) override;
  void showerror(const QString& text) override;
  void showwarning(const QString& text) override;
  bool confirm(const QString& question, bool yesdefault) override;
  Tanswer confirmcancel(const QString& question, Tanswer defaultbutton) override;
  bool inputquery(const QString& caption, const QString& prompt, QString& value) override;
  bool inputquerymulti(const QString& caption, const QStringList& prompts,
                       QStringList& values) override;
  bool opendialog(Tfiledialog& dialog) override;
  bool opendialogmulti(Tfiledialog& dialog, QStringList& files) override;
  bool savedialog(Tfiledialog& dialog) override;
  bool folderdialog(const QString& title, QString& folder) override;
  bool printdialog(QPrinter& printer) override;
  bool colordialog(QColor& color) override;
  bool fontdialog(QFont& font) override;
  bool execdialog(QDialog& dialog) override;
  void choose(Tchoicequestion& question) override;
};


}  // namespace vemra
