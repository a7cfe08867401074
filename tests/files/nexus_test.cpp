/*
 * Checks the NEXUS reader and writer by opening files through the main window and looking at what
 * ends up in the sheet and in the forest. Character n of taxon m lands in column n + 3 of row m +
 * 2, and trees refer to a taxon by that m. A file is expected to go one of three ways: taken
 * silently (open), taken with errors (openwith) or refused with the document unchanged
 * (expectabandoned). Trees are compared as text written back by treetext, so those checks depend
 * on writenexusnode as well as on the reader.
 */
#include <gtest/gtest.h>

#include <files/nexus.h>
#include <files/treetext.h>
#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

class NexusFile : public test::ForeignFile {
 protected:
  // Renders tree k with taxa as row-based numbers and with every branch length spelled out, so one
  // string compares both shape and lengths. The index k is not checked here; tests assert the size
  // of the forest first.
  QString treetext(int k) const {
    QString text;
    writenexusnode(sheet1(), text, mainForm->mainForest->at(k)->root, false);
    return text;
  }
  // Opens a file that the reader takes with exactly these errors.
  void openwith(const QString& path, const QStringList& errors) {
    // The scope has to exist before openfile runs, so that the dialogs of the opening are recorded
    // in it.
    test::TdialogScope scope;
    mainForm->openfile(path);
    EXPECT_EQ(scope.dialogs.errors(), errors);
    // The path changes only when the file is taken, which tells an error the reader survives from
    // one that abandons the opening.
    EXPECT_EQ(mainForm->PathName, path);
  }
};

TEST_F(NexusFile, ReadsTaxaCharactersStatesAndTrees) {
  // The polymorphic state gives one error, yet the rest of the file is read and the state stays in
  // its cell as "(AG)".
  openwith(fixture(QStringLiteral("seq.nex")), {"Polymorphisms not supported"});
  EXPECT_EQ(column(namecol, 3, 5), (QStringList{"Homo sapiens", "Pan", "Gorilla"}));
  EXPECT_EQ(row(namerow, 4, 8), (QStringList{"c1", "c2", "c3", "c4", "c5"}));
  EXPECT_EQ(row(3, 4, 8), (QStringList{"A", "C", "G", "T", "?"}));  // N is the missing symbol
  EXPECT_EQ(row(4, 4, 8), (QStringList{"A", "?", "(AG)", "T", "T"}));
  EXPECT_EQ(row(5, 4, 8), (QStringList{"A", "C", "G", "T", "A"}));
  EXPECT_EQ(sheet1()->cells(namecol, 6), "4");  // a fourth line after NTAX taxa is not read
  ASSERT_EQ(mainForm->mainForest->size(), 1);
  EXPECT_EQ(treetext(0), "((1:0.5,2:0.25):1,3:1):1");
}

