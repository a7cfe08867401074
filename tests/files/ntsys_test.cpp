/*
 * Checks that NTSYS matrix files load into sheet 1 with the right labels and values, and that a
 * written selection reads back. Data cells start at row 3 and column 4, with labels in namecol and
 * namerow. Input that does not fit ends in one of two ways, which the last two tests keep apart: a
 * switch to the text import without a dialog, or an error message.
 */
#include <gtest/gtest.h>

#include <app/selectionasis.h>
#include <files/ntsys.h>
#include <numerics/records.h>
#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using NtsysFile = test::ForeignFile;

TEST_F(NtsysFile, LabelLinesCommentsWrappedValuesAndAMissingCode) {
  open(fixture(QStringLiteral("labels.nts")));
  // Three data rows and two data columns give 6 and 6: data rows + 3, data columns + 4.
  EXPECT_EQ(sheet1()->rowcount(), 6);
  EXPECT_EQ(sheet1()->colcount(), 6);
  EXPECT_EQ(column(namecol, 3, 5), (QStringList{"r1", "r2", "r3"}));
  EXPECT_EQ(row(namerow, 4, 5), (QStringList{"x", "y"}));
  EXPECT_EQ(column(4, 3, 5), (QStringList{"1", "3", "5"}));
  EXPECT_EQ(column(5, 3, 5), (QStringList{"2", "?", "6"}));  // 99 is the missing-value code
}

TEST_F(NtsysFile, ALowerTriangleFillsTheSymmetricMatrix) {
  open(fixture(QStringLiteral("triangle.nts")));
  // Values below the diagonal are mirrored above it: the 4 at row 5, column 4 is also expected at
  // row 3, column 6.
  EXPECT_EQ(row(3, 4, 6), (QStringList{"1", "2", "4"}));
  EXPECT_EQ(row(4, 4, 6), (QStringList{"2", "3", "5"}));
  EXPECT_EQ(row(5, 4, 6), (QStringList{"4", "5", "6"}));
}

TEST_F(NtsysFile, WritingAndReadingBackWithAMissingValue) {
  Tgrid* g = sheet1();
  const QList<QStringList> rows{{"1.5", "", "3"}, {"-2", "1E-20", "0.1"}};
  fill(4, 3, rows);
  g->setcell(4, namerow, QStringLiteral("a"));
  // The order is left, top, right, bottom: columns 4 to 6 of rows 3 and 4.
  g->setselection({4, 3, 6, 4});
  mainForm->dirtyflag = true;
  test::TdialogScope scope;
  const QString path = folder.path(QStringLiteral("w.nts"));
  TmyarrayP selection;
  ASSERT_TRUE(getarrayasis(*mainForm, selection, false));
  // False means success here, and the write must leave dirtyflag set.
  ASSERT_FALSE(writentsys(path, *selection));
  EXPECT_TRUE(mainForm->dirtyflag);
  // The empty cell goes out as the code -9999, which the header declares, and reads back as "?".
  // Unnamed rows and columns get their defaults, 1 and 2, B and C.
  EXPECT_EQ(test::readbytes(path), "1 2B 3L 1 -9999\r\na B C \r\n1 1.5 -9999 3 \r\n2 -2 1E-20 0.1 \r\n");
  mainForm->dirtyflag = false;
  open(path);
  EXPECT_EQ(row(namerow, 4, 6), (QStringList{"a", "B", "C"}));
  EXPECT_EQ(row(3, 3, 6), (QStringList{"1", "1.5", "?", "3"}));
  EXPECT_EQ(row(4, 3, 6), (QStringList{"2", "-2", "1E-20", "0.1"}));
}

TEST_F(NtsysFile, QuotedLabelsHoldSeparatorsAndOtherQuotesStayAsTheyStand) {
  // A field is a quoted label only when its closing quote ends it; a line
  // that begins with a quote is a comment, so the label line begins with a blank.
  open(QStringLiteral("q.nts"), " 1 3L 2L 0\r\n 'row 1','it''s'\t'open\r\n 'x,y' 'a'b\r\n1 2\r\n3 4\r\n5 6\r\n");
  // The doubled quote in 'it''s' yields one; 'open never closes and 'a'b goes on after its closing
  // quote, so both keep their quotes.
  EXPECT_EQ(column(namecol, 3, 5), (QStringList{"row 1", "it's", "'open"}));
  EXPECT_EQ(row(namerow, 4, 5), (QStringList{"x,y", "'a'b"}));
  EXPECT_EQ(column(5, 3, 5), (QStringList{"2", "4", "6"}));
}

TEST_F(NtsysFile, RefusedHeadersGoToTheTextImport) {
  // In turn: a first number of 4, a header of three fields, too few entries for two labels and two
  // values, and three values where 2 x 2 needs four.
  for (const QByteArray& text : {QByteArray("4 2 2 0\n1 2\n3 4\n"), QByteArray("1 2 2\n"),
                                QByteArray("1 2L 1 0\nonlyone\n1\n2\n"), QByteArray("1 2 2 0\n1 2\n3\n")}) {
    test::TdialogScope scope;
    const QString path = folder.file(QStringLiteral("r.nts"), text);
    mainForm->openfile(path);
    EXPECT_TRUE(scope.dialogs.shown().empty());
    expectimportwindow(path);
    EXPECT_EQ(sheet1()->rowcount(), 102);  // the sheet is reset, whatever was read
  }
}

TEST_F(NtsysFile, MalformedFilesEndInAMessage) {
  // The suffix B passes on the row count elsewhere but not on the column count; a first number of
  // 2 with 3 rows and 2 columns is refused as a size.
  expectabandoned(QStringLiteral("bad.nts"), {
      {"1 x 2 0\n", "\"bad.nts\", line 1: Number of rows is not a valid integer value: 'x'"},
      {"1 2 2B 0\n", "\"bad.nts\", line 1: Number of columns is not a valid integer value: '2B'"},
      {"1 2 2 z\n", "\"bad.nts\", line 1: 'z' is not a valid integer value"},
      {"\" a comment\n\n1 2 2 1 z\n", "\"bad.nts\", line 3: 'z' is not a valid integer value"},  // the header's line
      {"1 -2 2 0\n", "\"bad.nts\", line 1: Number of rows out of range: -2"},
      {"1 100000 100000 0\n1\n", "\"bad.nts\", line 1: Invalid matrix size in NTSYS file: 1 100000 100000 0"},
      {"2 3 2 0\n1\n2 3\n4 5 6\n", "\"bad.nts\", line 1: Invalid matrix size in NTSYS file: 2 3 2 0"},
  });
}

}  // namespace
}  // namespace vemra
