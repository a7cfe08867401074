#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <kit/commands.h>
#include <app/importfileUnit.h>
#include <sheet/sheetlayout.h>
#include <platform/textfile.h>
#include <platform/findform.h>
#include <platform/gridview.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "../support/filesizelimit.h"
#include "../support/filetesting.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

const QString unsaved = QStringLiteral("There are unsaved changes. Do you really want to delete all?");
const QByteArray nativefile = "<sheet>S\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\nBlack\tDot\t1\t42\t\r\n<sheet>T\r\n";

class FileCommands : public test::ProgramTest {
 protected:
  void edit() {
    sheet1()->setcell(4, 3, QStringLiteral("mine"));
    mainForm->undosavecell(1, 4, 3);
  }
  test::Tfolder folder;
};

TEST_F(FileCommands, OpenAsksBeforeDroppingUnsavedChanges) {
  const QString path = folder.file(QStringLiteral("a.dat"), nativefile);
  edit();
  test::TdialogScope scope;
  scope.dialogs.answerfile(path);
  scope.dialogs.answerno();
  EXPECT_TRUE(runcommand(QStringLiteral("MenuOpenClick")));
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), QStringList{unsaved});
  EXPECT_EQ(sheet1()->cells(4, 3), "mine");
  EXPECT_TRUE(mainForm->dirtyflag);

  scope.dialogs.answeryes();
  mainForm->openfile(path);  // a dropped file or the command line goes the same way
  EXPECT_EQ(sheet1()->cells(4, 3), "42");
  EXPECT_EQ(mainForm->windowTitle(), "a.dat");
  EXPECT_EQ(mainForm->opendir, folder.dir());
  EXPECT_FALSE(mainForm->dirtyflag);

  scope.dialogs.answerfile(QString());  // a cancelled open dialog
  mainForm->MenuOpenClick();
  EXPECT_EQ(scope.dialogs.unusedanswers(), 0);
}

TEST_F(FileCommands, AFileThatCannotBeOpenedChangesNothing) {
  edit();
  test::TdialogScope scope;
  mainForm->openfile(folder.path(QStringLiteral("none.dat")));
  mainForm->openfile(folder.dir());  // a folder
  EXPECT_EQ(scope.dialogs.errors(), QStringList(2, QStringLiteral("Could not open file")));
  EXPECT_EQ(sheet1()->cells(4, 3), "mine");
  EXPECT_TRUE(mainForm->dirtyflag);
}

TEST_F(FileCommands, AFailedReadLeavesAnUntitledDocumentThatSaveCannotOverwrite) {
  const QByteArray bad = nativefile + "<decimals>x\r\n";
  const QString path = folder.file(QStringLiteral("bad.dat"), bad);
  test::TdialogScope scope;
  mainForm->openfile(path);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"\"bad.dat\", line 6: 'x' is not a valid integer value"});
  EXPECT_EQ(mainForm->windowTitle(), "Untitled");
  EXPECT_TRUE(mainForm->doundo);
  scope.dialogs.answerfile(QString());  // "Save" asks for a name; cancelled
  mainForm->MenuSaveClick();
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("save")).size(), 1);
  EXPECT_EQ(test::readbytes(path), bad);
}

// A document without a file (a fresh start, or after "New") is proposed as
// "Untitled.dat" in the user's home folder, or in the folder of the last
// save: never a nameless ".dat" in the working folder.
TEST_F(FileCommands, ADocumentWithoutAFileIsProposedAsUntitled) {
  test::TdialogScope scope;
  scope.dialogs.answerfile(QString());
  mainForm->MenuSaveClick();
  scope.dialogs.answerfile(folder.path(QStringLiteral("x.dat")), 1);
  mainForm->MenuSaveAsClick();
  mainForm->MenuNewClick();
  scope.dialogs.answerfile(QString());
  mainForm->MenuSaveClick();
  const std::vector<Tfiledialog> proposed = scope.dialogs.filedialogs();
  ASSERT_EQ(proposed.size(), 3u);
  const QString dirs[] = {QDir::homePath(), QDir::homePath(), folder.dir()};
  for (std::size_t k = 0; k < proposed.size(); ++k) {
    EXPECT_EQ(proposed[k].filename, "Untitled.dat") << k;
    EXPECT_EQ(proposed[k].initialdir, dirs[k]) << k;
  }
}

