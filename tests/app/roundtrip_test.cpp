// Every format the program writes reads back what it held: a sheet saved with
// "Save as ..." and opened again has the same names and the same values
// (a number may come back in another text, never as another number).

#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <app/importsettingsUnit.h>
#include <sheet/sheetlayout.h>
#include <numerics/numbertext.h>

#include "../files/foreigntesting.h"

namespace vemra {
namespace {

class SavedFile : public test::ForeignFile {
 protected:
  // Fills the data area of rows 3, 4, ... with row names and cells, and the
  // column names, and selects the cells (the formats that write a selection).
  void fillsheet(const QStringList& rownames, const QStringList& colnames, const QList<QStringList>& cells) {
    Tgrid* g = sheet1();
    for (int i = 0; i < rownames.size(); ++i) g->setcell(namecol, firstdatarow + i, rownames[i]);
    for (int j = 0; j < colnames.size(); ++j) g->setcell(firstdatacol + j, namerow, colnames[j]);
    fill(firstdatacol, firstdatarow, cells);
    g->setselection({firstdatacol, firstdatarow, firstdatacol + static_cast<int>(cells[0].size()) - 1,
                     firstdatarow + static_cast<int>(cells.size()) - 1});
  }

  // The messages, errors and warnings shown.
  static QStringList said(const test::TscriptedDialogs& dialogs) {
    return dialogs.messages() + dialogs.errors() + dialogs.texts(QStringLiteral("warning"));
  }

  // "Save as ..." with the save dialog's filter number; what it said.
  static QStringList saveas(const QString& path, int filter) {
    test::TdialogScope scope;
    scope.dialogs.answerfile(path, filter);
    mainForm->MenuSaveAsClick();
    return said(scope.dialogs);
  }

  // Opens a written file; a workbook with the layout that gives the sheet back.
  void reopen(const QString& path) {
    mainForm->dirtyflag = false;
    importsettingsForm->rowcolorRadio->setChecked(true);
    importsettingsForm->columntypeRadio->setChecked(true);
    test::TdialogScope scope;
    if (path.endsWith(QLatin1String(".xls"))) scope.dialogs.answerdialog(true);
    mainForm->openfile(path);
    EXPECT_EQ(said(scope.dialogs), QStringList()) << path.toStdString();
    EXPECT_EQ(mainForm->PathName, path);
  }
};

// The same text, or for a number the same double, sign of zero included.
void expectsame(const QString& written, const QString& read, const std::string& where) {
  double x = 0, y = 0;
  if (!texttofloat(written, QLatin1Char('.'), x)) {
    EXPECT_EQ(read, written) << where;
    return;
  }
  ASSERT_TRUE(texttofloat(read, QLatin1Char('.'), y)) << where << ": " << read.toStdString();
  EXPECT_EQ(std::bit_cast<std::uint64_t>(y), std::bit_cast<std::uint64_t>(x))
      << where << ": " << written.toStdString() << " read back as " << read.toStdString();
}

struct Tformat {
  const char* file;
  int filter;        // in the save dialog
  bool numbers;      // holds numbers; else one character per cell
  bool columnnames;  // keeps the column names
};

TEST_F(SavedFile, ReadsBackTheSameInEveryFormat) {
  const Tformat formats[] = {
      {"native.dat", 1, true, true},  {"book.xls", 3, true, true},    {"matrix.nex", 4, false, false},
      {"shapes.tps", 5, true, false}, {"matrix.nts", 6, true, true},  {"sequences.fas", 7, false, false},
  };
  // Names with blanks, a comma and quotes (one at the beginning of the line
  // that a row begins); numbers that need all 17 digits, negative zero and
  // the largest and smallest normal doubles.
  const QStringList rownames{"row 1", "'b' c"};
  const QStringList colnames{"\"q\" 1", "x,y", "it's", "d"};
  const QList<QStringList> numbers{{"123456789012345678", "-0", "1.7976931348623157E308", "0.30000000000000004"},
                                   {"-2.2250738585072014E-308", "2.5", "1E-20", "-123.456"}};
  const QList<QStringList> characters{{"A", "C", "G", "T"}, {"0", "1", "?", "X"}};
  for (const Tformat& format : formats) {
    const QList<QStringList>& cells = format.numbers ? numbers : characters;
    fillsheet(rownames, colnames, cells);
    const QString path = folder.path(QLatin1String(format.file));
    ASSERT_EQ(saveas(path, format.filter), QStringList()) << format.file;
    ASSERT_TRUE(QFile::exists(path)) << format.file;
    reopen(path);
    for (int i = 0; i < cells.size(); ++i) {
      const int r = firstdatarow + i;
      EXPECT_EQ(sheet1()->cells(namecol, r), rownames[i]) << format.file;
      for (int j = 0; j < cells[i].size(); ++j)
        expectsame(cells[i][j], sheet1()->cells(firstdatacol + j, r),
                   std::string(format.file) + " row " + std::to_string(i + 1) + " column " + std::to_string(j + 1));
    }
    if (format.columnnames) {
      EXPECT_EQ(row(namerow, firstdatacol, firstdatacol + 3), colnames) << format.file;
    }
  }
}

TEST_F(SavedFile, CellsACharacterFormatCannotHoldAreRefusedWithoutAFile) {
  struct Tcase {
    const char* file;
    int filter;
    const char* cell;
    const char* message;
  };
  const Tcase cases[] = {
      {"a.nex", 4, "1e308", "The cell of row r, column c cannot be written to a Nexus file (one character per cell)"},
      {"b.nex", 4, " ", "The cell of row r, column c cannot be written to a Nexus file (one character per cell)"},
      {"c.nex", 4, "(", "The cell of row r, column c cannot be written to a Nexus file (one character per cell)"},
      {"d.fas", 7, "AC", "The cell of row r, column c cannot be written to a FASTA file (one character per cell)"},
      {"e.fas", 7, ">", "The cell of row r, column c cannot be written to a FASTA file (one character per cell)"},
  };
  const QString document = mainForm->PathName;
  for (const Tcase& c : cases) {
    fillsheet({"a", "r"}, {"b", "c"}, {{"A", "C"}, {"G", QString::fromLatin1(c.cell)}});
    const QString path = folder.path(QLatin1String(c.file));
    EXPECT_EQ(saveas(path, c.filter), QStringList{QString::fromLatin1(c.message)}) << c.file;
    EXPECT_FALSE(QFile::exists(path)) << c.file;
    EXPECT_EQ(mainForm->PathName, document) << c.file;
  }
}

}  // namespace
}  // namespace vemra
