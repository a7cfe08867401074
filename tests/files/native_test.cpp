#include <QImage>
#include <QLocale>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <files/native.h>
#include <files/treetext.h>
#include <sheet/sheetlayout.h>

#include "../support/filetesting.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

class NativeFile : public test::ProgramTest {
 protected:
  // Opens a file expecting no message at all.
  void open(const QString& path) {
    test::TdialogScope scope;
    mainForm->openfile(path);
    EXPECT_TRUE(scope.dialogs.shown().empty()) << scope.dialogs.errors().join(QLatin1Char('|')).toStdString();
  }
  QByteArray save(const QString& name) {
    test::TdialogScope scope;
    EXPECT_FALSE(mainForm->writeVemra(folder.path(name)));
    EXPECT_TRUE(scope.dialogs.shown().empty());
    return test::readbytes(folder.path(name));
  }
  // Fills data rows 3.. of a sheet from rows of cells starting at column 4.
  static void fill(Tgrid* g, const QList<QStringList>& rows) {
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < rows[r].size(); ++c) g->setcell(c + 4, r + 3, rows[r][c]);
  }
  // Opens the bytes as a file in a program started afresh: the warnings it
  // shows, expecting no other message.
  QString openwarnings(const QByteArray& bytes) {
    endprogram();
    startprogram({});
    const QString path = folder.path(QStringLiteral("cut.dat"));
    test::writebytes(path, bytes);
    test::TdialogScope scope;
    mainForm->openfile(path);
    const QStringList warnings = scope.dialogs.texts(QStringLiteral("warning"));
    EXPECT_EQ(scope.dialogs.shown().size(), static_cast<std::size_t>(warnings.size())) << bytes.toStdString();
    EXPECT_EQ(mainForm->PathName, path);
    EXPECT_FALSE(mainForm->dirtyflag);
    return warnings.join(QLatin1Char('|'));
  }
  void addtree(const QString& text) {
    int pos = 0;
    mainForm->mainForest->append(new treeT{0, readtreenodevemra(sheet1(), text, pos, nullptr, 0)});
  }
  test::Tfolder folder;
};

