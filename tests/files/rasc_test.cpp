#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

#include <sheet/sheetlayout.h>

#include <files/rasc.h>
#include <platform/fileset.h>
#include <platform/savefile.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

class Rasc : public test::ForeignFile {
 protected:
  // Writes the three files of base name "w" and returns the data file's path.
  QString files(const QByteArray& dic, const QByteArray& dat, const QByteArray& dep) {
    folder.file(QStringLiteral("w.dic"), dic);
    if (!dep.isEmpty()) folder.file(QStringLiteral("w.dep"), dep);
    return folder.file(QStringLiteral("w.dat"), dat);
  }
  QByteArray save() {
    mainForm->dirtyflag = true;
    test::TdialogScope scope;
    EXPECT_FALSE(writerasc(folder.path(QStringLiteral("s")), sheet1()));
    EXPECT_TRUE(mainForm->dirtyflag);
    EXPECT_TRUE(scope.dialogs.shown().empty());
    mainForm->dirtyflag = false;
    return test::readbytes(folder.path(QStringLiteral("s.dat")));
  }
};

TEST_F(Rasc, WritesTheThreeFilesAndReadsThemBack) {
  sheet1()->setcell(4, namerow, QStringLiteral("E_one"));
  sheet1()->setcell(5, namerow, QStringLiteral("E2"));
  fill(3, 3, {{"W 1", "10.5", "12"}, {"W2", "0", "3"}});
  EXPECT_EQ(save(), "W 1\r\n   1   2-999\r\nW2\r\n   2-999\r\nLAST\r\n");
  EXPECT_EQ(test::readbytes(folder.path(QStringLiteral("s.dic"))), "E one\r\nE2\r\nLAST\r\n");
  EXPECT_EQ(test::readbytes(folder.path(QStringLiteral("s.dep"))),
            "DECIMAL DEPTH FILE\r\nW 1\r\nM000.000000.0\r\nAUTHOR none\r\n0010.50,0012.00\r\n"
            "W2\r\nM000.000000.0\r\nAUTHOR none\r\n0003.00\r\nLAST\r\n");
  open(folder.path(QStringLiteral("s.dat")));
  EXPECT_EQ(row(namerow, 4, 5), (QStringList{"E_one", "E2"}));  // blanks read as "_"
  EXPECT_EQ(row(3, 3, 5), (QStringList{"W_1", "10.5", "12"}));
  EXPECT_EQ(row(4, 3, 5), (QStringList{"W2", "0", "3"}));
}

// The three files are one set: when one cannot be put in place (here the
// .dat name is taken by a folder, found after the new .dic is in place), the
// old ones come back and no new or kept file is left beside them.
TEST_F(Rasc, AFailedWriteLeavesTheWholeOldSet) {
  folder.file(QStringLiteral("s.dic"), "old dic");
  folder.file(QStringLiteral("s.dep"), "old dep");
  ASSERT_TRUE(QDir(folder.dir()).mkdir(QStringLiteral("s.dat")));
  sheet1()->setcell(4, namerow, QStringLiteral("E1"));
  fill(3, 3, {{"W1", "1"}});
  test::TdialogScope scope;
  EXPECT_TRUE(writerasc(folder.path(QStringLiteral("s")), sheet1()));
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].startsWith(QStringLiteral("Cannot create file \"") + folder.path("s.dat")));
  EXPECT_EQ(test::readbytes(folder.path(QStringLiteral("s.dic"))), "old dic");
  EXPECT_EQ(test::readbytes(folder.path(QStringLiteral("s.dep"))), "old dep");
  EXPECT_EQ(QDir(folder.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
            (QStringList{"s.dat", "s.dep", "s.dic"}));
}

