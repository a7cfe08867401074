#include <QRadioButton>
#include <gtest/gtest.h>

#include <app/importsettingsUnit.h>
#include <files/excel.h>
#include <files/xlswriter.h>
#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

class Excel : public test::ForeignFile {
 protected:
  // Saves the current sheet as an .xls file and opens it again with the
  // import layout that places worksheet cell A1 at grid column 1, row 1.
  void roundtrip(const QString& name) {
    const QString path = folder.path(name);
    {
      test::TdialogScope scope;
      ASSERT_FALSE(writeexcel(path, sheet1()));
      EXPECT_TRUE(scope.dialogs.shown().empty());
    }
    importsettingsForm->rowcolorRadio->setChecked(true);
    importsettingsForm->columntypeRadio->setChecked(true);
    test::TdialogScope scope;
    scope.dialogs.answerdialog(true);
    mainForm->openfile(path);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty()) << scope.dialogs.errors().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mainForm->PathName, path);
  }
};

TEST_F(Excel, ASheetWrittenReadsBackWhole) {
  Tgrid* g = sheet1();
  g->setcell(4, namerow, QStringLiteral("Length"));
  g->setcell(5, typerow, QStringLiteral("String"));
  g->setcell(5, namerow, QString::fromUtf8("Ort µ"));
  g->setcell(6, typerow, QStringLiteral("Switch"));
  g->setcell(6, namerow, QStringLiteral("On"));
  g->setcell(7, namerow, QStringLiteral("Note"));
  for (int r = 3; r <= 5; ++r) g->setcell(6, r, QStringLiteral("1"));
  mainForm->followtypes(1);
  g->setcheckboxstate(6, 4, false);
  const QList<QStringList> rows{{"Red", "Square", "A", "10.5", "007", "", "text"},
                                {"Black", "Dot", "B", "-1E-20", "x", "", "?"},
                                {"Blue", "Star", "C", "3", QString::fromUtf8("Zürich"), "", ""}};
  for (int i = 0; i < rows.size(); ++i)
    for (int j = 0; j < rows[i].size(); ++j)
      if (j != 5) g->setcell(j + 1, i + 3, rows[i][j]);
  roundtrip(QStringLiteral("w.xls"));
  for (int i = 0; i < rows.size(); ++i) {
    QStringList expected = rows[i];
    expected[5] = i == 1 ? "0" : "1";
    EXPECT_EQ(row(i + 3, 1, 7), expected);
  }
  EXPECT_EQ(row(typerow, 4, 7), (QStringList{"-", "String", "Switch", "-"}));
  EXPECT_EQ(row(namerow, 4, 7), (QStringList{"Length", QString::fromUtf8("Ort µ"), "On", "Note"}));
  EXPECT_TRUE(g->hascheckbox(6, 3));
  EXPECT_FALSE(g->checkboxstate(6, 4));
  EXPECT_FALSE(g->headerpicture(5).isNull());
}

TEST_F(Excel, TheDefaultLayoutPlacesTheWorksheetAtTheNameRowAndColumn) {
  Txlsworkbook book;
  book.text(0, 0, QStringLiteral("name"));
  book.text(0, 1, QStringLiteral("v"));
  book.text(1, 0, QStringLiteral("r1"));
  book.number(1, 1, 2.5);
  book.number(2, 40, 7);  // beyond the sheet's columns
  const QString path = folder.path(QStringLiteral("d.xls"));
  test::writebytes(path, book.bytes(QStringLiteral("Data")));
  importsettingsForm->rownameRadio->setChecked(true);
  importsettingsForm->columnnameRadio->setChecked(true);
  test::TdialogScope scope;
  scope.dialogs.answerdialog(true);
  mainForm->openfile(path);
  EXPECT_EQ(row(namerow, 3, 4), (QStringList{"name", "v"}));
  EXPECT_EQ(row(3, 3, 4), (QStringList{"r1", "2.5"}));
  EXPECT_EQ(sheet1()->cells(43, 4), "7");
  EXPECT_EQ(sheet1()->cells(43, namerow), "40");  // an added column is named by its number
}