TEST_F(FileCommands, SaveWritesOnlyANativeFile) {
  const QString csv = folder.file(QStringLiteral("x.csv"), "\tv\na\t1\n");
  {
    test::TdialogScope scope;
    mainForm->openfile(csv);
    existingform<TimportfileForm>(mainForm)->okButtonClick();
  }
  EXPECT_EQ(mainForm->windowTitle(), "x.csv");
  edit();
  test::TdialogScope scope;
  scope.dialogs.answerfile(folder.path(QStringLiteral("x.csv")), 1);
  runcommand(QStringLiteral("MenuSaveClick"));  // acts as "Save as ...": x.csv becomes x.dat
  ASSERT_EQ(scope.dialogs.filedialogs().size(), 1u);
  EXPECT_EQ(scope.dialogs.filedialogs()[0].filename, folder.path(QStringLiteral("x.dat")));
  EXPECT_FALSE(scope.dialogs.filedialogs()[0].confirmoverwrite);  // asked below, about x.dat
  EXPECT_TRUE(scope.dialogs.texts(QStringLiteral("confirm")).isEmpty());
  EXPECT_EQ(test::readbytes(csv), "\tv\na\t1\n");
  EXPECT_EQ(mainForm->PathName, folder.path(QStringLiteral("x.dat")));
  EXPECT_EQ(mainForm->windowTitle(), "x.dat");
  EXPECT_EQ(mainForm->savedir, folder.dir());
  EXPECT_FALSE(mainForm->dirtyflag);

  edit();
  sheet1()->setcell(4, 3, QStringLiteral("again"));
  mainForm->MenuSaveClick();  // now a plain save
  EXPECT_TRUE(test::readbytes(folder.path(QStringLiteral("x.dat"))).contains("again"));
  EXPECT_FALSE(mainForm->dirtyflag);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("save")).size(), 1);

  // A native file named otherwise is read and saved as native.
  const QString txt = folder.file(QStringLiteral("n.txt"), nativefile);
  mainForm->openfile(txt);
  EXPECT_TRUE(mainForm->pathisnative);
  mainForm->MenuSaveClick();
  EXPECT_EQ(test::readbytes(txt), nativefile);
}