// A save of the set killed halfway through putting its files in place
// (the new .dic in place, the .dat and .dep not yet) leaves a mix; opening
// the set through any of its three files finishes the save first and reads
// the new set, leaving nothing of the save behind.
TEST_F(Rasc, OpeningASetLeftHalfSavedReadsTheNewSet) {
  const char* extensions[] = {".dic", ".dat", ".dep"};
  sheet1()->setcell(4, namerow, QStringLiteral("E1"));
  fill(3, 3, {{"W1", "1"}});
  save();
  QByteArray old[3], written[3];
  for (int k = 0; k < 3; ++k) old[k] = test::readbytes(folder.path(QStringLiteral("s") + extensions[k]));
  sheet1()->setcell(5, namerow, QStringLiteral("E2"));
  fill(3, 3, {{"W1", "1", "2"}, {"W2", "0", "5"}});
  test::Tfolder other;
  ASSERT_FALSE(writerasc(other.path(QStringLiteral("s")), sheet1()));
  for (int k = 0; k < 3; ++k) written[k] = test::readbytes(other.path(QStringLiteral("s") + extensions[k]));
  for (const char* opened : extensions) {
    for (int k = 0; k < 3; ++k) folder.file(QStringLiteral("s") + extensions[k], old[k]);
    EXPECT_EXIT(
        {
          Tfileset set;
          set.setstephook([&](int) {
            if (test::readbytes(folder.path(QStringLiteral("s.dic"))) == written[0]) _exit(0);
            return true;
          });
          for (int k = 0; k < 3; ++k) set.add(folder.path(QStringLiteral("s") + extensions[k]), written[k]);
          QString failed;
          set.commit(failed);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::readbytes(folder.path(QStringLiteral("s.dic"))), written[0]);
    EXPECT_EQ(test::readbytes(folder.path(QStringLiteral("s.dat"))), old[1]);
    open(folder.path(QStringLiteral("s") + opened));
    EXPECT_EQ(row(4, 3, 5), (QStringList{"W2", "0", "5"})) << opened;
    EXPECT_EQ(QDir(folder.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"s.dat", "s.dep", "s.dic"}))
        << opened;
  }
}

// A rollback journal beside the set that lists its files as not there before
// its save, without proof that the files there are the ones that save wrote
// (as an earlier version wrote them, or made up), removes none of them:
// opening the set through its data file reads it, and saving it writes the
// new set.
TEST_F(Rasc, AJournalWithoutProofRemovesNoFileOfTheSet) {
  const QString dat = files("E1\r\nLAST\r\n", "W1\r\n   1-999\r\nLAST\r\n",
                            "DECIMAL DEPTH FILE\r\nW1\r\nM\r\nA\r\n0001.00\r\nLAST\r\n");
  const auto plantjournal = [&](const QStringList& names) {
    QByteArray journal = "VEMRA file set\n0badf00d\n";
    for (const QString& name : names) journal += "0 " + QUrl::toPercentEncoding(resolvedpath(folder.path(name))) + "\n";
    folder.file(QStringLiteral(".w.dat.0badf00d.vemra-rollback"), journal);
  };
  // The journal is named after the first file it lists.
  for (const QStringList& names : {QStringList{"w.dat"}, QStringList{"w.dat", "w.dic", "w.dep"}}) {
    plantjournal(names);
    open(dat);
    EXPECT_EQ(row(3, 3, 4), (QStringList{"W1", "1"})) << names.join(' ').toStdString();
  }
  plantjournal({"w.dat", "w.dic", "w.dep"});
  fill(4, 3, {{"2"}});
  test::TdialogScope scope;
  EXPECT_FALSE(writerasc(folder.path(QStringLiteral("w")), sheet1()));
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(test::readbytes(dat), "W1\r\n   1-999\r\nLAST\r\n");
  EXPECT_TRUE(test::readbytes(folder.path(QStringLiteral("w.dep"))).contains("0002.00"));
  EXPECT_EQ(QDir(folder.dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{"w.dat", "w.dep", "w.dic"}));
}