TEST_F(NativeFile, AWholeDocumentReadsBackToTheSameBytes) {
  Tgrid* g = sheet1();
  mainForm->sheetTabs->setTabText(0, QStringLiteral("Shells"));
  mainForm->sheetTabs->setTabText(1, QStringLiteral("Notes"));
  g->setcell(4, namerow, QStringLiteral("Length mm"));
  g->setcell(5, typerow, QStringLiteral("Group"));
  g->setcell(5, namerow, QStringLiteral("Site"));
  g->setcell(6, namerow, QStringLiteral("Note"));
  for (int i = 0; i < 10; ++i) {
    g->setcell(4, i + 3, QString::number(10.5 + i));
    g->setcell(5, i + 3, i < 5 ? QStringLiteral("North") : QStringLiteral("South"));
  }
  g->setcell(3, 3, QStringLiteral("A"));
  g->setcell(3, 4, QStringLiteral("B b"));
  g->setcell(1, 4, QStringLiteral("Red"));
  g->setcell(2, 4, QStringLiteral("Square"));
  g->setcell(6, 3, QStringLiteral("."));          // the reader would empty it
  g->setcell(6, 4, QStringLiteral("\"quoted\""));  // the reader would unquote it
  g->setcell(6, 5, QStringLiteral("5 µm, 20 °C"));
  g->setcolwidth(5, 120);
  // Sheet 2: a "Switch" column as choosing the type makes it, one row off.
  Tgrid* g2 = mainForm->mainGrid2;
  g2->setcell(4, typerow, QStringLiteral("Switch"));
  for (int r = firstdatarow; r < g2->rowcount(); ++r) g2->addcheckbox(4, r, r != 6);
  g2->setcell(5, 3, QStringLiteral("x"));

  const QString image = folder.path(QStringLiteral("star.png"));
  QImage(4, 4, QImage::Format_ARGB32).save(image);
  mainForm->symbitmapnames[2] = image;
  mainForm->decimalsindex = 2;
  mainForm->decimalsep = 1;
  mainForm->landmarkpolygons = {{1, 2, 3}, {}};
  addtree(QStringLiteral("( ( A : 0.5  \"B b\" : 0.25 ) : 1  3 : 1 ) : 1 "));
  addtree(QStringLiteral("( 4 : 2.5  5 : 1E-07 ) : 1 "));

  const QByteArray written = save(QStringLiteral("a.dat"));
  const QList<QByteArray> lines = written.split('\n');
  EXPECT_EQ(lines[0], "<sheet>Shells\r");
  EXPECT_EQ(lines[1], ":\t\t\t-\tGroup\t-\t\r");
  EXPECT_EQ(lines[2], "\t\t\tLength mm\tSite\tNote\t\r");
  EXPECT_EQ(lines[3], "Black\tDot\tA\t10.5\tNorth\t\".\"\t\r");
  EXPECT_EQ(lines[4], "Red\tSquare\tB b\t11.5\tNorth\t\"\"\"quoted\"\"\"\t\r");
  EXPECT_EQ(lines[5], "Black\tDot\t3\t12.5\tNorth\t5 \xB5m, 20 \xB0" "C\t\r");  // Windows-1252
  EXPECT_EQ(lines[12], "Black\tDot\t10\t19.5\tSouth\t\t\r");
  EXPECT_EQ(lines[13], "<sheet>Notes\r");
  EXPECT_EQ(lines[14], ":\t\t\tSwitch\t-\t\r");
  EXPECT_EQ(lines[15], "\t\t\tA\tB\t\r");
  EXPECT_EQ(lines[16], "Black\tDot\t1\t1\tx\t\r");
  EXPECT_EQ(lines[19], "Black\tDot\t4\t0\t\t\r");
  EXPECT_EQ(lines[114], "Black\tDot\t99\t1\t\t\r");
  const QByteArray tags = "<image 2>" + image.toLocal8Bit() + "\r\n"
                          "<decimals>2\r\n"
                          "<decimalsep>1\r\n"
                          "<polygon 1 2 3 >\r\n"
                          "<polygon >\r\n"
                          "<colwidths 80 120 80 >\r\n"
                          "<tree 1 = ( ( A : 0.5  \"B b\" : 0.25 ) : 1  3 : 1 ) : 1  >\r\n"
                          "<tree 2 = ( 4 : 2.5  5 : 1E-07 ) : 1  >\r\n";
  EXPECT_EQ(written.mid(written.indexOf("<image")), tags);

  // A fresh program opens it and saves the same bytes.
  endprogram();
  startprogram({});
  open(folder.path(QStringLiteral("a.dat")));
  g = sheet1();
  g2 = mainForm->mainGrid2;
  EXPECT_EQ(mainForm->windowTitle(), "a.dat");
  EXPECT_EQ(mainForm->sheetTabs->tabText(0), "Shells");
  EXPECT_EQ(g->rowcount(), 40);
  EXPECT_EQ(g->cells(1, 20), "Black");  // new-row defaults up to row 39
  EXPECT_EQ(g->cells(3, 39), "37");
  EXPECT_EQ(g->cells(6, 3), ".");
  EXPECT_EQ(g->cells(6, 4), "\"quoted\"");
  EXPECT_EQ(g->cellcolor(1, 4), 0xFFFF0000u);
  EXPECT_FALSE(g->headerpicture(5).isNull());
  EXPECT_EQ(g2->rowcount(), 102);
  EXPECT_FALSE(g2->checkboxstate(4, 6));
  EXPECT_TRUE(g2->checkboxstate(4, 7));
  EXPECT_EQ(mainForm->symbitmaps[2].size(), QSize(4, 4));
  EXPECT_EQ(mainForm->mainForest->size(), 2);
  EXPECT_EQ(mainForm->mainForest->at(0)->root->left->right->taxon, 2);
  EXPECT_FALSE(mainForm->dirtyflag);
  EXPECT_EQ(save(QStringLiteral("b.dat")), written);
}