// What a save of a file killed on the way left beside it (its hidden new
// file: a dot, the file's name, the save's token and ".vemra-new") goes when
// the file is next opened or saved; files of the user with names like it
// stay, visible ones of that shape too.
TEST_F(FileCommands, OpeningOrSavingAFileRemovesWhatAKilledSaveLeft) {
  QStringList names{"a.dat",
                    "a.dat.backup",
                    "a.dat.KlOLyW",
                    "a.dat.0badf00d.vemra-new",
                    ".a.dat.0badf00d.vemra-new.txt",
                    ".a.dat.0badf00.vemra-new",
                    ".a.dat.0badf00g.vemra-new",
                    ".b.dat.0badf00d.vemra-new",
                    ".xa.dat.0badf00d.vemra-new"};
  for (const QString& name : names) folder.file(name, nativefile);
  names.sort();
  const QString path = folder.path(QStringLiteral("a.dat"));
  const std::function<void()> commands[] = {
      [&] { mainForm->openfile(path); },
      [&] { mainForm->MenuSaveClick(); },  // the file just opened
  };
  for (std::size_t k = 0; k < std::size(commands); ++k) {
    SCOPED_TRACE(k);
    const auto& command = commands[k];
    for (const char* leftover : {".a.dat.0badf00d.vemra-new", ".a.dat.1234ABCD.vemra-new"})
      folder.file(QString::fromLatin1(leftover), "<sheet>S\r\n:\t");
    test::TdialogScope scope;
    command();
    EXPECT_TRUE(scope.dialogs.shown().empty());
    EXPECT_EQ(QDir(folder.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    EXPECT_EQ(sheet1()->cells(4, 3), "42");
  }
  EXPECT_EQ(test::readbytes(path), nativefile);
}

TEST_F(FileCommands, SaveAsKeepsTheNameUntilAWriteSucceeds) {
  const QString path = folder.file(QStringLiteral("a.dat"), nativefile);
  {
    test::TdialogScope scope;
    mainForm->openfile(path);
  }
  edit();
  test::TdialogScope scope;
  scope.dialogs.answerfile(folder.path(QStringLiteral("missing/b.dat")), 1);
  mainForm->MenuSaveAsClick();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_EQ(mainForm->PathName, path);
  EXPECT_EQ(mainForm->windowTitle(), "a.dat");
  EXPECT_TRUE(mainForm->dirtyflag);

  // A name typed with another extension gets the filter's; an existing file
  // of that name is not replaced without asking.
  scope.dialogs.answerfile(folder.path(QStringLiteral("a.txt")), 1);
  scope.dialogs.answerno();
  mainForm->MenuSaveAsClick();
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            QStringList{"a.dat already exists.\nDo you want to replace it?"});
  EXPECT_EQ(test::readbytes(path), nativefile);
  EXPECT_TRUE(mainForm->dirtyflag);
}

// A save that the disk cuts short (here the file size limit, which cuts a
// write short as a full disk does) says so, keeps the old file byte for byte
// and leaves the document unsaved under its name, in every format the sheet
// is saved in.
TEST_F(FileCommands, ASaveCutShortKeepsTheOldFileAndTheUnsavedState) {
  Tgrid* g = sheet1();
  g->setrowcount(firstdatarow + 2000);
  for (int r = firstdatarow; r < g->rowcount(); ++r) {
    g->setcell(firstdatacol, r, QString::number(r));
    g->setcell(firstdatacol + 1, r, QString::number(r * 0.25));
  }
  const QString path = folder.path(QStringLiteral("a.dat"));
  {
    test::TdialogScope scope;
    scope.dialogs.answerfile(path, 1);
    mainForm->MenuSaveAsClick();
  }
  ASSERT_TRUE(mainForm->pathisnative);
  folder.file(QStringLiteral("a.txt"), "old text");
  folder.file(QStringLiteral("a.xls"), "old workbook");
  const QString toolarge = QString::fromLocal8Bit(std::strerror(EFBIG));
  const struct {
    const char* command;
    int filter;  // of "Save as ..."
    const char* written;
  } saves[] = {{"Save", 0, "a.dat"}, {"Save as native", 1, "a.dat"}, {"Save as text", 2, "a.txt"},
               {"Save as Excel", 3, "a.xls"}};
  for (const auto& s : saves) {
    const QString target = folder.path(QString::fromLatin1(s.written));
    const QByteArray old = test::readbytes(target);
    edit();
    test::TdialogScope scope;
    {
      test::Tfilesizelimit limit(1000);
      if (s.filter == 0) {
        mainForm->MenuSaveClick();
      } else {
        scope.dialogs.answerfile(target, s.filter);
        scope.dialogs.answeryes();  // replace the existing file
        mainForm->MenuSaveAsClick();
      }
    }
    EXPECT_EQ(scope.dialogs.errors(), QStringList{cannotcreate(target, toolarge)}) << s.command;
    EXPECT_EQ(test::readbytes(target), old) << s.command;
    EXPECT_TRUE(mainForm->dirtyflag) << s.command;
    EXPECT_EQ(mainForm->PathName, path) << s.command;
    EXPECT_EQ(mainForm->windowTitle(), "a.dat") << s.command;
  }
  EXPECT_EQ(QDir(folder.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"a.dat", "a.txt", "a.xls"}));
}

// Opening names the sheets "Sheet 1" and "Sheet 2" unless a native file names
// them; an import does not keep the names of the file read before.
TEST_F(FileCommands, OpeningResetsTheSheetNames) {
  test::TdialogScope scope;
  mainForm->openfile(folder.file(QStringLiteral("a.dat"), nativefile));
  EXPECT_EQ(mainForm->sheetTabs->tabText(0), "S");
  EXPECT_EQ(mainForm->sheetTabs->tabText(1), "T");
  mainForm->openfile(folder.file(QStringLiteral("x.csv"), "\tv\na\t1\n"));
  existingform<TimportfileForm>(mainForm)->okButtonClick();
  EXPECT_EQ(mainForm->sheetTabs->tabText(0), "Sheet 1");
  EXPECT_EQ(mainForm->sheetTabs->tabText(1), "Sheet 2");
  mainForm->writeVemra(folder.path(QStringLiteral("x.dat")));
  EXPECT_TRUE(test::readbytes(folder.path(QStringLiteral("x.dat"))).startsWith("<sheet>Sheet 1\r\n"));
}