TEST_F(Rasc, EqualDepthsAndLongWellsReadBackWhole) {
  QStringList well{"W"};
  for (int k = 1; k <= 25; ++k) {
    sheet1()->setcell(k + 3, namerow, QStringLiteral("e%1").arg(k));
    well.append(QString::number(k == 25 ? 24 : k));  // events 24 and 25 at one depth (heap sort order)
  }
  fill(3, 3, {well});
  const QByteArray dat = save();
  EXPECT_EQ(dat.mid(3, 82), "   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20\r\n");
  EXPECT_EQ(dat.mid(85), "  21  22  23  25 -24-999\r\nLAST\r\n");
  // 24 distinct depths: lines of 9, 9 and a last, shorter one of 6.
  EXPECT_TRUE(test::readbytes(folder.path(QStringLiteral("s.dep")))
                  .contains("0019.00,0020.00,0021.00,0022.00,0023.00,0024.00\r\nLAST"));
  open(folder.path(QStringLiteral("s.dat")));
  EXPECT_EQ(row(3, 3, 28), well);
}

TEST_F(Rasc, IntegerDepthFiles) {
  QByteArray line;
  for (const char* field : {"00010", "00025"}) line += QByteArray(field) + " ";
  for (int k = 0; k < 11; ++k) line += "00000 ";
  open(files("a\nb\nLAST\n", "W1\n   1  -2-999\nLAST\n", "W1\nskipped\n" + line + "\nLAST\n"));
  EXPECT_EQ(row(3, 3, 5), (QStringList{"W1", "10", "10"}));
}

TEST_F(Rasc, AMissingSideFileOrWellGoesToTheTextImport) {
  const QString path = files("a\nLAST\n", "W1\n   1-999\nLAST\n", QByteArray());
  {
    test::TdialogScope scope;
    mainForm->openfile(path);
    EXPECT_TRUE(scope.dialogs.shown().empty());
    expectimportwindow(path);
  }
  folder.file(QStringLiteral("w.dep"), "DECIMAL DEPTH FILE\nW9\nM\nA\n0001.00\nLAST\n");
  test::TdialogScope scope;
  mainForm->openfile(path);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Could not find well W9 in depth file"});
  expectimportwindow(path);
  // The dictionary opened without its data file.
  QFile::remove(path);
  mainForm->openfile(folder.path(QStringLiteral("w.dic")));
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  expectimportwindow(folder.path(QStringLiteral("w.dic")));
}

// A depth the files cannot hold is refused, naming its cell: no number (text,
// the missing value, an empty cell), beyond the seven characters, below 0, or
// so small that its two decimals read "0000.00", which reads back as the
// event absent. Nothing is written.
TEST_F(Rasc, CellsThatAreNoDepthsAreNotWritten) {
  sheet1()->setcell(4, namerow, QStringLiteral("E1"));
  sheet1()->setcell(5, namerow, QStringLiteral("E2"));
  const struct {
    QStringList well;
    const char* message;
  } cases[] = {
      {{"W", "12000"}, "Depth 12000 in row W, column E1 cannot be written to a RASC file (0.01 to 9999.99)"},
      {{"W", "-3", "5"}, "Depth -3 in row W, column E1 cannot be written to a RASC file (0.01 to 9999.99)"},
      {{"W", "0.004", "0.001"}, "Depth 0.001 in row W, column E2 cannot be written to a RASC file (0.01 to 9999.99)"},
      {{"W", "0.006", "0.0049"}, "Depth 0.0049 in row W, column E2 cannot be written to a RASC file (0.01 to 9999.99)"},
      {{"W", "text"}, "Depth in row W, column E1: 'text' is not a valid floating point value"},
      {{"W", "1", "?"}, "Depth in row W, column E2: '?' is not a valid floating point value"},  // missing
      {{"W", "", "1"}, "Depth in row W, column E1: '' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    fill(3, 3, {c.well + QStringList(3 - c.well.size(), QString())});
    test::TdialogScope scope;
    EXPECT_TRUE(writerasc(folder.path(QStringLiteral("x")), sheet1()));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("x.dat"))));
  }
  // The smallest depth written: 0.005 and 0.006 both read back as 0.01.
  fill(3, 3, {{"W", "0.005", "0.006"}});
  EXPECT_EQ(save(), "W\r\n   1   2-999\r\nLAST\r\n");
  open(folder.path(QStringLiteral("s.dat")));
  EXPECT_EQ(row(3, 3, 5), (QStringList{"W", "0.01", "0.01"}));
}

