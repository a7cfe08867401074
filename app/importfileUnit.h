#pragma once
// The text-import window: any file that no reader recognises opens here. The
// user says which leading cells of each line and which leading lines hold
// attributes, and how cells are separated; "Import" fills the current sheet.

#include <QStringList>
#include <QWidget>

#include "importsettingsUnit.h"

class QRadioButton;

namespace vemra {

class TmainForm;

class TimportfileForm : public QWidget, public Timportlayout {
  Q_OBJECT

 public:
  explicit TimportfileForm(QWidget* owner);

  // Loads the file's lines and shows the window; false when the file cannot
  // be read (the window is then not shown).
  bool execute(const QString& path);
  void okButtonClick();
  void cancelButtonClick();

  QString filename;
  QStringList slist;

  // "Separator"
  QRadioButton* tabRadio;
  QRadioButton* whitespaceRadio;
  QRadioButton* commaRadio;

 protected:
  // Escape acts as "Cancel".
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TmainForm* main_;
};

// The cells of one line of text. With a TAB or comma separator every
// separator ends a cell (two in a row make an empty cell, a line that begins
// with one begins with an empty cell); with the blank separator runs of blanks
// and TABs separate cells. A separator at the end of the line only ends the
// last cell. Trailing blanks and TABs of a cell are removed.
QStringList splitimportline(const QString& line, QChar separator);

}  // namespace vemra
