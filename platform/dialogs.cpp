/*
 * Shows the program's questions and pickers as modal Qt dialogs and hands back the answers.
 * Callers reach the service through dialogs(), which gives the installed one or else the Qt one.
 * Each Qt method builds its dialog inside a function passed to onuithread, directly or through ui,
 * because widgets may only be used on the user-interface thread. In the queries and pickers,
 * arguments that carry a result are written only after the user accepts, so a cancelled dialog
 * leaves the caller's values as they were.
 */
#include "dialogs.h"

#include "uithread.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <new>


namespace vemra {

namespace {
// Not owned: whoever installs a service keeps it alive until another is set. Null means the
// production service.
Tdialogs* installed = nullptr;

// Called inside the functions run on the user-interface thread, as it asks for a window. It is
// null when no window of the program is active, and the dialog then has no parent.
QWidget* dialogparent() { return QApplication::activeWindow(); }

// Carries a result out of onuithread, whose function returns nothing. The references captured here
// and by the callers are to locals, so this relies on fn having finished when onuithread returns.
template <class R>
R ui(const std::function<R()>& fn) {
  R result{};
  onuithread([&] { result = fn(); });
  return result;
}

void messagebox(QMessageBox::Icon icon, const QString& title, const QString& text) {
  onuithread([&] {
    QMessageBox box(icon, title, text, QMessageBox::Ok, dialogparent());
    box.exec();
  });
}

// Turns the filter picked into the 1-based index of Tfiledialog: the third filter, at position 2,
// gives 3. With no filters, or one not found in the list, the index becomes 1.
void applyresult(Tfiledialog& dialog, const QFileDialog& fd) {
  const QStringList filters = fd.nameFilters();
  const int index = static_cast<int>(filters.indexOf(fd.selectedNameFilter()));
  dialog.filterindex = index < 0 ? 1 : index + 1;
}

// Fills in what the open and save dialogs have in common. Empty fields are skipped, so Qt's own
// defaults stay in force for them.
void setupfiledialog(QFileDialog& fd, const Tfiledialog& dialog) {
  fd.setWindowTitle(dialog.title);
  if (!dialog.filter.isEmpty()) {
    fd.setNameFilters(dialog.filter.split(QStringLiteral(";;")));
    const QStringList filters = fd.nameFilters();
    // The filter names must be set before one can be selected; an index outside 1 to their number
    // leaves the dialog's own choice.
    if (dialog.filterindex >= 1 && dialog.filterindex <= filters.size())
      fd.selectNameFilter(filters[dialog.filterindex - 1]);
  }
  if (!dialog.initialdir.isEmpty()) fd.setDirectory(dialog.initialdir);
  if (!dialog.filename.isEmpty()) fd.selectFile(dialog.filename);
  if (!dialog.defaultext.isEmpty()) fd.setDefaultSuffix(dialog.defaultext);
}
}  // namespace

Tdialogs& dialogs() {
  static TQtdialogs production;
  return installed ? *installed : production;
}

Tdialogs* setdialogs(Tdialogs* service) { return std::exchange(installed, service); }

// The cast gives null for any other exception and also matches classes derived from bad_alloc,
// such as the one for a bad array length. Other texts are read as UTF-8.
QString failuretext(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return QString::fromLatin1(notenoughmemorytext);
  return QString::fromUtf8(failure.what());
}

void TQtdialogs::showmessage(const QString& text) {
  messagebox(QMessageBox::Information, QStringLiteral("Information"), text);
}

void TQtdialogs::showerror(const QString& text) {
  messagebox(QMessageBox::Critical, QStringLiteral("Error"), text);
}

void TQtdialogs::showwarning(const QString& text) {
  messagebox(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

bool TQtdialogs::confirm(const QString& question, bool yesdefault) {
  return ui<bool>([&] {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No, dialogparent());
    box.setDefaultButton(yesdefault ? QMessageBox::Yes : QMessageBox::No);
    // Closing the box without an answer does not count as Yes.
    return box.exec() == QMessageBox::Yes;
  });
}

bool TQtdialogs::execdialog(QDialog& dialog) {
  // The form belongs to the caller; only its exec is moved to the user-interface thread, and the
  // choices can be read from it afterwards.
  return ui<bool>([&] { return dialog.exec() == QDialog::Accepted; });
}

void TQtdialogs::choose(Tchoicequestion& question) {
  // Without a showform nothing is shown and the proposed positions in question.chosen stand as the
  // answer.
  if (question.showform) onuithread([&] { question.showform(question); });
}

Tanswer TQtdialogs::confirmcancel(const QString& question, Tanswer defaultbutton) {
  return ui<Tanswer>([&] {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogparent());
    box.setDefaultButton(defaultbutton == Tanswer::yes  ? QMessageBox::Yes
                         : defaultbutton == Tanswer::no ? QMessageBox::No
                                                        : QMessageBox::Cancel);
    switch (box.exec()) {
      case QMessageBox::Yes: return Tanswer::yes;
      case QMessageBox::No: return Tanswer::no;
      // Cancel and a box closed without a choice both end here.
      default: return Tanswer::cancel;
    }
  });
}

// The case of one prompt: passes a one-element list to inputquerymulti and takes its first text
// back, so value changes only on OK.
bool TQtdialogs::inputquery(const QString& caption, const QString& prompt, QString& value) {
  QStringList values{value};
  if (!inputquerymulti(caption, {prompt}, values)) return false;
  value = values.value(0);
  return true;
}

bool TQtdialogs::inputquerymulti(const QString& caption, const QStringList& prompts,
                                 QStringList& values) {
  return ui<bool>([&] {
    QDialog box(dialogparent());
    box.setWindowTitle(caption);
    // Wide enough for the whole caption beside the title bar's buttons.
    box.setMinimumWidth(box.fontMetrics().horizontalAdvance(caption) + 160);
    auto* form = new QFormLayout(&box);
    QList<QLineEdit*> edits;
    for (int i = 0; i < prompts.size(); ++i) {
      // value(i) gives an empty text past the end, so values may be shorter than prompts. The box
      // is the parent and deletes the edits with itself.
      auto* edit = new QLineEdit(values.value(i), &box);
      form->addRow(prompts[i], edit);
      edits.append(edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted) return false;
    // From here the list has one text per prompt, in the order of the prompts, whatever length it
    // came with.
    values.clear();
    for (QLineEdit* e : edits) values.append(e->text());
    return true;
  });
}

bool TQtdialogs::opendialog(Tfiledialog& dialog) {
  return ui<bool>([&] {
    QFileDialog fd(dialogparent());
    setupfiledialog(fd, dialog);
    fd.setAcceptMode(QFileDialog::AcceptOpen);
    fd.setFileMode(QFileDialog::ExistingFile);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return false;
    dialog.filename = fd.selectedFiles().first();
    applyresult(dialog, fd);
    return true;
  });
}

bool TQtdialogs::opendialogmulti(Tfiledialog& dialog, QStringList& files) {
  return ui<bool>([&] {
    QFileDialog fd(dialogparent());
    setupfiledialog(fd, dialog);
    fd.setAcceptMode(QFileDialog::AcceptOpen);
    fd.setFileMode(QFileDialog::ExistingFiles);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return false;
    files = fd.selectedFiles();
    // The whole selection goes to files; dialog.filename holds just the first, so it is set as it
    // is after opendialog.
    dialog.filename = files.first();
    applyresult(dialog, fd);
    return true;
  });
}

bool TQtdialogs::savedialog(Tfiledialog& dialog) {
  return ui<bool>([&] {
    QFileDialog fd(dialogparent());
    setupfiledialog(fd, dialog);
    fd.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type a name that does not exist yet.
    fd.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative one, hence the inversion: confirmoverwrite false turns the
    // question off.
    fd.setOption(QFileDialog::DontConfirmOverwrite, !dialog.confirmoverwrite);
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return false;
    dialog.filename = fd.selectedFiles().first();
    applyresult(dialog, fd);
    return true;
  });
}

bool TQtdialogs::folderdialog(const QString& title, QString& folder) {
  return ui<bool>([&] {
    // The folder passed in is where the picker starts; an empty result means it was cancelled.
    const QString chosen = QFileDialog::getExistingDirectory(dialogparent(), title, folder);
    if (chosen.isEmpty()) return false;
    folder = chosen;
    return true;
  });
}

bool TQtdialogs::printdialog(QPrinter& printer) {
  return ui<bool>([&] {
    // The dialog works on the caller's printer itself, so the settings accepted are found there.
    QPrintDialog pd(&printer, dialogparent());
    return pd.exec() == QDialog::Accepted;
  });
}

bool TQtdialogs::colordialog(QColor& color) {
  return ui<bool>([&] {
    const QColor chosen = QColorDialog::getColor(color, dialogparent(), QString(),
                                                 QColorDialog::ShowAlphaChannel);
    // An invalid colour is how getColor reports a cancel.
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
  });
}

bool TQtdialogs::fontdialog(QFont& font) {
  return ui<bool>([&] {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, dialogparent());
    // On a cancel getFont still returns a font, so ok decides and not the font.
    if (ok) font = chosen;
    return ok;
  });
}

}  // namespace vemra