// The reader asks for the placement before it looks at the file; a cancelled
// placement reads nothing.
TEST_F(Excel, TheReaderPlacesCellsWhereItIsToldWithoutAnyWindow) {
  Txlsworkbook book;
  book.text(0, 0, QStringLiteral("v"));
  book.number(1, 0, 2.5);
  const QString path = folder.path(QStringLiteral("p.xls"));
  test::writebytes(path, book.bytes(QStringLiteral("Data")));
  test::TdialogScope scope;
  const auto at = [](int col, int row) {
    return [col, row](int& startcol, int& startrow) {
      startcol = col;
      startrow = row;
      return true;
    };
  };
  EXPECT_EQ(readexcel(path, sheet1(), at(5, 2)), 0);
  EXPECT_EQ(column(5, namerow, 3), (QStringList{"v", "2.5"}));
  EXPECT_EQ(readexcel(folder.path(QStringLiteral("none.xls")), sheet1(), [](int&, int&) { return false; }), 1);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(Excel, LongTextsSpanSeveralRecordsAndLargeFilesExtendTheAllocationTable) {
  // About 8.5 MB of strings: the string table runs over many CONTINUE
  // records, and the container needs more allocation-table sectors than its
  // header can list.
  Tgrid* g = sheet1();
  g->setrowcount(3003);
  for (int r = 3; r < 3003; ++r) g->setcell(4, r, QString(1400, QChar(u'a' + r % 26)) + QString::number(r));
  g->setcell(5, 3, QString(QChar(0x20AC)));
  roundtrip(QStringLiteral("big.xls"));
  EXPECT_EQ(g->cells(4, 3), QString(1400, QChar(u'a' + 3)) + "3");
  EXPECT_EQ(g->cells(4, 3002), QString(1400, QChar(u'a' + 3002 % 26)) + "3002");
  EXPECT_EQ(g->cells(5, 3), QString(QChar(0x20AC)));
}

TEST_F(Excel, CancellingTheSettingsOpensTheTextImport) {
  const QString path = folder.file(QStringLiteral("c.xls"), "not a workbook");
  test::TdialogScope scope;
  scope.dialogs.answerdialog(false);
  mainForm->openfile(path);
  expectimportwindow(path);
}

TEST_F(Excel, OnlyTheLowerCaseExtensionChoosesTheReader) {
  const QString path = folder.file(QStringLiteral("DATA.XLS"), "a\tb\n");
  test::TdialogScope scope;
  mainForm->openfile(path);  // no settings dialog: not taken as a workbook
  expectimportwindow(path);
}

TEST_F(Excel, ADamagedFileEndsInAMessage) {
  const QString message = QStringLiteral("Could not read the Excel file: it is not an .xls workbook or it is damaged");
  QByteArray truncated = Txlsworkbook().bytes(QStringLiteral("S"));
  truncated.truncate(700);
  // A text longer than its record: the length the reader library would trust.
  Txlsworkbook book;
  book.text(0, 0, QStringLiteral("abc"));
  QByteArray longtext = book.bytes(QStringLiteral("S"));
  const qsizetype at = longtext.indexOf(QByteArray("a\0b\0c\0", 6)) - 3;
  longtext[at] = '\x40';
  // Broken allocation chains (found by fuzzing the reader library).
  const QByteArray chains = test::readbytes(fixture(QStringLiteral("damaged.xls")));
  // The root directory entry's name length (the directory is the last
  // sector): 0xFFFF, and an odd length.
  const QByteArray good = book.bytes(QStringLiteral("S"));
  const qsizetype root = good.size() - 512;
  QByteArray longname = good, oddname = good;
  longname[root + 64] = longname[root + 65] = '\xFF';
  oddname[root + 64] = 21;
  // A sheet of 2^31 rows in the dimensions record.
  QByteArray dimensions = good;
  const qsizetype dim = dimensions.indexOf(QByteArray("\x00\x02\x0E\x00", 4)) + 4;
  ASSERT_GE(dim, 4);
  dimensions[dim + 7] = '\x7F';
  for (const QByteArray& bytes :
       {QByteArray("not a workbook at all"), truncated, longtext, chains, longname, oddname, dimensions}) {
    test::TdialogScope scope;
    scope.dialogs.answerdialog(true);
    mainForm->openfile(folder.file(QStringLiteral("bad.xls"), bytes));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_TRUE(mainForm->PathName.isEmpty());  // the start-up document's
  }
}

TEST_F(Excel, ASheetBeyondTheFormatsLimitsIsNotWritten) {
  sheet1()->setcolcount(300);
  sheet1()->setcell(299, 3, QStringLiteral("1"));
  test::TdialogScope scope;
  EXPECT_TRUE(writeexcel(folder.path(QStringLiteral("l.xls")), sheet1()));
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("l.xls"))));
}

}  // namespace
}  // namespace vemra
