/*
 * Checks the tokenizers, readers and writers for trees in NEXUS and native notation. Text is
 * parsed into nodes, which describe() turns into a plain form for comparison, and the writers'
 * output is often parsed again to show that nothing is lost. The fixture puts taxon names into
 * sheet 1, since leaf labels are looked up there, and holds each parsed tree until TearDown. Some
 * errors are reported in a dialog and others thrown as Tfileerror, and the tests tell these apart.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include <platform/fileerror.h>
#include <files/treetext.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

// A tree as text, independent of the program's writers: (left,right) and
// taxon, each followed by /length.
QString describe(const nodeT* node) {
  if (!node) return QStringLiteral("nil");
  // The left child alone decides between fork and leaf, so a fork must have both children; a
  // missing right one would show as "nil".
  QString text = node->left ? QStringLiteral("(%1,%2)").arg(describe(node->left), describe(node->right))
                            : QString::number(node->taxon);
  return text + QLatin1Char('/') + QString::number(node->branchlength);
}

QStringList tokens(const QString& text) {
  Tnexusfile file(text);
  QStringList list;
  QString token;
  // The end is tested after the read, so a text that ends inside a comment adds one last empty
  // token, and an empty text would still give one.
  do {
    NextToken(token, file);
    list.append(token);
  } while (!file.eof());
  return list;
}

TEST(NexusTokens, LabelsCommentsAndPunctuation) {
  struct Tcase {
    const char* text;
    QStringList tokens;
  };
  const Tcase cases[] = {
      {"'it''s' x", {"it's", "x"}},
      {"ab[x]cd", {"abcd"}},
      {"[a[b]c]word", {"word"}},
      {"(a,b):1.5;", {"(", "a", "b", ")", "1.5", ";"}},
      {"TREE t1 = [&U] (x)", {"TREE", "t1", "=", "(", "x", ")"}},
      {"'a [not a comment]'", {"a [not a comment]"}},
      {"end", {"end"}},                 // a word at the very end keeps its last character
      {"ab [never closed", {"ab", ""}},  // an open comment ends with the text
  };
  for (const Tcase& c : cases) EXPECT_EQ(tokens(QString::fromLatin1(c.text)), c.tokens) << c.text;

  Tnexusfile file(QStringLiteral("begin trees; tree x"));
  // Skipping also consumes the semicolon, so the next token is "tree". With no semicolon left, the
  // second skip stops at the end of the text.
  SkipToSemicolon(file);
  QString token;
  NextToken(token, file);
  EXPECT_EQ(token, "tree");
  SkipToSemicolon(file);
  EXPECT_TRUE(file.eof());
}

TEST(TagTokens, FieldsQuotesAndTheEnd) {
  const QString line = QStringLiteral("<x 12  \"a b\" 2,5 \"open");
  // Reading starts behind the two characters "<x".
  int pos = 2;
  bool quoted = false;
  EXPECT_EQ(nextoken(line, pos, false), "12");
  EXPECT_EQ(nextoken(line, pos, false, &quoted), "a b");
  EXPECT_TRUE(quoted);
  EXPECT_EQ(nextoken(line, pos, true), "2.5");  // the test locale has a decimal point
  EXPECT_FALSE(tagend(line, pos));
  // A quote that is never closed runs to the end of the line.
  EXPECT_EQ(nextoken(line, pos, false), "open");
  EXPECT_TRUE(tagend(line, pos));

  const QString closed = QStringLiteral("<y 1 >");
  pos = 2;
  nextoken(closed, pos, false);
  EXPECT_TRUE(tagend(closed, pos));
  EXPECT_EQ(nextoken(closed, pos, false), ">");
  // Reading stays on ">" however often it is repeated, so asking for too many fields cannot leave
  // the tag.
  const int at = pos;
  EXPECT_EQ(nextoken(closed, pos, false), ">");  // it does not move past ">"
  EXPECT_EQ(pos, at);
}

class TreeText : public test::ProgramTest {
 protected:
  void setnames(const QStringList& names) {
    // The first name goes to row 3 and is taxon 1, so a taxon's row is its number + 2.
    for (int i = 0; i < names.size(); ++i) sheet1()->setcell(3, i + 3, names[i]);
  }
  // The TRANSLATE table that nexus(text, true) reads leaf labels with.
  Ttranslation translation;
  // Reads NEXUS tree text from sheet 1; the tree is freed by the fixture.
  nodeP nexus(const QString& text, bool translate = false) {
    Tnexusfile file(text);
    bool error = false;
    nodeP root = readtreenode(sheet1(), file, nullptr, 2, translate ? &translation : nullptr, error);
    // The error flag and a null root must go together, for every text read through this helper.
    EXPECT_EQ(error, root == nullptr);
    return keep(root);
  }
  nodeP native(const QString& text) {
    int pos = 0;
    return keep(readtreenodevemra(sheet1(), text, pos, nullptr, 0));
  }
  QString write(const nodeT* node, bool native) {
    QString out;
    writenexusnode(sheet1(), out, node, native);
    return out;
  }
  nodeP keep(nodeP root) {
    // The list takes over the tree; the returned pointer is good until TearDown.
    trees_.emplace_back(root);
    return root;
  }
  void TearDown() override {
    // The trees go before the base fixture is torn down. The locale is reset here too, so a test
    // that changes it need not do so itself, even when it stops early.
    trees_.clear();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ProgramTest::TearDown();
  }

 private:
  std::vector<Tsubtree> trees_;
};

TEST_F(TreeText, NexusNotation) {
  test::TdialogScope scope;
  setnames({"A", "B", "C", "A", "it's"});
  struct Tcase {
    const char* text;
    const char* tree;
  };
  // A label may be a row name or a taxon number, and a missing branch length counts as 1.
  const Tcase cases[] = {
      {"(A,B)", "(1/1,2/1)/1"},
      {"((1:0.5,2:0.25):1,3:1):1", "((1/0.5,2/0.25)/1,3/1)/1"},
      {"(C,A)", "(3/1,1/1)/1"},  // a name in several rows is the first
      {"('it''s',[comment]B:2)", "(5/1,2/2)/1"},
      {"(A :0.5 , B) : 3", "(1/0.5,2/1)/3"},  // blanks before ":" and ","
      {"(A,4,5)", "nil"},  // a third child
      {"(A ,B ,C)", "nil"},
  };
  for (const Tcase& c : cases) EXPECT_EQ(describe(nexus(QString::fromLatin1(c.text))), c.tree) << c.text;
  // One message for each of the two texts with a third child.
  EXPECT_EQ(scope.dialogs.errors(), QStringList(2, QStringLiteral("Polytomies not supported")));

  const nodeP tree = nexus(QStringLiteral("((1:0.5,2:0.25):1,3:1):1"));
  // leafname keeps the label as it stood in the text, here the number, although the row is called
  // A.
  EXPECT_EQ(tree->left->left->leafname, "1");
  EXPECT_EQ(tree->left->parent, tree);
  EXPECT_EQ(tree->left->states.length(), 3);  // two characters
  EXPECT_EQ(write(tree, false), "((1:0.5,2:0.25):1,3:1):1");
}

TEST_F(TreeText, NexusLabelsThatNameNoRow) {
  test::TdialogScope scope;
  setnames({"A", "B"});
  // A number without a row is reported in a dialog and the leaf stays in the tree as taxon -1; a
  // word that is neither name nor number throws, as the failures below show.
  EXPECT_EQ(describe(nexus(QStringLiteral("(A,500)"))), "(1/1,-1/1)/1");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Error in tree: Unknown taxon 500"});

  // The table has entries 0 to 9999, so the label 10000 further down lies just past its end. Label
  // 1 becomes B, which is row name 2; label 2 becomes "7", which names no row and is taken as
  // taxon 7.
  translation.resize(10000);
  translation[1] = QStringLiteral("B");
  translation[2] = QStringLiteral("7");
  EXPECT_EQ(describe(nexus(QStringLiteral("(1,2)"), true)), "(2/1,7/1)/1");
  EXPECT_EQ(describe(nexus(QStringLiteral("(A,B)"), true)), "(1/1,2/1)/1");  // row names as they stand

  struct Tcase {
    const char* text;
    bool translate;
    const char* message;
  };
  const Tcase failures[] = {
      {"(A,zz)", false, "'zz' is not a valid integer value"},
      {"(A:x,B)", false, "'X' is not a valid floating point value"},
      {"(A,zz)", true, "'zz' is not a valid integer value"},
      {"(1,10000)", true, "Error in tree: Unknown taxon 10000"},
  };
  for (const Tcase& c : failures) {
    try {
      nexus(QString::fromLatin1(c.text), c.translate);
      // Reached only when the text was read without an exception.
      ADD_FAILURE() << c.text;
    } catch (const Tfileerror& error) {
      EXPECT_EQ(error.message, c.message);
    }
  }
}

TEST_F(TreeText, NativeNotation) {
  setnames({"A", "B", "C"});
  const nodeP tree = nexus(QStringLiteral("((1:0.5,2:0.25):1,3:1):1"));
  const QString text = write(tree, true);
  EXPECT_EQ(text, "( ( A : 0.5  B : 0.25 ) : 1  C : 1 ) : 1 ");
  const nodeP back = native(text);
  EXPECT_EQ(describe(back), describe(tree));
  // The native text holds row names, so the leaf read back is called C, where the NEXUS tree had
  // "3".
  EXPECT_EQ(back->right->leafname, "C");
}

TEST_F(TreeText, NativeLeafNamesAreQuotedOnlyWhenNeeded) {
  struct Tcase {
    const char* name;
    const char* written;
  };
  // Quotes are put around names with a blank, a lone parenthesis or a leading ">". A name that
  // cannot be written so that it reads back, such as an empty one, one that starts with a quote or
  // one with both a blank and a quote, is replaced by its taxon number.
  const Tcase cases[] = {
      {"Homo sapiens", "\"Homo sapiens\""}, {"\"q", "1"},  {">x", "\">x\""},
      {"(", "\"(\""},                        {")", "\")\""},      {"a\"b", "a\"b"},
      {"x>", "x>"},                          {":", ":"},          {"a \"b", "1"},
      {"", "1"},
  };
  for (const Tcase& c : cases) {
    setnames({QString::fromLatin1(c.name), QStringLiteral("other")});
    const nodeP tree = nexus(QStringLiteral("(1:0.5,2)"));
    const QString text = write(tree, true);
    EXPECT_EQ(text, QStringLiteral("( %1 : 0.5  other : 1 ) : 1 ").arg(QString::fromLatin1(c.written))) << c.name;
    // The second leaf shows that reading goes on at the right place after the first name.
    EXPECT_EQ(describe(native(text)), "(1/0.5,2/1)/1") << c.name;
  }
}

TEST_F(TreeText, BranchLengthsKeepFifteenDigits) {
  setnames({"A", "B"});
  const nodeP tree = nexus(QStringLiteral("(A:1234.5,B:0.123456789012345):1E-07"));
  // NEXUS text has decimal points, and very small lengths take exponent form.
  EXPECT_EQ(write(tree, false), "(1:1234.5,2:0.123456789012345):1E-07");
  EXPECT_EQ(describe(native(write(tree, true))), describe(tree));

  // The native notation uses the locale's separator and reads either.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(write(tree, true), "( A : 1234,5  B : 0,123456789012345 ) : 1E-07 ");
  EXPECT_EQ(describe(native(QStringLiteral("( A : 2.5  B : 0,5 ) : 1 "))), "(1/2.5,2/0.5)/1");
}

TEST_F(TreeText, NativeUnknownTaxa) {
  test::TdialogScope scope;
  setnames({"A", "B"});
  // Unlike in NEXUS text, a word that names no row does not throw here: it gives a dialog message
  // and taxon -1. A number is still accepted as a label, so 2 is taxon 2.
  EXPECT_EQ(describe(native(QStringLiteral("( A : 1  zz : 2 ) : 1 "))), "(1/1,-1/2)/1");
  EXPECT_EQ(describe(native(QStringLiteral("( 2 : 1  200 : 2 ) : 1 "))), "(2/1,-1/2)/1");
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Error in tree: Unknown taxon zz",
                                                 "Error in tree: Unknown taxon 200"}));
  try {
    // A bad branch length does throw, because no number can stand in for it.
    native(QStringLiteral("( A : x  B : 1 ) : 1 "));
    ADD_FAILURE();
  } catch (const Tfileerror& error) {
    EXPECT_EQ(error.message, "'x' is not a valid floating point value");
  }
}

TEST_F(TreeText, DeepNestingIsRefused) {
  // A reader that goes one call deeper for each parenthesis could exhaust the stack at 20000
  // levels; a Tfileerror must come first, which callers can catch.
  const QString deep = QString(20000, QLatin1Char('(')) + QStringLiteral("A");
  EXPECT_THROW(nexus(deep), Tfileerror);
}

}  // namespace
}  // namespace vemra
