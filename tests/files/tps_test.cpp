/*
 * Reads TPS landmark files into the sheet, writes a selection back and checks how bad input ends.
 * Coordinates land from column 4 on and the ID in the name column, one row for each specimen from
 * row 3. Unsupported layouts are handed to the text import, while malformed numbers and counts
 * abandon the file with a message that names the line.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include <app/selectionasis.h>
#include <files/tps.h>
#include <numerics/records.h>
#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using TpsFile = test::ForeignFile;

TEST_F(TpsFile, IdsAfterTheCoordinatesAndAScaleThatStaysInForce) {
  open(fixture(QStringLiteral("ids_after.tps")));
  EXPECT_EQ(row(namerow, 4, 9), (QStringList{"X1", "Y1", "X2", "Y2", "X3", "Y3"}));
  EXPECT_EQ(column(namecol, 3, 4), (QStringList{"first", "second"}));
  // SCALE=0.5 after the first specimen halves it and the second.
  EXPECT_EQ(row(3, 4, 9), (QStringList{"0.5", "1", "1.5", "2", "2.75", "3"}));
  EXPECT_EQ(row(4, 4, 9), (QStringList{"1", "1", "2", "2", "3", "3"}));
  // Two specimens in rows 3 and 4 make 5 rows, counted from 0.
  EXPECT_EQ(sheet1()->rowcount(), 5);
}

TEST_F(TpsFile, IdsBeforeTheirSpecimensAndThreeDimensions) {
  open(fixture(QStringLiteral("ids_before.tps")));
  EXPECT_EQ(column(namecol, 3, 4), (QStringList{"alpha", "beta"}));
  EXPECT_EQ(row(namerow, 4, 9), (QStringList{"X1", "Y1", "Z1", "X2", "Y2", "Z2"}));
  EXPECT_EQ(row(4, 4, 9), (QStringList{"7", "8", "9", "10", "11", "12"}));
}

TEST_F(TpsFile, OutlinesAndACommaLocale) {
  // The file has decimal points whatever the locale, but the cells show the locale's separator:
  // 1.25 becomes "1,25".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  open(QStringLiteral("o.tps"), "LM=0\nOUTLINES=1\nPOINTS=2\n1.25 2\n3 4.5\nID=shell\n");
  // The default locale is shared by the whole process, so it is set back at once. The cells keep
  // the text they got while it was German.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(row(3, 3, 7), (QStringList{"shell", "1,25", "2", "3", "4,5"}));
  EXPECT_EQ(row(namerow, 4, 7), (QStringList{"X1", "Y1", "X2", "Y2"}));
}

TEST_F(TpsFile, RefusedFilesGoToTheTextImport) {
  const Tbadfile cases[] = {
      {"LM=1\n1 2\nOUTLINES=1\nPOINTS=1\n3 4\n", "No support for combination of landmarks/curves/outlines in one specimen"},
      {"LM=0\nCURVES=2\nPOINTS=1\n3 4\n", "No support for multiple curves/outlines in one specimen"},
      {"ID=a\nIMAGE=b\n", "No LM tags found in TPS file"},
  };
  for (const auto& c : cases) {
    // A new scope for each case keeps its error list apart from the earlier ones, so exactly one
    // message is expected.
    test::TdialogScope scope;
    const QString path = folder.file(QStringLiteral("r.tps"), c.text);
    mainForm->openfile(path);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{QString::fromLatin1(c.message)});
    expectimportwindow(path);
  }
}

TEST_F(TpsFile, WritingAndReadingBack) {
  Tgrid* g = sheet1();
  const QList<QStringList> rows{{"1.5", "2", "3", "4", "9"}, {"-1", "0.25", "", "8", "9"}};
  fill(4, 3, rows);
  g->setcell(namecol, 3, QStringLiteral("spec1"));
  g->setcell(namecol, 4, QStringLiteral("two words"));
  // Columns 4 to 8 and rows 3 to 4: five values for each specimen, of which the fifth, 9, has no
  // partner and is not written.
  g->setselection({4, 3, 8, 4});
  mainForm->dirtyflag = true;
  test::TdialogScope scope;
  const QString path = folder.path(QStringLiteral("w.tps"));
  TmyarrayP selection;
  ASSERT_TRUE(getarrayasis(*mainForm, selection, false));
  ASSERT_FALSE(writetps(path, *selection));
  // Writing a selection to a TPS file does not count as saving the document.
  EXPECT_TRUE(mainForm->dirtyflag);
  // Five columns make two landmarks; a missing value is written as its number.
  EXPECT_EQ(test::readbytes(path),
            "LM=2\r\n1.5 2\r\n3 4\r\nID=spec1\r\nLM=2\r\n-1 0.25\r\n2147483647 8\r\nID=two words\r\n");
  // The flag was set only for the check above; the file is read back with no unsaved changes
  // pending.
  mainForm->dirtyflag = false;
  open(path);
  EXPECT_EQ(row(3, 3, 7), (QStringList{"spec1", "1.5", "2", "3", "4"}));
  EXPECT_EQ(sheet1()->cells(namecol, 4), "two words");  // an ID is the rest of its line
}

TEST_F(TpsFile, MalformedFilesEndInAMessage) {
  expectabandoned(QStringLiteral("bad.tps"), {
      {"LM=x\n1 2\n", "\"bad.tps\", line 1: Number of landmarks is not a valid integer value: 'x'"},
      {"LM=-1\n", "\"bad.tps\", line 1: Number of landmarks out of range: -1"},
      {"LM=\n", "\"bad.tps\", line 1: Number of landmarks missing"},
      {"LM=3\n1 2\n3 4\n", "\"bad.tps\", line 3: Unexpected end of TPS file"},
      {"LM=1\n1 2\nSCALE=big\n", "\"bad.tps\", line 3: 'big' is not a valid floating point value"},
      {"LM=2\n1 2\n3 a\nSCALE=2\n", "\"bad.tps\", line 3: 'a' is not a valid floating point value"},  // the coordinate's line
  });
}

}  // namespace
}  // namespace vemra