TEST_F(NativeFile, QuotedCellsTheOneSheetLayoutAndAnyLineBreak) {
  const QString path = folder.file(QStringLiteral("old.dat"),
                                   ":\t\t\t-\t-\t-\t\r"
                                   "\t\t\tX\tY\t\n"
                                   "Red\tDot\ts1\t\"a\"\"b\"\t.\t.5\t\r\n"
                                   "\n"
                                   "\t\t\t\t\"q\"\t1\r\n"
                                   "<decimals>1\r\n");
  mainForm->sheetTabs->setTabText(0, QStringLiteral("Mine"));
  open(path);
  const Tgrid* g = sheet1();
  EXPECT_EQ(mainForm->sheetTabs->tabText(0), "Sheet 1");  // the layout names no sheet
  EXPECT_EQ(g->cells(4, namerow), "X");
  EXPECT_EQ(g->cells(4, 3), "a\"b");
  EXPECT_EQ(g->cells(5, 3), "");      // exactly "." is an empty cell
  EXPECT_EQ(g->cells(6, 3), ".5");
  EXPECT_EQ(g->cells(4, 4), "");
  EXPECT_EQ(g->cells(5, 4), "q");
  EXPECT_EQ(g->cells(3, 4), "2");     // an empty name keeps its default
  EXPECT_EQ(mainForm->decimalsindex, 1);
}

TEST_F(NativeFile, SheetSizesAndEmptySheets) {
  QByteArray big = "<sheet>Big\r\n:\t\t\t-\t\r\n\t\t\tA\t\r\n";
  for (int i = 1; i <= 500; ++i) big += "Black\tDot\t" + QByteArray::number(i) + "\t1\t\r\n";
  big += "<sheet>Empty\r\n";
  open(folder.file(QStringLiteral("big.dat"), big));
  EXPECT_EQ(sheet1()->rowcount(), 503);
  EXPECT_EQ(mainForm->mainGrid2->rowcount(), 40);
  EXPECT_EQ(mainForm->sheetTabs->tabText(1), "Empty");
  EXPECT_EQ(save(QStringLiteral("big2.dat")), big);

  // Sheet 2's block ends at the first tag line.
  open(folder.file(QStringLiteral("two.dat"),
                   "<sheet>1\r\n<sheet>2\r\n:\t\t\t-\t\r\n\t\t\tZ\t\r\nRed\tDot\t1\t7\t\r\n<polygon 4 >\r\n"));
  EXPECT_EQ(mainForm->mainGrid2->cells(4, namerow), "Z");
  EXPECT_EQ(mainForm->mainGrid2->cells(1, 3), "Red");
  EXPECT_EQ(mainForm->mainGrid2->cells(1, 6), "Black");
  EXPECT_EQ(sheet1()->cells(4, namerow), "A");
}

// 200,000 cells on one row line: the sheet is sized once for the file.
TEST_F(NativeFile, AVeryWideRowLine) {
  QByteArray wide = ":\t\t\t-\t\r\n\t\t\tA\t\r\nBlack\tDot\tr\t";
  for (int i = 0; i < 200000; ++i) wide += QByteArray::number(i % 10) + "\t";
  open(folder.file(QStringLiteral("wide.dat"), wide + "\r\n"));
  EXPECT_EQ(sheet1()->colcount(), 200004);
  EXPECT_EQ(sheet1()->cells(200003, firstdatarow), "9");
  EXPECT_EQ(sheet1()->cells(200003, typerow), "-");
  EXPECT_EQ(sheet1()->rowcount(), 40);
}

