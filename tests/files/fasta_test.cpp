#include <gtest/gtest.h>

#include <files/fasta.h>
#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using FastaFile = test::ForeignFile;

TEST_F(FastaFile, RecordsOfDifferentLengthsInUpperCase) {
  open(fixture(QStringLiteral("two.fas")));
  EXPECT_EQ(row(3, 1, 11), (QStringList{"Black", "Dot", "one seq", "A", "C", "G", "T", "?", "?", "A", "C"}));
  // The blank line between the records makes no row of its own.
  EXPECT_EQ(row(4, 3, 6), (QStringList{"two", "A", "C", ""}));
  EXPECT_EQ(sheet1()->cells(namecol, 5), "3");
  EXPECT_EQ(row(namerow, 4, 5), (QStringList{"4", "5"}));
}

TEST_F(FastaFile, WritingAndReadingBack) {
  Tgrid* g = sheet1();
  g->setcell(namecol, 3, QStringLiteral("first"));
  const QStringList states{"A", "-", "", "N", "t"};
  for (int j = 0; j < states.size(); ++j) g->setcell(j + 4, 3, states[j]);
  g->setcell(4, 4, QStringLiteral("G"));
  mainForm->dirtyflag = true;
  test::TdialogScope scope;
  const QString path = folder.path(QStringLiteral("w.fas"));
  ASSERT_FALSE(writefasta(path, g));
  EXPECT_TRUE(mainForm->dirtyflag);
  // An empty cell before the last state is written "?", so the sites after it
  // keep their columns.
  EXPECT_EQ(test::readbytes(path), ">first\r\nA-?Nt\r\n>2\r\nG\r\n");
  mainForm->dirtyflag = false;
  open(path);
  EXPECT_EQ(row(3, 3, 8), (QStringList{"first", "A", "?", "?", "?", "T"}));  // "-" and "N" come back as "?"
  EXPECT_EQ(row(4, 3, 4), (QStringList{"2", "G"}));
}

// Records without sites, named or not, hold no sequence to read: the file is
// refused with a message.
TEST_F(FastaFile, RecordsWithoutSitesEndInAMessage) {
  expectabandoned(QStringLiteral("e.fas"), {
      {">", "No sequences in FASTA file"},
      {">a\n>b\n>c\n", "No sequences in FASTA file"},
      {">a\r\n\r\n>b\r\n", "No sequences in FASTA file"},
      {">\n>\n>\n", "No sequences in FASTA file"},
      {">  \r\n\r\n>\t\r\n", "No sequences in FASTA file"},
  });
}

}  // namespace
}  // namespace vemra