// The depth file finds each well's depths by its name, as the reader reads
// it (trailing blanks dropped, a blank and "_" alike), and "LAST" ends a
// file: a set whose names would not read back (a well without a name reads
// back named by its row number) is refused, naming the rows or the column,
// and nothing is written.
TEST_F(Rasc, NamesThatWouldNotReadBackAreRefused) {
  const struct {
    QStringList names;
    const char* event;
    const char* message;
  } cases[] = {
      {{"W1", "W2", "W1"}, "E", "Rows 1 and 3 have the same name \"W1\": each well of a RASC file needs a name of its own"},
      {{"W", ""}, "E", "Row 2 has no name: each well of a RASC file needs a name of its own"},
      {{"_ ", "W", ""}, "E", "Row 1 has no name: each well of a RASC file needs a name of its own"},
      {{"W 1", "W_1"}, "E", "Rows 1 and 2 have the same name \"W 1\": each well of a RASC file needs a name of its own"},
      {{"W1", "W1  "}, "E", "Rows 1 and 2 have the same name \"W1\": each well of a RASC file needs a name of its own"},
      {{"W1", "LAST"}, "E", "Row 2 is named \"LAST\", which ends a RASC file"},
      {{"W1", "W2"}, "LAST", "Column 1 is named \"LAST\", which ends a RASC file"},
  };
  for (const auto& c : cases) {
    sheet1()->setcell(4, namerow, QString::fromLatin1(c.event));
    for (int i = 0; i < c.names.size(); ++i) fill(3, 3 + i, {{c.names[i], QString::number(i + 1)}});
    test::TdialogScope scope;
    EXPECT_TRUE(writerasc(folder.path(QStringLiteral("x")), sheet1()));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("x.dat"))));
    sheet1()->clearcells(3, 3, 4, 5);
  }
}

TEST_F(Rasc, MalformedFilesEndInAMessage) {
  const QByteArray dic = "a\nb\nLAST\n", dep = "DECIMAL DEPTH FILE\nW1\nM\nA\n0001.00\nLAST\n";
  files(dic, "", dep);
  expectabandoned(QStringLiteral("w.dat"), {
      {"W1\n   3-999\nLAST\n", "\"w.dat\", line 2: Event 3 out of range in well W1"},
      {"W1\n   0-999\nLAST\n", "\"w.dat\", line 2: Event 0 out of range in well W1"},
      {"W1\n   1   2-999\nLAST\n", "Missing depth for event 2 in well W1"},
      {"W1\n  -1-999\nLAST\n", "Missing depth for event -1 in well W1"},
      {"W1\n   x-999\nLAST\n", "\"w.dat\", line 2: 'x' is not a valid integer value"},
      {"W1\n   1\nLAST\n", "\"w.dat\", line 3: Unexpected end of RASC data file in well W1"},
  });
  // A depth the depth file cannot give names that file and its line, whichever
  // file of the set was opened.
  QByteArray integerline = "00010 000x0 ";
  for (int k = 0; k < 11; ++k) integerline += "00000 ";
  files(dic, "W1\n   1  -2-999\nLAST\n", "W1\nskipped\n" + integerline + "\nLAST\n");
  expectabandoned(QStringLiteral("w.dic"), dic, "\"w.dep\", line 3: '000x0' is not a valid integer value");
}

}  // namespace
}  // namespace vemra
