/*
 * Checks PHYLIP files opened through the main form: a header with the counts of taxa and
 * characters, then a line per taxon. Good files fill sheet 1, short ones go to the text import,
 * and unreadable counts end in a message.
 */
#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using PhylipFile = test::ForeignFile;

TEST_F(PhylipFile, NamesInTheFirstTenCharactersAndOneStatePerCharacter) {
  // The extension decides in any case (.Phy).
  open(fixture(QStringLiteral("data.Phy")));
  EXPECT_EQ(sheet1()->rowcount(), 5);
  EXPECT_EQ(sheet1()->colcount(), 8);
  EXPECT_EQ(row(namerow, 4, 7), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(row(3, 1, 7), (QStringList{"Black", "Dot", "short", "A", "C", "G", "T"}));
  // This name fills all ten characters, so its states follow with no blank between; the split goes
  // by position.
  EXPECT_EQ(row(4, 3, 7), (QStringList{"exactly10c", "A", "C", "-", "T"}));
}

TEST_F(PhylipFile, MissingLinesOrStatesGoToTheTextImport) {
  // The first text promises 3 taxa and has one; the second promises 5 states and has two.
  for (const QByteArray& text : {QByteArray("3 2\nname      AC\n"), QByteArray("1 5\nname      AC\n")}) {
    const QString path = folder.file(QStringLiteral("r.phy"), text);
    test::TdialogScope scope;
    mainForm->openfile(path);
    expectimportwindow(path);
  }
}

TEST_F(PhylipFile, MalformedCountsEndInAMessage) {
  expectabandoned(QStringLiteral("a.phy"), "two 4\n", "\"a.phy\", line 1: Number of taxa is not a valid integer value: 'two'");
  expectabandoned(QStringLiteral("b.phy"), "2\n", "\"b.phy\", line 1: Number of characters missing");
  expectabandoned(QStringLiteral("c.phy"), "-1 4\n", "\"c.phy\", line 1: Number of taxa out of range: -1");
  expectabandoned(QStringLiteral("d.phy"), "", "\"d.phy\", line 1: Number of taxa missing");
}

}  // namespace
}  // namespace vemra
