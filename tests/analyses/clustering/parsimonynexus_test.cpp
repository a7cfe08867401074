/*
 * Checks the NEXUS text built from a character matrix, with and without trees, and the Newick text
 * of a single tree. The matrix and names are shared by the export tests. One test passes no forest
 * and compares the whole text; another loads the matrix, computes, runs preparetree on each tree
 * found and only then exports, comparing the tail.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <analyses/clustering/parsimony.h>
#include <analyses/clustering/parsimonynexus.h>

#include "../../numerics/numericstesting.h"

namespace vemra {
namespace {

// 4 taxa x 7 characters: 1, 2 and 7 split {1, 2} from {3, 4}; 3 and 6 are
// singletons; 4 and 5 constant; taxon 4 misses character 5.
TarrayDD parsimonynexusdata() {
  return test::mat1(4, 7, {0, 0, 0, 0, 0, 0, 0,  //
                           0, 0, 1, 0, 0, 0, 0,  //
                           1, 1, 0, 0, 0, 2, 9,  //
                           1, 1, 0, 0, missingvalue, 0, 9});
}

// Two names need quoting, one for its space and one for its apostrophe, which is doubled inside
// the quotes; the plain names stay bare.
const QStringList parsimonynexusnames{"t1", "t 2", "t3", "it's"};

TEST(ParsimonyNexus, DataBlockBeforeASearch) {
  EXPECT_EQ(parsimonynexustext(parsimonynexusdata(), 4, 7, parsimonynexusnames, nullptr),
            "#NEXUS\r\n"
            "begin data;\r\n"
            "  dimensions ntax=4 nchar=7;\r\n"
            "  format missing=?;\r\n"
            "  matrix\r\n"
            "t1\t00000 00\r\n"
            "'t 2'\t00100 00\r\n"
            "t3\t11000 29\r\n"
            "'it''s'\t1100? 09\r\n"
            ";\r\n"
            "end;\r\n");
}

TEST(ParsimonyNexus, TreesBlockAfterASearch) {
  Tparsimony e;
  ASSERT_TRUE(e.loadmatrix(parsimonynexusdata(), 4, 7));
  Tparsimonysettings s;
  s.method = Tparsimonymethod::branchbound;
  ASSERT_TRUE(e.compute(s));
  for (treeP tree : *e.forest) e.preparetree(*tree);
  const QString text = parsimonynexustext(parsimonynexusdata(), 4, 7, parsimonynexusnames, e.forest);
  // With trees the data block closes with "endblock;" instead of "end;". The lengths are character
  // changes: 1, 2 and 7 fall on the inner branch (3), character 3 on taxon 2 and character 6 on
  // taxon 3 (1 each).
  EXPECT_TRUE(text.endsWith("'it''s'\t1100? 09\r\n"
                            ";\r\n"
                            "endblock;\r\n"
                            "begin trees;\r\n"
                            "  translate\r\n"
                            "    1 t1,\r\n"
                            "    2 't 2',\r\n"
                            "    3 t3,\r\n"
                            "    4 'it''s'\r\n"
                            "    ;\r\n"
                            "utree VEMRA_1=\r\n"
                            "(1:0,(2:1,(3:1,4:0):3):0):0;\r\n"
                            "\r\n"
                            "end;\r\n"))
      << text.toStdString();
}

TEST(ParsimonyNexus, StatesAboveNineAsLetters) {
  TarrayDD data = parsimonynexusdata();
  // Indices start at 1, so this turns the 9 of taxon 3 in character 7 into 10, written as A; 31
  // becomes V, the last symbol listed.
  data[3][7] = 10;
  data[4][7] = 31;
  const QString text = parsimonynexustext(data, 4, 7, parsimonynexusnames, nullptr);
  EXPECT_TRUE(text.contains("  format missing=? symbols=\"0123456789ABCDEFGHIJKLMNOPQRSTUV\";\r\n"));
  EXPECT_TRUE(text.contains("t3\t11000 2A\r\n"));
  EXPECT_TRUE(text.contains("\t1100? 0V\r\n"));
}

// Lengths always with ".", 3 significant digits, a 2-digit exponent.
TEST(ParsimonyNexus, NewickLengthsIgnoreTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Tsubtree root(newnode(0, 0));
  root->left = newnode(1, 0);
  root->right = newnode(2, 0);
  root->left->branchlength = 1.5;
  root->right->branchlength = 1234567;
  root->branchlength = 0.123456;
  EXPECT_EQ(parsimonynewick(root.get()), "(1:1.5,2:1.23E06):0.123");
  // The default locale is process-wide, so leaving it German would reach later tests. A failed
  // EXPECT_EQ does not return, so this line still runs.
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace vemra