TEST_F(FileCommands, NewResetsTheCurrentSheetOnly) {
  mainForm->setcurrentsheet(2);
  mainForm->mainGrid2->setcell(4, 3, QStringLiteral("two"));
  edit();
  test::TdialogScope scope;
  scope.dialogs.answerno();
  mainForm->MenuNewClick();
  EXPECT_EQ(mainForm->mainGrid2->cells(4, 3), "two");
  scope.dialogs.answeryes();
  mainForm->MenuNewClick();
  EXPECT_EQ(mainForm->mainGrid2->cells(4, 3), "");
  EXPECT_EQ(sheet1()->cells(4, 3), "mine");
  EXPECT_EQ(mainForm->windowTitle(), "Untitled");
  EXPECT_TRUE(mainForm->dirtyflag);
  scope.dialogs.answeryes();
  mainForm->MenuNewClick();  // asks again
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), QStringList(3, unsaved));
}

TEST_F(FileCommands, UndoAfterOpeningALargeFileKeepsItsData) {
  QByteArray big = "<sheet>S\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\n";
  for (int i = 1; i <= 2000; ++i) big += "Black\tDot\t" + QByteArray::number(i) + "\t" + QByteArray::number(i) + "\t\r\n";
  test::TdialogScope scope;
  mainForm->openfile(folder.file(QStringLiteral("big.dat"), big));
  edit();
  mainForm->undo();
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
  EXPECT_EQ(sheet1()->rowcount(), 2003);
  EXPECT_EQ(sheet1()->cells(4, 3), "1");
  EXPECT_EQ(sheet1()->cells(4, 2002), "2000");
  mainForm->undo();  // the open started the history: nothing before it comes back
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Cannot undo"});
  EXPECT_EQ(sheet1()->rowcount(), 2003);
}

// Opening a file starts the undo history afresh: Undo cannot bring back the
// sheets of the file opened before, which "Save" would then write into this
// file. An import starts from the sheets its open reset.
TEST_F(FileCommands, UndoNeverReturnsPastAnOpen) {
  const QByteArray second =
      "<sheet>S\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\nBlack\tDot\t1\t7\t\r\n"
      "<sheet>T\r\n:\t\t\t-\t\r\n\t\t\tW\t\r\nBlack\tDot\t1\t8\t\r\n";
  const QString a = folder.file(QStringLiteral("a.dat"), nativefile);
  const QString b = folder.file(QStringLiteral("b.dat"), second);
  test::TdialogScope scope;
  mainForm->openfile(a);
  edit();  // a change of a's sheet joins the history
  scope.dialogs.answeryes();
  mainForm->openfile(b);
  for (int sheet : {1, 2}) {
    mainForm->setcurrentsheet(sheet);
    mainForm->undo();
    mainForm->redo();
  }
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Cannot undo", "Cannot redo", "Cannot undo", "Cannot redo"}));
  EXPECT_EQ(sheet1()->cells(4, 3), "7");
  EXPECT_EQ(mainForm->mainGrid2->cells(4, 3), "8");
  EXPECT_EQ(mainForm->windowTitle(), "b.dat");
  mainForm->MenuSaveClick();
  EXPECT_EQ(test::readbytes(b), second);
  EXPECT_EQ(test::readbytes(a), nativefile);

  scope.dialogs.clear();
  mainForm->setcurrentsheet(1);
  mainForm->openfile(folder.file(QStringLiteral("x.csv"), "\tv\na\t1\n"));
  TimportfileForm* import = existingform<TimportfileForm>(mainForm);
  ASSERT_NE(import, nullptr);
  import->okButtonClick();
  mainForm->undo();
  EXPECT_EQ(sheet1()->cells(4, 3), "");
  mainForm->undo();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Cannot undo"});
  EXPECT_EQ(sheet1()->cells(4, 3), "");
}