TEST_F(NativeFile, SwitchColumnsAndColumnWidths) {
  open(folder.file(QStringLiteral("s.dat"), "<sheet>S\r\n:\t\t\tSwitch\t\r\n\t\t\tOn\t\r\n"
                                            "Black\tDot\t1\t1\t\r\nBlack\tDot\t2\t-1\t\r\nBlack\tDot\t3\tyes\t\r\n"
                                            "<sheet>T\r\n"));
  EXPECT_TRUE(sheet1()->checkboxstate(4, 3));
  EXPECT_FALSE(sheet1()->checkboxstate(4, 4));
  EXPECT_FALSE(sheet1()->checkboxstate(4, 5));
  EXPECT_TRUE(sheet1()->hascheckbox(4, 39));

  Tgrid* g = sheet1();
  mainForm->initializeGrid(1);
  fill(g, {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}});
  EXPECT_FALSE(save(QStringLiteral("w.dat")).contains("<colwidths"));
  mainForm->mainGrid2->setcolwidth(5, 200);  // only sheet 1's widths count
  mainForm->landmarkpolygons = {{1, 2}};
  EXPECT_FALSE(save(QStringLiteral("w.dat")).contains("<colwidths"));
  g->setcolwidth(5, 120);
  EXPECT_TRUE(save(QStringLiteral("w.dat")).contains("<colwidths 80 120 80 >\r\n"));
  g->setcolwidth(5, 60);
  open(folder.path(QStringLiteral("w.dat")));
  EXPECT_EQ(g->colwidth(5), 120);
}

TEST_F(NativeFile, WhatAFileDoesNotMentionStays) {
  const QByteArray full = "<sheet>A\r\n<sheet>B\r\n<decimalsep>2\r\n"
                          "<polygon 1 2 >\r\n<polygon 2 3 >\r\n<tree 1 = ( 1 : 1  2 : 1 ) : 1  >\r\n";
  const QString path = folder.file(QStringLiteral("full.dat"), full);
  open(path);
  open(path);  // a second time: the items once, not twice
  EXPECT_EQ(mainForm->landmarkpolygons, (QList<QList<int>>{{1, 2}, {2, 3}}));
  EXPECT_EQ(mainForm->mainForest->size(), 1);
  mainForm->decimalsindex = 3;

  open(folder.file(QStringLiteral("bare.dat"), "<sheet>A\r\n<sheet>B\r\n"));
  EXPECT_EQ(mainForm->landmarkpolygons.size(), 2);
  EXPECT_EQ(mainForm->mainForest->size(), 1);
  EXPECT_EQ(mainForm->decimalsep, 2);
  EXPECT_EQ(mainForm->decimalsindex, -1);  // no "<decimals>" line: free
  EXPECT_EQ(save(QStringLiteral("again.dat")), full);
}

TEST_F(NativeFile, ABadTagLineAbandonsTheOpen) {
  struct Tcase {
    const char* line;
    const char* message;
  };
  const Tcase cases[] = {
      {"<image 9>x.png", "Invalid line in file: <image 9>x.png"},
      {"<image>", "Invalid line in file: <image>"},
      {"<decimals>7", "Invalid line in file: <decimals>7"},
      {"<decimals>x", "'x' is not a valid integer value"},
      {"<decimalsep>3", "Invalid line in file: <decimalsep>3"},
      {"<polygon 1 0 >", "Invalid line in file: <polygon 1 0 >"},
      {"<polygon 1 b >", "'b' is not a valid integer value"},
      {"<colwidths 80 -5 >", "Invalid line in file: <colwidths 80 -5 >"},
      {"<tree 1 = ( 1 : x  2 : 1 ) : 1  >", "'x' is not a valid floating point value"},
      // A long line or value is quoted by its beginning.
      {"<polygon 1 0123456789012345678901234567890123456789 >",
       "'012345678901234567890123...' is not a valid integer value"},
      {"<colwidths 80 90 100 110 120 130 140 150 160 170 180 190 200 -5 >",
       "Invalid line in file: <colwidths 80 90 100 110 120 130 140 150 160 170 180 190 200..."},
  };
  for (const Tcase& c : cases) {
    const QString path = folder.file(QStringLiteral("bad.dat"),
                                     QByteArray("<sheet>A\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\nBlack\tDot\t1\t5\t\r\n<sheet>B\r\n") +
                                         c.line + "\r\n");
    test::TdialogScope scope;
    mainForm->openfile(path);
    // The tag line is the file's sixth.
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"\"bad.dat\", line 6: " + QString::fromLatin1(c.message)}) << c.line;
    EXPECT_EQ(mainForm->windowTitle(), "Untitled");
    EXPECT_TRUE(mainForm->PathName.isEmpty());  // the start-up document's
    EXPECT_TRUE(mainForm->doundo);
    EXPECT_FALSE(mainForm->dirtyflag);
  }
}

