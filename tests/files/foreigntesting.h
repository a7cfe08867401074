#pragma once
// The fixture of the tests of the foreign data files: opening fixtures and
// made-up files, and checking that a file that cannot be read leaves the
// document as it was, with one message.

#include <QTabWidget>
#include <gtest/gtest.h>

#include <initializer_list>

#include <app/importfileUnit.h>
#include <platform/findform.h>

#include "../support/filetesting.h"
#include "../support/programfixture.h"

namespace vemra::test {

class ForeignFile : public ProgramTest {
 protected:
  static QString fixture(const QString& name) { return QStringLiteral(VEMRA_TEST_DATA "/formats/") + name; }

  // Opens a file that its reader must take without any message.
  void open(const QString& path) {
    TdialogScope scope;
    mainForm->openfile(path);
    EXPECT_TRUE(scope.dialogs.shown().empty()) << scope.dialogs.errors().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mainForm->PathName, path);
    EXPECT_FALSE(mainForm->dirtyflag);
  }
  QString open(const QString& name, const QByteArray& bytes) {
    const QString path = folder.file(name, bytes);
    open(path);
    return path;
  }

  // Opening ends with exactly this error and the document as it was, unchanged
  // (no text-import window).
  void expectabandoned(const QString& name, const QByteArray& bytes, const QString& message) {
    TdialogScope scope;
    const QString path = mainForm->PathName;
    mainForm->openfile(folder.file(name, bytes));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message}) << bytes.toStdString();
    EXPECT_EQ(mainForm->PathName, path);
    EXPECT_FALSE(mainForm->dirtyflag);
    EXPECT_TRUE(mainForm->doundo);
    EXPECT_EQ(existingform<TimportfileForm>(mainForm), nullptr);
  }

  struct Tbadfile {
    QByteArray text;
    const char* message;
  };
  // Each file, opened under the given name, is abandoned with its message.
  void expectabandoned(const QString& name, std::initializer_list<Tbadfile> files) {
    for (const Tbadfile& file : files) expectabandoned(name, file.text, QString::fromLatin1(file.message));
  }

  // Fills the current sheet from column c and row r on, a list per row.
  static void fill(int c, int r, const QList<QStringList>& rows) {
    for (int i = 0; i < rows.size(); ++i)
      for (int j = 0; j < rows[i].size(); ++j) mainForm->currentgrid()->setcell(c + j, r + i, rows[i][j]);
  }

  // The text-import window took the file (the reader gave it up).
  void expectimportwindow(const QString& path) {
    TimportfileForm* form = existingform<TimportfileForm>(mainForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->filename, path);
    EXPECT_EQ(mainForm->PathName, "Untitled");
    form->close();
  }

  // Cells from column first to last of row r, or from row first to last of
  // column c, of the current sheet.
  static QStringList row(int r, int first, int last) {
    QStringList cells;
    for (int c = first; c <= last; ++c) cells.append(mainForm->currentgrid()->cells(c, r));
    return cells;
  }
  static QStringList column(int c, int first, int last) {
    QStringList cells;
    for (int r = first; r <= last; ++r) cells.append(mainForm->currentgrid()->cells(c, r));
    return cells;
  }

  Tfolder folder;
};

}  // namespace vemra::test
