#include <gtest/gtest.h>

#include <files/section.h>
#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

class SectionFile : public test::ForeignFile {
 protected:
  // Reads a section file into a reset sheet 1 and the dictionary below, by
  // the reader its first word calls for; no message is shown.
  void read(const QString& path) {
    mainForm->initializeGrid(1);
    test::TdialogScope scope;
    EXPECT_EQ((issectiondatum(path) ? readsectiondatum : readsectionsamples)(path, sheet1(), dictionary), 0);
    EXPECT_TRUE(scope.dialogs.shown().empty()) << test::readbytes(path).toStdString();
  }

  int entries = 0;
  std::array<QString, maxdictionary + 1> codes, names;
  Tdictionary dictionary{entries, codes, names};
};

TEST_F(SectionFile, DatumSectionsWithADictionaryBesideTheFile) {
  // The dictionary is found beside the file read, not beside a file chosen
  // in the Open dialog.
  const QString path = folder.file(QStringLiteral("d.txt"), test::readbytes(fixture(QStringLiteral("datum.txt"))));
  folder.file(QStringLiteral("d.dct"), test::readbytes(fixture(QStringLiteral("datum.dct"))));
  test::TdialogScope scope;
  mainForm->openfile(path);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")), QStringList{"Reversed FAD-LAD: taxon A in section Alpha"});
  EXPECT_EQ(scope.dialogs.messages(), QStringList{"Dictionary file found and included"});
  EXPECT_EQ(mainForm->PathName, path);

  EXPECT_EQ(row(namerow, 4, 7), (QStringList{"Section", "A", "B", "C"}));
  EXPECT_EQ(sheet1()->cells(4, typerow), "Group");
  EXPECT_FALSE(sheet1()->headerpicture(4).isNull());
  EXPECT_EQ(column(namecol, 3, 7), (QStringList{"S-3", "S-2", "S-1", "Alpha-12", "Alpha-11"}));
  EXPECT_EQ(column(4, 3, 7), (QStringList{"S", "S", "S", "Alpha", "Alpha"}));
  EXPECT_EQ(column(5, 3, 7), (QStringList{"0", "1", "1", "0", "0"}));  // A: reversed in Alpha
  EXPECT_EQ(column(6, 3, 7), (QStringList{"1", "1", "0", "0", "0"}));
  EXPECT_EQ(column(7, 3, 7), (QStringList{"0", "0", "0", "1", "1"}));  // C only in the second section

  ASSERT_EQ(mainForm->dictionarynum, 2);
  EXPECT_EQ(mainForm->dictionarycode[0], "a1");
  EXPECT_EQ(mainForm->dictionaryname[0], " First taxon");
  EXPECT_EQ(mainForm->dictionarycode[1], "B2");
  EXPECT_EQ(mainForm->dictionaryname[1], "Second");
}

TEST_F(SectionFile, SamplesWithoutADictionary) {
  entries = 5;
  read(fixture(QStringLiteral("samples.txt")));
  EXPECT_EQ(entries, 0);
  EXPECT_EQ(row(namerow, 5, 7), (QStringList{"A", "C", "B"}));
  EXPECT_EQ(row(4, 3, 7), (QStringList{"S-2", "S", "1", "1", "0"}));
  EXPECT_EQ(row(3, 5, 7), (QStringList{"0", "0", "1"}));
}

TEST_F(SectionFile, ADictionaryReadsAtMost3000Entries) {
  QByteArray lines;
  for (int k = 0; k < 3500; ++k) lines += "c" + QByteArray::number(k) + " name\n";
  folder.file(QStringLiteral("big.dct"), lines);
  const QString path = folder.file(QStringLiteral("big.txt"), "DATUM SECTION S x 1 y 1 A 1 1");
  mainForm->initializeGrid(1);
  test::TdialogScope scope;
  EXPECT_EQ(readsectiondatum(path, sheet1(), dictionary), 0);
  EXPECT_EQ(scope.dialogs.messages(), QStringList{"Dictionary file found and included"});
  EXPECT_EQ(entries, 3000);
  EXPECT_EQ(codes[2999], "c2999");
  EXPECT_EQ(sheet1()->cells(5, 3), "1");  // a last token without line break keeps its last character
}

