#pragma once
// The text-import window: any file that no reader recognises opens here. The
// user says which leading cells of each line and which leading lines hold
// attributes, and how cells are separated; "Import" fills the current sheet.

#include <QStringList>
#include <QWidget>

#include <memory>

#include <sheet/sheetfill.h>

#include "importsettingsUnit.h"

class QRadioButton;

namespace vemra {

class TmainForm;
class Tkeptdocument;

class TimportfileForm : public QWidget, public Timportlayout {
  Q_OBJECT

 public:
  explicit TimportfileForm(QWidget* owner);
  ~TimportfileForm() override;

  // Loads the file's lines and shows the window; false after the message
  // when the file cannot be read or is no text: it holds NUL characters or
  // bytes that neither UTF-8 nor Windows-1252 reads (the window is then not
  // shown).
  bool execute(const QString& path);
  // The document the file was opened over (none: nothing to put back). An
  // import that is refused or cancelled puts it back, as long as the reset
  // sheets are still unchanged; an import done lets it go.
  void keepdocument(std::unique_ptr<Tkeptdocument> kept);
  // Puts the kept document back unless the reset sheets have been worked on
  // since; then nothing is kept any more.
  void putbackdocument();
  void okButtonClick();
  void cancelButtonClick();

  QString filename;
  QStringList slist;
  // The most cells (rows x columns, attribute rows and columns included) an
  // import may fill.
  qint64 celllimit = maxfilecells;

  // "Separator"
  QRadioButton* tabRadio;
  QRadioButton* whitespaceRadio;
  QRadioButton* commaRadio;

 protected:
  // Escape acts as "Cancel".
  void keyPressEvent(QKeyEvent* event) override;
  // Closing without an import, by "Cancel" or the close box, puts the
  // document back.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Fills the current sheet with the lines: empty when done, otherwise the
  // message of the refusal (the sheet then unchanged).
  QString importlines();
  TmainForm* main_;
  std::unique_ptr<Tkeptdocument> kept_;
};

// The cells of one line of text. With a TAB or comma separator every
// separator ends a cell (two in a row make an empty cell, a line that begins
// with one begins with an empty cell); with the blank separator runs of blanks
// and TABs separate cells. A separator at the end of the line only ends the
// last cell. Trailing blanks and TABs of a cell are removed.
QStringList splitimportline(const QString& line, QChar separator);

}  // namespace vemra