TEST_F(NexusFile, InterleavedBlocksContinueTheRows) {
  QByteArray text = test::readbytes(fixture(QStringLiteral("interleave.nex")));
  open(folder.file(QStringLiteral("i.nex"), text));
  EXPECT_EQ(row(3, 4, 13), (QStringList{"A", "C", "G", "T", "A", "G", "G", "G", "G", "G"}));
  EXPECT_EQ(row(4, 9, 13), QStringList(5, QStringLiteral("T")));
  EXPECT_EQ(sheet1()->cells(9, namerow), "F");  // existing columns keep their names

  // Columns the matrix adds are named by their character number.
  text.replace("nchar=10", "nchar=40");
  // Both sequences of the second block have to grow along with nchar, so that the two blocks
  // together still fill the matrix.
  text.replace("GGGGG", "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG");
  text.replace("TTTTT", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT");
  open(folder.file(QStringLiteral("wide.nex"), text));
  // Forty characters fill columns 4 to 43, hence 44 columns. Column 29 is character 26 and still
  // has its default letter Z; column 30 is the first one added and is named 27.
  EXPECT_EQ(sheet1()->colcount(), 44);
  EXPECT_EQ(row(namerow, 29, 31), (QStringList{"Z", "27", "28"}));
  EXPECT_EQ(sheet1()->cells(43, 4), "T");
}

TEST_F(NexusFile, TreesWithoutDataAndTheLastTreesBlockWins) {
  open(QStringLiteral("t.nex"),
       "#nexus\nbegin trees;\n tree a = (1,(2,3));\nend;\nbegin trees;\n utree b = ((4,5),6);\n tree c = (1,2);\nend;\n");
  // Tree a of the first block is gone; b and c of the second remain.
  ASSERT_EQ(mainForm->mainForest->size(), 2);
  // Branches without a length in the file are read as length 1, the root's included.
  EXPECT_EQ(treetext(0), "((4:1,5:1):1,6:1):1");
  EXPECT_EQ(treetext(1), "(1:1,2:1):1");
  EXPECT_EQ(sheet1()->cells(namecol, 3), "1");
}

// TAXLABELS stores a quoted label's blanks as "_"; a tree naming the taxon by
// the same quoted label (or by its underscore form) finds that row.
TEST_F(NexusFile, TreesNameTaxaByQuotedLabelsWithBlanks) {
  open(QStringLiteral("blank.nex"),
       "#NEXUS\nbegin taxa;\n dimensions ntax=3;\n taxlabels a 'b blank' 'c''s';\nend;\n"
       "begin trees;\n tree one = (a,('b blank','c''s'));\n tree two = (b_blank,(a,'c''s'));\nend;\n");
  EXPECT_EQ(column(namecol, 3, 5), (QStringList{"a", "b_blank", "c's"}));
  ASSERT_EQ(mainForm->mainForest->size(), 2);
  // Row 4 holds b_blank, so 'b blank' becomes taxon 2, and c's in row 5 becomes taxon 3.
  EXPECT_EQ(treetext(0), "(1:1,(2:1,3:1):1):1");
  EXPECT_EQ(treetext(1), "(2:1,(1:1,3:1):1):1");
}

// With a TRANSLATE table a tree names a taxon by its key or by its label
// (quoted, blanks kept); where a label is also a number, the key counts.
TEST_F(NexusFile, TranslatedTreesNameTaxaByKeyOrLabel) {
  // The first two cases describe the same tree, once by keys and once by labels, and so must read
  // alike. In the last, key 1 is labelled 2 and key 2 is labelled 1: the names 2 and '1' give taxa
  // 2 and 1, so even a quoted number is taken as a key first.
  const struct {
    const char* translate;
    const char* tree;
    const char* read;
  } cases[] = {
      {"1 'alpha one', 2 'beta two', 3 gamma, 4 'delta four'", "((2,4),(1,3))", "((2:1,4:1):1,(1:1,3:1):1):1"},
      {"1 'alpha one', 2 'beta two', 3 gamma, 4 'delta four'", "(('beta two','delta four'),('alpha one',gamma))",
       "((2:1,4:1):1,(1:1,3:1):1):1"},
      {"1 'alpha one', 2 'beta two', 3 gamma, 4 'delta four'", "(('beta two':0.5,4),(1,gamma:2))",
       "((2:0.5,4:1):1,(1:1,3:2):1):1"},
      {"1 '2', 2 '1'", "(2,'1')", "(2:1,1:1):1"},
  };
  for (const auto& c : cases) {
    open(QStringLiteral("tr.nex"), QByteArray("#NEXUS\nbegin trees;\n translate ") + c.translate + ";\n tree t = " +
                                        c.tree + ";\nend;\n");
    ASSERT_EQ(mainForm->mainForest->size(), 1) << c.tree;
    EXPECT_EQ(treetext(0), c.read) << c.tree;
  }
  // This looks at the file of the last case, still open after the loop: labels become the row
  // names, in key order.
  EXPECT_EQ(column(namecol, 3, 4), (QStringList{"2", "1"}));
}

// The default-tree star and the rooting comment, as MrBayes, PAUP* and R's
// ape write trees; a TREE command that ends before its "=" names no tree.
TEST_F(NexusFile, TreesWithAStarAndARootingComment) {
  open(QStringLiteral("star.nex"),
       "#NEXUS\nbegin trees;\n tree * UNTITLED = [&R] ((1:0.5,2:0.25):1,3:1);\n"
       " TREE tree2 = [&U] (1,(2,3));\n tree 'odd = name' [a comment] = (1,2);\n tree;\n tree x\n;\nend;\n");
  // Five TREE commands give three trees, since "tree;" and "tree x ;" have no "=". The "=" inside
  // the quoted name must not be taken for the one that starts the tree.
  ASSERT_EQ(mainForm->mainForest->size(), 3);
  EXPECT_EQ(treetext(0), "((1:0.5,2:0.25):1,3:1):1");
  EXPECT_EQ(treetext(1), "(1:1,(2:1,3:1):1):1");
  EXPECT_EQ(treetext(2), "(1:1,2:1):1");
}

// A declared symbols list gives each symbol its place as state number, in
// quotes or with blanks between the symbols; molecular data keep their codes.
TEST_F(NexusFile, DeclaredSymbolsAreStateNumbers) {
  open(QStringLiteral("s.nex"),
       "#NEXUS\nbegin data; dimensions ntax=2 nchar=4;\n"
       "format missing=? symbols=\"0123456789ABCDEFGHIJKLMNOPQRSTUV\";\nmatrix\nx 09AV\ny ?C10\n;\nend;\n");
  // Places count from 0: after the ten digits A is 10, C is 12 and V is 31. The missing symbol is
  // not looked up in the list and stays "?".
  EXPECT_EQ(row(3, 4, 7), (QStringList{"0", "9", "10", "31"}));
  EXPECT_EQ(row(4, 4, 7), (QStringList{"?", "12", "1", "0"}));
  open(QStringLiteral("b.nex"),
       "#NEXUS\nbegin data; dimensions ntax=1 nchar=3; format symbols=\"a b c\" missing=?;\n"
       "matrix\nx cab\n;\nend;\n");
  // The blanks in the list take no place: a is 0, b is 1 and c is 2, so "cab" gives 2, 0, 1.
  EXPECT_EQ(row(3, 4, 6), (QStringList{"2", "0", "1"}));
  open(QStringLiteral("d.nex"),
       "#NEXUS\nbegin data; dimensions ntax=1 nchar=3; format datatype=dna symbols=\"ACGT\";\n"
       "matrix\nx GTA\n;\nend;\n");
  // Counted by place in "ACGT" these would be 2, 3 and 0; datatype=dna keeps the letters.
  EXPECT_EQ(row(3, 4, 6), (QStringList{"G", "T", "A"}));
}

TEST_F(NexusFile, APolytomyStopsTheReadingButKeepsWhatWasRead) {
  openwith(folder.file(QStringLiteral("p.nex"),
                       "#NEXUS\nbegin trees;\ntree a = (1,2);\ntree b = (1,2,3);\ntree c = (2,3);\nend;\n"),
           {"Polytomies not supported"});
  // Tree a stays, b is dropped, and c is not reached although it has no polytomy itself.
  EXPECT_EQ(mainForm->mainForest->size(), 1);
}

TEST_F(NexusFile, WithoutAGapSymbolAHyphenStaysAndContinuousStatesAreWords) {
  open(QStringLiteral("g.nex"), "#NEXUS\nbegin data; dimensions ntax=1 nchar=3;\nmatrix\nx A-?\n;\nend;\n");
  EXPECT_EQ(row(3, 4, 6), (QStringList{"A", "-", "?"}));
  open(QStringLiteral("c.nex"),
       "#NEXUS\nbegin data; dimensions ntax=2 nchar=3; format datatype=continuous;\nmatrix\n"
       "x 1.5 -2 3e4\ny 0 ? 7\n;\nend;\n");
  // Continuous states are split at blanks, so a sign or an exponent stays within its state.
  EXPECT_EQ(row(3, 4, 6), (QStringList{"1.5", "-2", "3e4"}));
  EXPECT_EQ(row(4, 3, 6), (QStringList{"y", "0", "?", "7"}));
  // A bare INTERLEAVE does not swallow the subcommand after it.
  open(QStringLiteral("b.nex"),
       "#NEXUS\nbegin data; dimensions ntax=1 nchar=3; format interleave gap=-;\nmatrix\nx A-C\n;\nend;\n");
  // The hyphen turns into "?" only if gap=- was understood; had INTERLEAVE taken it as its value,
  // the cell would hold "-".
  EXPECT_EQ(row(3, 4, 6), (QStringList{"A", "?", "C"}));
}

TEST_F(NexusFile, WritingAndReadingBackKeepsNamesSingleStatesAndTrees) {
  Tgrid* g = sheet1();
  const QStringList names{"Homo sapiens", "it's", "a(b)", "plain"};
  for (int i = 0; i < names.size(); ++i) g->setcell(namecol, i + 3, names[i]);
  // The empty cell, the "?" and the "-" are the states that may change on the way through the
  // file.
  const QList<QStringList> states{{"A", "C", "", "G", "T"}, {"T", "?", "A", "A", "1"},
                                  {"G", "G", "G", "G", "G"}, {"C", "C", "C", "C", "-"}};
  fill(4, 3, states);
  int pos = 0;
  mainForm->mainForest->append(
      new treeT{0, readtreenodevemra(g, QStringLiteral("( ( 1 : 0.5  2 : 1 ) : 1  ( 3 : 2  4 : 1 ) : 1 ) : 1 "), pos, nullptr, 0)});
  // Set by hand, so that the check after the export can show that writenexus leaves it alone.
  mainForm->dirtyflag = true;
  test::TdialogScope scope;
  const QString path = folder.path(QStringLiteral("w.nex"));
  ASSERT_FALSE(writenexus(path, g, *mainForm->mainForest));
  EXPECT_TRUE(mainForm->dirtyflag);  // an export keeps the document unsaved
  const QByteArray bytes = test::readbytes(path);
  // The blank after the second state is in every row and stands for no cell, as "GG GGG" shows;
  // the empty cell is written as "?". Names with blanks, quotes or brackets are quoted, with an
  // inner quote doubled, while "plain" is not.
  EXPECT_TRUE(bytes.startsWith("#NEXUS\r\nbegin data;\r\n  dimensions ntax=4 nchar=5;\r\n  format missing=?;\r\n  matrix\r\n"
                               "'Homo sapiens'\t AC ?GT\r\n'it''s'\t T? AA1\r\n'a(b)'\t GG GGG\r\nplain\t CC CC-\r\n;\r\n"
                               "endblock;\r\nbegin trees;\r\n  translate\r\n    1 'Homo sapiens'\r\n"))
      << bytes.toStdString();
  EXPECT_TRUE(bytes.endsWith("    ;\r\nutree VEMRA_1=\r\n((1:0.5,2:1):1,(3:2,4:1):1):1;\r\n\r\nend;\r\n"));

  mainForm->dirtyflag = false;
  open(path);
  // Quoted matrix names keep their blanks, unlike TAXLABELS, which stores them as "_".
  EXPECT_EQ(column(namecol, 3, 6), names);
  // The empty cell comes back as "?", so the round trip is not exact for empty cells.
  EXPECT_EQ(row(3, 4, 8), (QStringList{"A", "C", "?", "G", "T"}));
  EXPECT_EQ(row(5, 4, 8), QStringList(5, QStringLiteral("G")));
  // The written FORMAT declares no gap symbol, which is why "-" survives the reading.
  EXPECT_EQ(row(6, 4, 8), (QStringList{"C", "C", "C", "C", "-"}));
  ASSERT_EQ(mainForm->mainForest->size(), 1);
  EXPECT_EQ(treetext(0), "((1:0.5,2:1):1,(3:2,4:1):1):1");
}

TEST_F(NexusFile, DimensionsOfTheUsedArea) {
  // One cell far out sets the size: row 12 is the tenth data row and column 9 the sixth data
  // column, so the rows and columns before it count even where nothing was entered.
  sheet1()->setcell(9, 12, QStringLiteral("x"));
  test::TdialogScope scope;
  ASSERT_FALSE(writenexus(folder.path(QStringLiteral("d.nex")), sheet1(), *mainForm->mainForest));
  EXPECT_TRUE(test::readbytes(folder.path(QStringLiteral("d.nex"))).contains("dimensions ntax=10 nchar=6;"));
}

TEST_F(NexusFile, MalformedFilesEndInAMessage) {
  expectabandoned(QStringLiteral("bad.nex"), {
      {"#NEXUS\nbegin data; dimensions ntax=x;\nend;", "\"bad.nex\", line 2: NTAX is not a valid integer value: 'x'"},
      {"#NEXUS\nbegin data; dimensions ntax=-2;\nend;", "\"bad.nex\", line 2: NTAX out of range: -2"},
      {"#NEXUS\nbegin data; dimensions nchar=999999999;\nend;", "\"bad.nex\", line 2: NCHAR out of range: 999999999"},
      {"#NEXUS\nbegin data; format interleave;\nmatrix\na AC\n;\nend;",
       "\"bad.nex\", line 3: Interleaved matrix without NTAX"},
      {"#NEXUS\nbegin trees; translate 10000 a;\nend;", "\"bad.nex\", line 2: Translate key out of range: 10000"},
      {"#NEXUS\nbegin trees; translate 1 a, x b;\nend;",
       "\"bad.nex\", line 2: Translate key is not a valid integer value: 'x'"},
      {"#NEXUS\nbegin trees; translate 1 a;\ntree t = (1,y);\nend;", "\"bad.nex\", line 3: 'y' is not a valid integer value"},
      {"#NEXUS\nbegin trees; tree t = (A,B:x);\nend;", "\"bad.nex\", line 2: 'A' is not a valid integer value"},
      {"#NEXUS\nbegin trees; tree t = (1,2:x);\nend;", "\"bad.nex\", line 2: 'X' is not a valid floating point value"},
      // Lines counted over CR LF, LF and CR breaks; a value the text ends
      // before is missing, on the last line.
      {"#NEXUS\r\nbegin data;\r\n\rdimensions\nntax=", "\"bad.nex\", line 5: NTAX missing"},
      {"#NEXUS\r\nbegin data;\r\n\rdimensions\nntax=\r\n", "\"bad.nex\", line 5: NTAX missing"},
  });
}

}  // namespace
}  // namespace vemra