TEST_F(SectionFile, ATaxonIsPresentWhereAnyOfItsLinesPutsIt) {
  // Each file: section S with the taxon A; A's cells from the top row down.
  struct Tcase {
    QByteArray text;
    QStringList cells;
  };
  const Tcase cases[] = {
      // Lines repeated and overlapping: their levels together, each once.
      {"DATUM SECTION S a 1 b 5\nA 1 1\nA 4 5\nA 1 1\nA 4 4\nB 2 2", {"1", "1", "0", "0", "1"}},
      {"DATUM SECTION S a 1 b 5\nA 2 3\nA 1 2\nA 3 4", {"0", "1", "1", "1", "1"}},
      // Levels beyond the section's are cut to it.
      {"DATUM SECTION S a 1 b 3\nA 0 9", {"1", "1", "1"}},
      {"DATUM SECTION S a 1 b 3\nA 3 9\nA 7 9", {"1", "0", "0"}},
      // The top of the integer range ends the levels.
      {"DATUM SECTION S a 2147483646 b 2147483647\nA 2147483647 2147483647", {"1", "0"}},
      {"SAMPLES SECTION S a 1 b 3\n< 2 A A\n< 3 B\n< 2 A", {"0", "1", "0"}},
  };
  for (const Tcase& c : cases) {
    read(folder.file(QStringLiteral("s.txt"), c.text));
    EXPECT_EQ(sheet1()->cells(5, namerow), "A");
    EXPECT_EQ(column(5, firstdatarow, firstdatarow + static_cast<int>(c.cells.size()) - 1), c.cells)
        << c.text.toStdString();
  }
}

TEST_F(SectionFile, TheFilesSizeBoundsTheSheetItMakes) {
  // Any file may make a million cells (rows x columns, the new sheet's 30
  // columns at least), a longer one a thousand per character. A refused
  // file leaves the sheet as it was.
  QByteArray sixtytaxa = "DATUM SECTION S a 1 b 1000000\n";
  for (int t = 0; t < 60; ++t) sixtytaxa += "T" + QByteArray::number(t) + " 1 1\n";
  const char* const refusal = "Too many cells for one sheet: a file may fill at most 1000000 cells (rows x columns)";
  expectabandoned(QStringLiteral("huge.txt"), {
      {"DATUM SECTION S a 1 b 40000\nA 1 1", refusal},
      {sixtytaxa, refusal},
  });
  EXPECT_EQ(sheet1()->rowcount(), newsheetrows);
  EXPECT_EQ(sheet1()->colcount(), newsheetcols);

  // 2,400 characters: 15,000 levels of 100 taxa.
  QByteArray longer = "DATUM SECTION S a 1 b 15000\n";
  for (int t = 0; t < 100; ++t) longer += "Taxon_number_" + QByteArray::number(t + 100) + " 1 15000\n";
  ASSERT_GT(longer.size(), 2400);
  open(QStringLiteral("long.txt"), longer);
  EXPECT_EQ(sheet1()->rowcount(), 15003);
  EXPECT_EQ(sheet1()->colcount(), 105);
  EXPECT_EQ(sheet1()->cells(104, 15002), "1");
}

TEST_F(SectionFile, MalformedFilesEndInAMessage) {
  expectabandoned(QStringLiteral("bad.txt"), {
      {"DATUM SECTION S a 1 b x\n", "\"bad.txt\", line 1: Level is not a valid integer value: 'x'"},
      {"DATUM SECTION S a 1 b 3\nA 1\n", "\"bad.txt\", line 2: Level missing"},
      {"DATUM SECTION S a 5 b 3\n", "\"bad.txt\", line 1: Section S: its base (5) lies above its top (3)"},
      {"DATUM SECTION S a 0 b 2000000000\n", "\"bad.txt\", line 1: Section S: too many levels"},
      {"SAMPLES SECTION S a 1 b 3\n< 7 A\n", "\"bad.txt\", line 2: Sample level 7 lies outside section S"},
  });
}

}  // namespace
}  // namespace vemra