// A file cut short (it ends inside a line, where the writer ends every line
// with CR LF, inside a tag line before its ">", before the second sheet's
// "<sheet>" line, which the writer always writes, or inside a sheet's rows
// before its data rows) opens as far as it goes, whole cells and tag lines
// only, with one warning. A cut at a line end after a row with data cannot be
// told from a whole file, nor can a file with other line breaks that ends
// with one.
const QString cutshort = QStringLiteral("The file \"cut.dat\" appears to be cut short and may be incomplete.");

TEST_F(NativeFile, AFileCutShortOpensWithAWarning) {
  const QByteArray whole =
      "<sheet>Shells\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\nBlack\tDot\tA\t1.5\t\r\nBlack\tDot\tB\t2.25\t\r\n"
      "<sheet>Notes\r\n:\t\t\t-\t\r\n\t\t\tW\t\r\nBlack\tDot\t1\tx\t\r\n"
      "<decimals>2\r\n<polygon 1 2 >\r\n<tree 1 = ( A : 1  B : 2 ) : 1  >\r\n";
  QByteArray lf = whole;
  lf.replace("\r\n", "\n");
  const auto upto = [](const QByteArray& bytes, const QByteArray& end) {
    return bytes.left(bytes.indexOf(end) + end.size());
  };
  const struct {
    QByteArray bytes;
    bool warned;
    // Sheet 1's cells (4, 4) and (3, 4), sheet 2's name and cell (4, 3), the
    // fixed decimals, polygons and trees.
    const char* read;
  } cuts[] = {
      {upto(whole, "B\t2.2"), true, "|B|Sheet 2||-1|0|0"},  // the cut cell is not read
      {"<sheet>Shells\r", true, "|2|Sheet 2||-1|0|0"},       // between CR and LF of the first line
      {upto(whole, "A\t1.5\t\r\n"), true, "|2|Sheet 2||-1|0|0"},  // at a line end, before sheet 2
      {upto(lf, "B\t2.25\t\n"), true, "2.25|B|Sheet 2||-1|0|0"},
      {upto(whole, "B\t2.25\t"), true, "2.25|B|Sheet 2||-1|0|0"},
      {upto(whole, "B\t2.25\t\r\n"), true, "2.25|B|Sheet 2||-1|0|0"},  // only the second "<sheet>" line missing
      {upto(whole, "<sheet>No"), true, "2.25|B|Sheet 2||-1|0|0"},
      {upto(whole, "Black\tDot\t1"), true, "2.25|B|Notes||-1|0|0"},
      {upto(whole, "<sheet>Notes\r\n:\t\t\t-\t\r\n"), true, "2.25|B|Notes||-1|0|0"},  // at a line end, before its data
      {upto(whole, "<decimals>"), true, "2.25|B|Notes|x|-1|0|0"},
      {upto(whole, "<polygon 1 2"), true, "2.25|B|Notes|x|2|0|0"},
      {upto(whole, "<tree 1 = ( A : 1  B"), true, "2.25|B|Notes|x|2|1|0"},
      {upto(whole, "<tree 1 = ( A : 1  B") + "\r\n", true, "2.25|B|Notes|x|2|1|0"},  // a line end added after the cut
      {whole.chopped(1), true, "2.25|B|Notes|x|2|1|1"},  // between CR and LF
      {lf.chopped(1), true, "2.25|B|Notes|x|2|1|0"},
      {whole, false, "2.25|B|Notes|x|2|1|1"},
      {lf, false, "2.25|B|Notes|x|2|1|1"},
      {upto(whole, "<polygon 1 2 >\r\n"), false, "2.25|B|Notes|x|2|1|0"},  // at a line end
      {upto(lf, "Black\tDot\t1\tx\t\n"), false, "2.25|B|Notes|x|-1|0|0"},
  };
  for (const auto& cut : cuts) {
    EXPECT_EQ(openwarnings(cut.bytes), cut.warned ? cutshort : "") << cut.bytes.toStdString();
    const QStringList read{sheet1()->cells(4, 4),
                           sheet1()->cells(3, 4),
                           mainForm->sheetTabs->tabText(1),
                           mainForm->mainGrid2->cells(4, 3),
                           QString::number(mainForm->decimalsindex),
                           QString::number(mainForm->landmarkpolygons.size()),
                           QString::number(mainForm->mainForest->size())};
    EXPECT_EQ(read.join(QLatin1Char('|')), cut.read) << cut.bytes.toStdString();
  }
}