// A file whose reader stops at a value it cannot use leaves the document as
// it was: sheets, their names, path, caption, changed flag, decimal settings,
// column widths, polygons, trees, the attribute switches and the undo
// history. Each damaged file fails after the open has reset the sheets, most
// after their reader has filled some of them (the native one also its trees).
// Binary data after the first bytes of a format (here 4 KB of a fixed
// pseudo-random stream, NUL bytes among them) is refused as the text import
// refuses it, whichever reader its beginning or extension calls for; the
// document stays as it was.
TEST_F(FileCommands, BinaryDataAfterAFormatsFirstBytesIsRefused) {
  QByteArray binary(4096, '\0');
  std::uint32_t state = 12345;
  for (char& b : binary) b = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  folder.file(QStringLiteral("w.dic"), "a\nLAST\n");
  folder.file(QStringLiteral("w.dep"), "DECIMAL DEPTH FILE\nW1\nM\nA\n0001.00\nLAST\n");
  const struct {
    const char* name;
    QByteArray head, tail;
  } files[] = {
      {"a.dat", ".", ""},          {"b.dat", ">", ""},         {"c.dat", "#NEXUS\n", ""},
      {"d.dat", "<sheet>", ""},    {"e.dat", ":", ""},         {"f.dat", "xread\n", ""},
      {"g.dat", "[Profile]\n", ""}, {"h.dat", "DATUM ", ""},    {"i.dat", "SAMPLES ", ""},
      {"j.dat", "LM=", ""},        {"k.nts", "1 2 2 0\n", ""}, {"l.phy", "2 3\n", ""},
      {"w.dat", "W1\n   1-999\n", "\nLAST\n"},
  };
  const QString path = folder.file(QStringLiteral("doc.dat"), nativefile);
  test::TdialogScope scope;
  mainForm->openfile(path);
  for (const auto& file : files) {
    const QString name = QString::fromLatin1(file.name);
    mainForm->openfile(folder.file(name, file.head + binary + file.tail));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"\"" + name + "\" is not a text file"}) << file.name;
    scope.dialogs.clear();
    EXPECT_EQ(mainForm->PathName, path) << file.name;
    EXPECT_EQ(sheet1()->cells(4, 3), "42") << file.name;
    EXPECT_EQ(existingform<TimportfileForm>(mainForm), nullptr) << file.name;
  }
}

TEST_F(FileCommands, ADamagedFileLeavesTheDocumentAsItWas) {
  const QByteArray document =
      "<sheet>S\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\nBlack\tDot\t1\t42\t\r\nBlack\tDot\t2\t43\t\r\n"
      "<sheet>T\r\n:\t\t\t-\t\r\n\t\t\tW\t\r\nBlack\tDot\t1\t8\t\r\n"
      "<decimals>3\r\n<polygon 1 2 >\r\n<colwidths 120 >\r\n<tree 1 = ( 1 : 1  2 : 1 ) : 1  >\r\n";
  const QString path = folder.file(QStringLiteral("doc.dat"), document);
  folder.file(QStringLiteral("w.dic"), "a\nb\nLAST\n");
  folder.file(QStringLiteral("w.dep"), "DECIMAL DEPTH FILE\nW1\nM\nA\n0001.00\nLAST\n");
  const struct {
    const char* name;
    QByteArray text;
  } damaged[] = {
      {"bad.dat", "<sheet>A\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\nBlack\tDot\t1\t5\t\r\nBlack\tDot\t2\t6\t\r\n<sheet>B\r\n"
                  "<decimals>2\r\n<colwidths 50 >\r\n<tree 1 = ( 2 : 1  1 : 1 ) : 1  >\r\n<polygon 1 0 >\r\n"},
      {"bad.xls", "not a workbook at all"},
      {"bad.nex", "#NEXUS\nbegin data; dimensions ntax=2 nchar=1; matrix\na X\nb Y\n;\nend;\n"
                  "begin trees; tree t = (1,2:x);\nend;\n"},
      {"bad.tps", "LM=1\n1 2\nSCALE=big\n"},
      {"bad.nts", "2 3 2 0\n1\n2 3\n4 5 6\n"},
      {"bad.phy", "two 4\n"},
      {"datum.txt", "DATUM SECTION S a 1 b 3\nA 1\n"},
      {"samples.txt", "SAMPLES SECTION S a 1 b 3\n< 7 A\n"},
      {"bad.tnt", "xread\nt\nx 2\n"},
      {"bad.arp", "[Profile]\nGenotypicData=yes\n[Data]\n"},
      {"w.dat", "W1\n   3-999\nLAST\n"},
  };
  test::TdialogScope scope;
  mainForm->openfile(path);
  mainForm->rowattributesCheck->setChecked(true);
  mainForm->mainGridView->scrolltofirst(4, 20);
  const int firstrow = mainForm->mainGridView->firstvisiblerow();  // as far as the view's height lets it
  ASSERT_GT(firstrow, 10);
  sheet1()->setselection({4, 3, 4, 4});
  const auto selection = [this] {
    const Tgridrect s = sheet1()->selection();
    return std::array{s.left, s.top, s.right, s.bottom};
  };
  edit();
  // The document as the native file writes it, the changed flag kept.
  const auto written = [this] {
    const bool dirty = mainForm->dirtyflag;
    mainForm->writeVemra(folder.path(QStringLiteral("written.dat")));
    mainForm->dirtyflag = dirty;
    return test::readbytes(folder.path(QStringLiteral("written.dat")));
  };
  const QByteArray before = written();
  for (const auto& file : damaged) {
    scope.dialogs.answeryes();  // "There are unsaved changes ..."
    if (QByteArray(file.name).endsWith(".xls")) scope.dialogs.answerdialog(true);  // its import settings
    mainForm->openfile(folder.file(QString::fromLatin1(file.name), file.text));
    EXPECT_EQ(scope.dialogs.errors().size(), 1) << file.name;
    scope.dialogs.clear();
    EXPECT_EQ(written(), before) << file.name;
    EXPECT_EQ(mainForm->PathName, path) << file.name;
    EXPECT_EQ(mainForm->windowTitle(), "doc.dat") << file.name;
    EXPECT_TRUE(mainForm->pathisnative) << file.name;
    EXPECT_TRUE(mainForm->dirtyflag) << file.name;
    EXPECT_TRUE(mainForm->doundo) << file.name;
    EXPECT_EQ(sheet1()->rowcount(), 40) << file.name;
    EXPECT_TRUE(mainForm->rowattributesCheck->isChecked()) << file.name;
    EXPECT_EQ(mainForm->mainGridView->firstvisiblerow(), firstrow) << file.name;
    EXPECT_EQ(selection(), (std::array{4, 3, 4, 4})) << file.name;
    EXPECT_EQ(mainForm->sheetTabs->tabText(1), "T") << file.name;
  }
  EXPECT_EQ(existingform<TimportfileForm>(mainForm), nullptr);
  mainForm->undo();  // the edit, recorded before the failed opens
  EXPECT_EQ(sheet1()->cells(4, 3), "42");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

class StartUpWithAFile : public test::ProgramTest {
 protected:
  StartUpWithAFile() { path_ = folder_.file(QStringLiteral("start.dat"), nativefile); }
  QStringList arguments() const override { return {path_}; }
  test::Tfolder folder_;
  QString path_;
};

TEST_F(StartUpWithAFile, OpensTheFileOfTheFirstArgument) {
  EXPECT_EQ(sheet1()->cells(4, 3), "42");
  EXPECT_EQ(mainForm->windowTitle(), "start.dat");
  EXPECT_FALSE(mainForm->dirtyflag);
  EXPECT_EQ(mainForm->undopt1, static_cast<int>(mainForm->undostatelist1.size()) - 1);
}

}  // namespace
}  // namespace vemra

