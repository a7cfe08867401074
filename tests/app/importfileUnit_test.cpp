#include <QCoreApplication>
#include <QEvent>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include <app/importfileUnit.h>
#include <platform/gridview.h>
#include <sheet/sheetlayout.h>
#include <platform/findform.h>

#include "../support/filetesting.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

TEST(ImportLines, CellsOfALine) {
  struct Tcase {
    const char* line;
    char separator;
    QStringList cells;
  };
  const Tcase cases[] = {
      {"\tA\tB", '\t', {"", "A", "B"}},
      {"s1\t2\t3", '\t', {"s1", "2", "3"}},
      {"a b \t", '\t', {"a b"}},
      {"1,,3", ',', {"1", "", "3"}},
      {"1,2,", ',', {"1", "2"}},  // a separator at the end only ends the last cell
      {",", ',', {""}},
      {" x ,\"y\"", ',', {" x", "\"y\""}},
      {" 1   2", ' ', {"1", "2"}},
      {"1 \t 2\t", ' ', {"1", "2"}},
      {"", '\t', {}},
  };
  for (const Tcase& c : cases)
    EXPECT_EQ(splitimportline(QString::fromLatin1(c.line), QLatin1Char(c.separator)), c.cells) << c.line;
}

class Import : public test::ProgramTest {
 protected:
  // Opens an unrecognised file: the import window shows.
  TimportfileForm* open(const QString& name, const QByteArray& bytes) {
    test::TdialogScope scope;
    mainForm->openfile(folder.file(name, bytes));
    EXPECT_TRUE(scope.dialogs.shown().empty());
    TimportfileForm* form = existingform<TimportfileForm>(mainForm);
    EXPECT_TRUE(form && form->isVisible());
    return form;
  }
  // Imports and lets the closed window go, so that the next open finds its own.
  static void importandclose(TimportfileForm* form) {
    form->okButtonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  test::Tfolder folder;
};

TEST_F(Import, NamesInBothDirections) {
  TimportfileForm* form = open(QStringLiteral("x.csv"), "\tA\tB\ns1\t2\t3\n");
  EXPECT_EQ(form->windowTitle(), "Import text file");
  EXPECT_EQ(mainForm->PathName, "Untitled");  // nothing read yet
  EXPECT_TRUE(mainForm->doundo);
  const auto states = mainForm->undostatelist1.size();
  form->okButtonClick();
  const Tgrid* g = sheet1();
  EXPECT_EQ(g->cells(4, namerow), "A");
  EXPECT_EQ(g->cells(5, namerow), "B");
  EXPECT_EQ(g->cells(3, 3), "s1");
  EXPECT_EQ(g->cells(4, 3), "2");
  EXPECT_EQ(g->cells(5, 3), "3");
  EXPECT_EQ(g->cells(6, namerow), "3");  // other columns are numbered
  EXPECT_EQ(g->rowcount(), 4);
  EXPECT_EQ(mainForm->windowTitle(), "x.csv");
  EXPECT_FALSE(mainForm->dirtyflag);
  EXPECT_EQ(mainForm->undostatelist1.size(), states + 1);
  EXPECT_FALSE(mainForm->pathisnative);
}

// R's write.table leaves out the cell above the row names: each name still
// lands over its own column. Only with names both ways, and only when the first
// line is exactly one cell short.
TEST_F(Import, AHeaderOneCellShortStartsOneColumnRight) {
  const char* rlayout = "A\tB\ns1\t2\t3\ns2\t4\t5\n";
  TimportfileForm* form = open(QStringLiteral("r.txt"), rlayout);
  importandclose(form);
  const Tgrid* g = sheet1();
  EXPECT_EQ(g->cells(3, namerow), "");
  EXPECT_EQ(g->cells(4, namerow), "A");
  EXPECT_EQ(g->cells(5, namerow), "B");
  EXPECT_EQ(g->cells(3, 4), "s2");
  EXPECT_EQ(g->cells(5, 4), "5");

  form = open(QStringLiteral("r.txt"), rlayout);
  form->norowRadio->setChecked(true);
  importandclose(form);
  EXPECT_EQ(g->cells(4, namerow), "A");  // names in one direction only: as written
  EXPECT_EQ(g->cells(4, 3), "s1");

  form = open(QStringLiteral("w.txt"), "A\ns1\t2\t3\n");  // two cells short: as written
  importandclose(form);
  EXPECT_EQ(g->cells(4, namerow), "1");
}

TEST_F(Import, TheCaptionsShowWhole) {
  TimportfileForm* form = open(QStringLiteral("x.csv"), "a,b\n");
  QCoreApplication::processEvents();
  for (const QRadioButton* radio : form->findChildren<QRadioButton*>())
    EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
  form->cancelButtonClick();
}

TEST_F(Import, EscapeCancels) {
  TimportfileForm* form = open(QStringLiteral("x.csv"), "a,b\n");
  QTest::keyClick(form, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(existingform<TimportfileForm>(mainForm), nullptr);
  EXPECT_EQ(mainForm->windowTitle(), "Untitled");
  EXPECT_EQ(sheet1()->cells(4, 3), "");
}

TEST_F(Import, OnlyDataCellsWithCommas) {
  TimportfileForm* form = open(QStringLiteral("x.txt"), "1,,3\n4,5,6,7,\n");
  form->norowRadio->setChecked(true);
  form->nocolumnRadio->setChecked(true);
  form->commaRadio->setChecked(true);
  form->okButtonClick();
  const Tgrid* g = sheet1();
  EXPECT_EQ(g->cells(4, 3), "1");
  EXPECT_EQ(g->cells(5, 3), "");
  EXPECT_EQ(g->cells(6, 3), "3");
  EXPECT_EQ(g->cells(7, 4), "7");
  EXPECT_EQ(g->colcount(), 30);
  EXPECT_EQ(g->cells(4, namerow), "1");
  EXPECT_EQ(g->cells(7, namerow), "4");
  EXPECT_EQ(g->cells(3, 4), "2");
  EXPECT_EQ(g->rowcount(), 5);
}

TEST_F(Import, RowAttributesTypesAndWideLines) {
  QByteArray text = "Color\tSymbol\tName\tSwitch\tGroup\t-\n\t\t\ton\tsite\tv\n";
  text += "Red\tStar\ts1\t1\tA\t1";
  for (int i = 0; i < 40; ++i) text += "\t" + QByteArray::number(i);
  text += "\nBlue\tNo such\ts2\t0\tB\t2\n";
  TimportfileForm* form = open(QStringLiteral("x.tsv"), text);
  form->rowcolorRadio->setChecked(true);
  form->columntypeRadio->setChecked(true);
  form->okButtonClick();
  const Tgrid* g = sheet1();
  EXPECT_EQ(g->cells(1, 3), "Red");
  EXPECT_EQ(g->cellcolor(1, 3), 0xFFFF0000u);
  EXPECT_EQ(g->cells(2, 4), "Dot");  // repaired
  EXPECT_EQ(g->cells(5, typerow), "Group");
  EXPECT_FALSE(g->headerpicture(5).isNull());
  EXPECT_TRUE(g->checkboxstate(4, 3));  // a "Switch" column gets its check boxes
  EXPECT_FALSE(g->checkboxstate(4, 4));
  EXPECT_EQ(g->colcount(), 47);
  EXPECT_EQ(g->cells(46, 3), "39");
  EXPECT_EQ(g->cells(46, typerow), "-");
  EXPECT_EQ(g->cells(46, namerow), "43");
}

// An empty or one-line file under every layout gives the attribute rows and
// one data row, with whatever the line holds in place.
TEST_F(Import, EmptyAndOneLineFilesUnderEveryLayout) {
  for (const QByteArray& bytes : {QByteArray(), QByteArray("a\tb\n")}) {
    for (int rows = 0; rows < 4; ++rows) {
      for (int cols = 0; cols < 3; ++cols) {
        TimportfileForm* form = open(QStringLiteral("e.txt"), bytes);
        QRadioButton* rowradios[] = {form->norowRadio, form->rownameRadio, form->rowsymRadio, form->rowcolorRadio};
        QRadioButton* colradios[] = {form->nocolumnRadio, form->columnnameRadio, form->columntypeRadio};
        rowradios[rows]->setChecked(true);
        colradios[cols]->setChecked(true);
        test::TdialogScope scope;
        importandclose(form);
        EXPECT_TRUE(scope.dialogs.shown().empty());
        const std::string layout = std::to_string(rows) + "," + std::to_string(cols) + " " + bytes.toStdString();
        EXPECT_EQ(sheet1()->rowcount(), firstdatarow + 1) << layout;
        EXPECT_EQ(sheet1()->cells(colorcol, firstdatarow), "Black") << layout;
        EXPECT_EQ(mainForm->PathName, folder.path(QStringLiteral("e.txt")));
      }
    }
  }
  // Names both ways: the line names the first two columns.
  importandclose(open(QStringLiteral("e.txt"), "a\tb\n"));
  EXPECT_EQ(sheet1()->cells(firstdatacol, namerow), "b");
  EXPECT_EQ(sheet1()->cells(namecol, firstdatarow), "1");
}

// 200,000 cells on one line: the grid is sized once, not once per cell.
TEST_F(Import, AVeryWideLine) {
  QByteArray line = "0";
  for (int i = 1; i < 200000; ++i) line += "," + QByteArray::number(i % 10);
  TimportfileForm* form = open(QStringLiteral("wide.csv"), line + "\n");
  form->nocolumnRadio->setChecked(true);
  form->commaRadio->setChecked(true);
  importandclose(form);
  EXPECT_EQ(sheet1()->colcount(), 200003);
  EXPECT_EQ(sheet1()->cells(200002, firstdatarow), "9");
  EXPECT_EQ(sheet1()->cells(200002, namerow), "199999");
}

// A line ends at CR LF, LF, CR or LF CR: a CR right after a lone LF ends the
// same line, while two CRs or two LFs end two.
TEST_F(Import, EveryKindOfLineEnd) {
  const struct {
    QByteArray bytes;
    QStringList lines;
  } files[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\rb\n\r", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\r\rb\r", {"a", "", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\n\rb", {"a", "", "b"}},
      {"a\n\r\n\rb", {"a", "", "b"}},
      {"a\n\r\r\nb", {"a", "", "b"}},
      {"a\r\n\n\rb", {"a", "", "b"}},
  };
  for (const auto& file : files) {
    TimportfileForm* form = open(QStringLiteral("x.csv"), file.bytes);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->slist, file.lines) << file.bytes.toStdString();
    importandclose(form);
  }
  importandclose(open(QStringLiteral("lfcr.csv"), "\tv\n\rr1\t1\n\rr2\t2\n\r"));
  EXPECT_EQ(sheet1()->rowcount(), 5);  // no empty rows between
  EXPECT_EQ(sheet1()->cells(namecol, 3), "r1");
  EXPECT_EQ(sheet1()->cells(firstdatacol, 4), "2");
}

TEST_F(Import, TenLinesAndTheCurrentSheet) {
  QByteArray text = "\tv\n";
  for (int i = 1; i <= 9; ++i) text += "r" + QByteArray::number(i) + "\t" + QByteArray::number(i) + "\n";
  sheet1()->setcell(4, 3, QStringLiteral("kept"));
  TimportfileForm* form = open(QStringLiteral("ten.txt"), text);
  sheet1()->setcell(4, 3, QStringLiteral("kept"));
  mainForm->setcurrentsheet(2);
  form->okButtonClick();
  EXPECT_EQ(mainForm->mainGrid2->rowcount(), 12);
  EXPECT_EQ(mainForm->mainGrid2->cells(4, 11), "9");
  EXPECT_EQ(sheet1()->cells(4, 3), "kept");
  EXPECT_EQ(sheet1()->rowcount(), 102);
}

// A byte-order mark names the encoding; without one a file is UTF-8 when it
// is valid UTF-8, else Windows-1252.
TEST_F(Import, TheEncodingOfAFile) {
  const QString expected = QStringLiteral("5 µm \u03B1");
  const QString line = QStringLiteral("\t5 µm \u03B1\r\n");
  const QByteArray utf16 =
      QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
  const struct {
    QByteArray bytes;
    QString cell;
  } cases[] = {
      {"\xEF\xBB\xBF\t5 \xC2\xB5m \xCE\xB1\n", expected},
      {utf16, expected},
      {"\t5 \xC2\xB5m \xCE\xB1\n", expected},
      {"\tCaf\xC3\xA9 \xC2\xB5m\n", QStringLiteral("Café µm")},  // 'Café µm'.encode('utf-8')
      {"\t5 \xB5m\n", QStringLiteral("5 µm")},                       // Windows-1252
  };
  for (const auto& c : cases) {
    TimportfileForm* form = open(QStringLiteral("u.txt"), c.bytes);
    form->nocolumnRadio->setChecked(true);
    form->okButtonClick();
    EXPECT_EQ(sheet1()->cells(4, 3), c.cell);
  }
}

// An edited document under its own name: a cell typed in (one cell state
// after the document's first state) and unsaved.
class ImportOverADocument : public Import {
 protected:
  void SetUp() override {
    Import::SetUp();
    mainForm->setdocumentpath(folder.file(QStringLiteral("mine.dat"), ""), true);
    mainForm->recorddocument();
    const TgridView* view = mainForm->mainGridView;
    view->model()->setData(view->viewindex(4, 3), QStringLiteral("42"), Qt::EditRole);
  }
  // Opens an unrecognised file over it, agreeing to drop the changes: the
  // errors shown.
  QStringList openover(const QString& name, const QByteArray& bytes) {
    test::TdialogScope scope;
    scope.dialogs.answeryes();
    mainForm->openfile(folder.file(name, bytes));
    return scope.dialogs.errors();
  }
  // The document is the edited one, with its history, and no import waits.
  void expectkept() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(existingform<TimportfileForm>(mainForm), nullptr);
    EXPECT_EQ(sheet1()->cells(4, 3), "42");
    EXPECT_EQ(sheet1()->rowcount(), newsheetrows);
    EXPECT_EQ(mainForm->windowTitle(), "mine.dat");
    EXPECT_EQ(mainForm->PathName, folder.path(QStringLiteral("mine.dat")));
    EXPECT_TRUE(mainForm->pathisnative);
    EXPECT_TRUE(mainForm->dirtyflag);
    EXPECT_TRUE(mainForm->doundo);
    test::TdialogScope scope;
    mainForm->undo();
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    EXPECT_EQ(sheet1()->cells(4, 3), "");
  }
};

// Cancelling the import (its button, Escape or the close box) keeps the
// document the file was opened over, with its history; so does opening a
// second file while the import waits and cancelling that one.
TEST_F(ImportOverADocument, CancellingKeepsTheDocument) {
  const std::function<void(TimportfileForm*)> cancels[] = {
      [](TimportfileForm* form) { form->cancelButtonClick(); },
      [](TimportfileForm* form) { QTest::keyClick(form, Qt::Key_Escape); },
      [](TimportfileForm* form) { form->close(); },
      [this](TimportfileForm*) {
        test::TdialogScope scope;
        mainForm->openfile(folder.file(QStringLiteral("second.txt"), "c,d\n"));
        EXPECT_TRUE(scope.dialogs.shown().empty());
        EXPECT_EQ(sheet1()->cells(4, 3), "");
        existingform<TimportfileForm>(mainForm)->cancelButtonClick();
      },
  };
  for (const auto& cancel : cancels) {
    ASSERT_TRUE(openover(QStringLiteral("x.csv"), "a,b\n").isEmpty());
    TimportfileForm* form = existingform<TimportfileForm>(mainForm);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(sheet1()->cells(4, 3), "");  // the sheets wait reset
    cancel(form);
    expectkept();
    mainForm->redo();
  }
}

// Reset sheets worked on while the import waits stay when it is cancelled,
// under no file's name; an edit afterwards undoes to them.
TEST_F(ImportOverADocument, CancellingAfterEditingKeepsTheEdits) {
  ASSERT_TRUE(openover(QStringLiteral("x.csv"), "a,b\n").isEmpty());
  TimportfileForm* form = existingform<TimportfileForm>(mainForm);
  const TgridView* view = mainForm->mainGridView;
  view->model()->setData(view->viewindex(5, 5), QStringLiteral("new"), Qt::EditRole);
  form->cancelButtonClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(existingform<TimportfileForm>(mainForm), nullptr);
  EXPECT_EQ(mainForm->windowTitle(), "Untitled");
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(sheet1()->cells(5, 5), "new");
  EXPECT_EQ(sheet1()->cells(4, 3), "");
  test::TdialogScope scope;
  mainForm->undo();
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(sheet1()->cells(5, 5), "");
  EXPECT_EQ(sheet1()->cells(4, 3), "");
}

// A file holding NUL bytes, or bytes that neither UTF-8 nor Windows-1252
// reads, is said to be no text and leaves the document as it was.
TEST_F(ImportOverADocument, ABinaryFileIsNotImported) {
  const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  for (const QByteArray& bytes : {png, QByteArray("1\t2\n3\t\x81\xFF\n")}) {
    EXPECT_EQ(openover(QStringLiteral("photo.txt"), bytes),
              QStringList{"\"photo.txt\" is not a text file: nothing was imported"});
    expectkept();
    mainForm->redo();
  }
}

// An import refused for its size puts back the document the file was opened
// over, unless the reset sheets have been worked on since.
TEST_F(ImportOverADocument, AnImportRefusedForItsSizeKeepsTheDocument) {
  ASSERT_TRUE(openover(QStringLiteral("big.txt"), "\ta\tb\nr1\t1\t2\n").isEmpty());
  TimportfileForm* form = existingform<TimportfileForm>(mainForm);
  ASSERT_TRUE(form);
  form->celllimit = 20;  // 4 rows of 6 columns would be 24
  test::TdialogScope scope;
  form->okButtonClick();
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Too many cells for one sheet: a file may fill at most 20 cells (rows x columns)"});
  expectkept();

  mainForm->redo();
  ASSERT_TRUE(openover(QStringLiteral("big.txt"), "\ta\tb\nr1\t1\t2\n").isEmpty());
  form = existingform<TimportfileForm>(mainForm);
  form->celllimit = 20;
  sheet1()->setcell(4, 5, QStringLiteral("typed"));
  mainForm->dirtyflag = true;
  form->okButtonClick();
  EXPECT_EQ(sheet1()->cells(4, 5), "typed");
  EXPECT_EQ(sheet1()->cells(4, 3), "");
  EXPECT_EQ(mainForm->windowTitle(), "Untitled");
}

// The cells a file fills count, not the empty columns of the sheet it goes
// into: 100 lines of two cells fill 103 rows of 6 columns, and the sheet
// keeps only as many columns as fit.
TEST_F(Import, OnlyTheCellsOfTheFileCount) {
  QByteArray text;
  for (int i = 0; i < 100; ++i) text += QByteArray::number(i) + "\t" + QByteArray::number(2 * i) + "\n";
  TimportfileForm* form = open(QStringLiteral("long.txt"), text);
  form->nocolumnRadio->setChecked(true);
  form->norowRadio->setChecked(true);
  form->celllimit = 103 * 6;
  test::TdialogScope scope;
  importandclose(form);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(sheet1()->rowcount(), 103);
  EXPECT_EQ(sheet1()->colcount(), 6);
  EXPECT_EQ(sheet1()->cells(5, 102), "198");
  EXPECT_EQ(mainForm->windowTitle(), "long.txt");
}

}  // namespace
}  // namespace vemra