// The one-sheet layout has no second "<sheet>" line: a cut at a line end
// shows where it leaves the sheet without its data rows, or ends it at a row
// without data, where the writer ends a sheet only after a row with data.
TEST_F(NativeFile, AOneSheetFileCutShortOpensWithAWarning) {
  const QByteArray whole =
      ":\t\t\t-\t-\t\r\n\t\t\tV\tW\t\r\nBlack\tDot\tA\t1.5\t\t\r\nBlack\tDot\tB\t\t\t\r\n"
      "Black\tDot\tC\t\t7\t\r\n<decimals>2\r\n";
  const auto upto = [&](const QByteArray& end) { return whole.left(whole.indexOf(end) + end.size()); };
  const struct {
    QByteArray bytes;
    bool warned;
  } cuts[] = {
      {upto("-\t-\t\r"), true},  // between CR and LF of the first line
      {upto("-\t-\t\r\n"), true},  // at line ends before the first data row
      {upto("V\tW\t\r\n"), true},
      {upto("B\t\t\t\r\n"), true},  // after a row without data
      {upto("1.5\t\t"), true},      // inside a line
      {upto("A\t1.5\t\t\r\n"), false},
      {upto("7\t\r\n"), false},
      {whole, false},
  };
  for (const auto& cut : cuts) EXPECT_EQ(openwarnings(cut.bytes), cut.warned ? cutshort : "") << cut.bytes.toStdString();
  EXPECT_EQ(sheet1()->cells(5, 5), "7");
}

TEST_F(NativeFile, WritingWarnsOfLostCharactersAndFailsSafely) {
  sheet1()->setcell(4, 3, QStringLiteral("\u03B1 and \u4E2D"));
  {
    test::TdialogScope scope;
    mainForm->dirtyflag = true;
    EXPECT_FALSE(mainForm->writeVemra(folder.path(QStringLiteral("g.dat"))));
    EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")).size(), 1);
    EXPECT_TRUE(scope.dialogs.texts(QStringLiteral("warning"))[0].startsWith(QLatin1String("2 character(s)")));
    EXPECT_FALSE(mainForm->dirtyflag);
  }
  EXPECT_TRUE(test::readbytes(folder.path(QStringLiteral("g.dat"))).contains("? and ?"));

  test::TdialogScope scope;
  mainForm->dirtyflag = true;
  EXPECT_TRUE(mainForm->writeVemra(folder.path(QStringLiteral("missing/folder.dat"))));
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(mainForm->dirtyflag);
}

// A save that fails names the system's reason, and the old file stays. The
// file size limit cuts the write short as a full disk does.
TEST_F(NativeFile, AFailedSaveNamesTheCause) {
  sheet1()->setcell(4, 3, QString(5000, QLatin1Char('x')));
  const QString kept = folder.file(QStringLiteral("kept.dat"), "old");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small{1000, limit.rlim_max};
  const struct {
    QString path;
    bool limited;
    QString reason;
  } cases[] = {
      {folder.path(QStringLiteral("missing/folder.dat")), false, QStringLiteral("The folder does not exist")},
      {kept, true, QString::fromLocal8Bit(std::strerror(EFBIG))},
  };
  for (const auto& c : cases) {
    test::TdialogScope scope;
    if (c.limited) setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_TRUE(mainForm->writeVemra(c.path));
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(scope.dialogs.errors(),
              QStringList{QStringLiteral("Cannot create file \"%1\". %2").arg(c.path, c.reason)});
  }
  EXPECT_EQ(test::readbytes(kept), "old");
}