namespace vemra {
namespace {

class ForeignFileCommands : public test::ProgramTest {
 protected:
  test::Tfolder folder;
};

TEST_F(ForeignFileCommands, ExportsKeepTheDocumentUnsaved) {
  sheet1()->setcell(4, 3, QStringLiteral("1"));
  sheet1()->setcell(5, 3, QStringLiteral("2"));
  sheet1()->setselection({4, 3, 5, 3});
  const struct {
    int filter;
    const char* written;
  } exports[] = {{2, "x.txt"}, {3, "x.xls"}, {4, "x.nex"}, {5, "x.tps"}, {6, "x.nts"}, {7, "x.fas"}, {9, "x.dep"}};
  for (const auto& e : exports) {
    mainForm->dirtyflag = true;
    test::TdialogScope scope;
    scope.dialogs.answerfile(folder.path(QStringLiteral("x.dat")), e.filter);
    mainForm->MenuSaveAsClick();
    EXPECT_TRUE(QFile::exists(folder.path(QString::fromLatin1(e.written)))) << e.written;
    EXPECT_TRUE(mainForm->dirtyflag) << e.written;
    EXPECT_FALSE(mainForm->pathisnative);
  }
  EXPECT_EQ(mainForm->windowTitle(), "x");  // RASC: the base name
}

// Every entry of "Save as ..." asks before it replaces a file, about exactly
// the files it writes: with No nothing changes, with Yes the files named (and
// no other) are written. The rich-text entry writes nothing and asks nothing.
TEST_F(ForeignFileCommands, SaveAsAsksAboutEveryFileItWrites) {
  sheet1()->setcell(4, 3, QStringLiteral("1"));
  sheet1()->setcell(5, 3, QStringLiteral("2"));
  sheet1()->setselection({4, 3, 5, 3});
  const QStringList names{"x", "x.dat", "x.txt", "x.xls", "x.nex", "x.tps", "x.nts", "x.fas", "x.rtf", "x.dic", "x.dep"};
  const auto contents = [&] {
    QStringList files;
    for (const QString& name : names) files.append(QString::fromLatin1(test::readbytes(folder.path(name))));
    return files;
  };
  const auto written = [&](const QStringList& before) {
    QStringList changed;
    const QStringList after = contents();
    for (qsizetype k = 0; k < names.size(); ++k)
      if (after[k] != before[k]) changed.append(names[k]);
    return changed;
  };
  const struct {
    int filter;
    const char* typed;
    QStringList written;
    QString question;  // empty: none
  } entries[] = {
      {1, "x.dat", {"x.dat"}, "x.dat already exists.\nDo you want to replace it?"},
      {2, "x.dat", {"x.txt"}, "x.txt already exists.\nDo you want to replace it?"},
      {3, "x.dat", {"x.xls"}, "x.xls already exists.\nDo you want to replace it?"},
      {4, "x.dat", {"x.nex"}, "x.nex already exists.\nDo you want to replace it?"},
      {5, "x.dat", {"x.tps"}, "x.tps already exists.\nDo you want to replace it?"},
      {6, "x.dat", {"x.nts"}, "x.nts already exists.\nDo you want to replace it?"},
      {7, "x.dat", {"x.fas"}, "x.fas already exists.\nDo you want to replace it?"},
      {8, "x.dat", {}, ""},
      {9, "x.dic", {"x.dat", "x.dic", "x.dep"}, "x.dic, x.dat and x.dep already exist.\nDo you want to replace them?"},
  };
  for (const auto& e : entries) {
    for (const QString& name : names) folder.file(name, "old");
    const QStringList before = contents();
    for (bool replace : {false, true}) {
      test::TdialogScope scope;
      scope.dialogs.answerfile(folder.path(QString::fromLatin1(e.typed)), e.filter);
      if (!e.question.isEmpty()) replace ? scope.dialogs.answeryes() : scope.dialogs.answerno();
      mainForm->MenuSaveAsClick();
      EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")), e.question.isEmpty() ? QStringList() : QStringList{e.question})
          << e.filter;
      QStringList expected = replace ? e.written : QStringList();
      expected.sort();
      QStringList changed = written(before);
      changed.sort();
      EXPECT_EQ(changed, expected) << e.filter << (replace ? " yes" : " no");
    }
  }

  // Of a set, the question names the files that exist.
  QFile::remove(folder.path(QStringLiteral("x.dat")));
  test::TdialogScope scope;
  for (const char* removed : {"x.dep", "x.dic"}) {
    scope.dialogs.answerfile(folder.path(QStringLiteral("x.dic")), 9);
    scope.dialogs.answerno();
    mainForm->MenuSaveAsClick();
    QFile::remove(folder.path(QString::fromLatin1(removed)));
  }
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")),
            (QStringList{"x.dic and x.dep already exist.\nDo you want to replace them?",
                         "x.dic already exists.\nDo you want to replace it?"}));
  scope.dialogs.answerfile(folder.path(QStringLiteral("x.dic")), 9);
  mainForm->MenuSaveAsClick();  // none left: no question
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")).size(), 2);
  EXPECT_EQ(scope.dialogs.unusedanswers(), 0);
}

TEST_F(ForeignFileCommands, ContentDecidesWhenTheExtensionDoesNot) {
  const struct {
    const char* name;
    QByteArray text;
    const char* cell;  // of grid cell (4, 3)
  } files[] = {
      {"n.txt", "[c] #NEXUS\nbegin data; dimensions ntax=1 nchar=1; matrix\na X\n;\nend;\n", "X"},
      {"t.txt", "lm=1\n7 8\n", "7"},
      {"f.dat", ">s\nACGT\n", "A"},
      {"o.txt", ".\tv\nr\t5\n", "5"},
      {"x.dat", "xread\nt 1 1\na 0\n", "0"},
      {"data.nts", "1 1 1 0\n9\n", "9"},
  };
  for (const auto& f : files) {
    test::TdialogScope scope;
    mainForm->openfile(folder.file(QString::fromLatin1(f.name), f.text));
    EXPECT_EQ(sheet1()->cells(4, 3), f.cell) << f.name;
    EXPECT_EQ(mainForm->windowTitle(), f.name);
  }
}

}  // namespace
}  // namespace vemra
