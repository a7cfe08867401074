#include <analyses/clustering/dendrogramexport.h>

#include <QLocale>
#include <gtest/gtest.h>

namespace vemra {
namespace {

Tclustertree exportclustered(const QStringList& names, const TarrayDD& S, double leaflevel) {
  Tclustertree t = makeleaves(static_cast<std::int32_t>(names.size()), leaflevel, names);
  EXPECT_TRUE(linkagecluster(Tclusteralgorithm::upgma, S, t, Tclusterconstraint::none));
  return t;
}

TEST(Dendrogramexport, NexusTexts) {
  // Two rows at Euclidean distance 2: the seeker b is the left child.
  TarrayDD two(3, 3);
  two[1][2] = two[2][1] = -2;
  Tclustertree ab = exportclustered({QStringLiteral("a"), QStringLiteral("b")}, two, 0);
  EXPECT_EQ(clusternexustext(ab, 0),
            QStringLiteral("#NEXUS\r\nbegin trees;\r\n\r\nutree VEMRA_cluster=\r\n(b:2,a:2):0;\r\n\r\nend;\r\n"));
  ab.nodes[ab.root].numrep = 100;
  EXPECT_EQ(writenexusnode(ab, ab.root, ab.nodes[ab.root].level, 100), QStringLiteral("(b:2,a:2)100:0"));

  // Bray-Curtis similarities: a and b join at 0.9, c at 0.75, leaves at 1.
  TarrayDD bc(4, 4);
  bc[1][2] = bc[2][1] = 0.9;
  bc[1][3] = bc[3][1] = bc[2][3] = bc[3][2] = 0.75;
  Tclustertree abc = exportclustered({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, bc, 1);
  EXPECT_EQ(writenexusnode(abc, abc.root, abc.nodes[abc.root].level, 0),
            QStringLiteral("(c:0.25,(b:0.1,a:0.1):0.15):0"));
  // A comma as the user's decimal separator would break the tree: lengths keep ".".
  const QLocale userlocale;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString undercomma = writenexusnode(abc, abc.root, abc.nodes[abc.root].level, 0);
  QLocale::setDefault(userlocale);
  EXPECT_EQ(undercomma, QStringLiteral("(c:0.25,(b:0.1,a:0.1):0.15):0"));

  // Names that would break the tree are quoted; plain ones stay as they are.
  Tclustertree odd = exportclustered({QStringLiteral("it's a"), QStringLiteral("x,y:(1)")}, two, 0);
  EXPECT_EQ(writenexusnode(odd, odd.root, odd.nodes[odd.root].level, 0),
            QStringLiteral("('x,y:(1)':2,'it''s a':2):0"));
}

TEST(Dendrogramexport, BootstrapPercentOfCompletedReplicates) {
  EXPECT_EQ(bootstrappercent(37, 37), 100);
  EXPECT_EQ(bootstrappercent(2, 3), 66);  // truncated
  EXPECT_EQ(bootstrappercent(0, 0), -1);  // nothing completed: no percentage
}

TEST(Dendrogramexport, MatrixFileTransposedInDendrogramOrder) {
  // 3 rows x 2 columns, rows shown in the order 2, 3, 1 and columns 2, 1
  // from left to right: the file lists column 1 first (top of the display).
  TarrayDD data(4, 3);
  data[1][1] = 1.5, data[1][2] = 2;
  data[2][1] = missingvalue, data[2][2] = -3;
  data[3][1] = 0.25, data[3][2] = 1e20;
  const QString text = clustermatrixtext(data, {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")},
                                         {QStringLiteral("c1"), QStringLiteral("c2")}, {0, 2, 3, 1}, {0, 2, 1});
  EXPECT_EQ(text, QStringLiteral(":\t\t\t-\t-\t-\t\r\n"
                                 "\t\t\tr2\tr3\tr1\t\r\n"
                                 "#FF000000\tDot\tc1\t2147483647\t0.25\t1.5\t\r\n"
                                 "#FF000000\tDot\tc2\t-3\t1E20\t2\t\r\n"));
}

}  // namespace
}  // namespace vemra