TEST_F(NativeFile, TheExampleFileRoundTrips) {
  const QString example = QStringLiteral(VEMRA_TEST_DATA "/../../examples/samples.dat");
  open(example);
  EXPECT_EQ(sheet1()->cells(6, typerow), "Group");
  EXPECT_EQ(sheet1()->cells(3, 38), "S36");
  EXPECT_EQ(save(QStringLiteral("samples.dat")), test::readbytes(example));
}

// The reader and writer need no window: the parts are the test's own.
TEST(NativeLibrary, ReadsAndWritesTheDocumentPartsWithoutAWindow) {
  const QByteArray bytes =
      "<sheet>Shells\r\n:\t\t\t-\t\r\n\t\t\tV\t\r\nBlack\tDot\tA\t1.5\t\r\nBlack\tDot\tB\t2\t\r\n"
      "<sheet>Notes\r\n:\t\t\t-\t\r\n\t\t\tW\t\r\nBlack\tDot\t1\tx\t\r\n"
      "<decimalsep>2\r\n"
      "<stratchart 300 0 10 0 \"Arial\" 8 1 >\r\n"
      "<stratpanel 100 \"p\" 4 3 4 0 1 0   >\r\n"
      "<polygon 1 2 >\r\n"
      "<tree 1 = ( A : 1  B : 2 ) : 1  >\r\n";
  test::Tfolder folder;
  Tgrid sheet1, sheet2;
  std::array<QString, 2> sheetnames{QStringLiteral("one"), QStringLiteral("two")};
  std::array<QImage, 9> symbitmaps;
  std::array<QString, 9> symbitmapnames;
  int decimalsindex = 3, decimalsep = 0;
  QList<QList<int>> landmarkpolygons{{5, 6}};
  Ttreelist forest;
  QStringList chartlines{QStringLiteral("<stratchart stale >")};
  const Tdocumentparts parts{&sheet1,    &sheet2,          sheetnames, symbitmaps, symbitmapnames, decimalsindex,
                             decimalsep, landmarkpolygons, forest,     chartlines};

  EXPECT_TRUE(isnative(folder.file(QStringLiteral("a.dat"), bytes)));
  bool cutshort = true;
  EXPECT_EQ(readnative(folder.path(QStringLiteral("a.dat")), parts, cutshort), 0);
  EXPECT_FALSE(cutshort);
  EXPECT_EQ(sheetnames, (std::array<QString, 2>{"Shells", "Notes"}));
  EXPECT_EQ(sheet1.cells(4, firstdatarow + 1), "2");
  EXPECT_EQ(sheet2.cells(4, namerow), "W");
  EXPECT_EQ(decimalsindex, -1);  // no "<decimals>" line: free
  EXPECT_EQ(decimalsep, 2);
  EXPECT_EQ(landmarkpolygons, (QList<QList<int>>{{1, 2}}));
  EXPECT_EQ(chartlines, (QStringList{"<stratchart 300 0 10 0 \"Arial\" 8 1 >", "<stratpanel 100 \"p\" 4 3 4 0 1 0   >"}));
  ASSERT_EQ(forest.size(), 1);
  EXPECT_EQ(forest[0]->root->right->taxon, 2);

  EXPECT_FALSE(writenative(folder.path(QStringLiteral("b.dat")), parts));
  const QByteArray written = test::readbytes(folder.path(QStringLiteral("b.dat")));
  EXPECT_EQ(written, bytes);
  for (treeP tree : forest) freetree(tree);
}

}  // namespace
}  // namespace vemra
