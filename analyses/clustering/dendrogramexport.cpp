/*
 * Turns a clustering result into text for two exports: a tree in NEXUS form and the reordered
 * matrix as TAB-separated cells. For the tree, clusternexustext() starts writenexusnode() at the
 * root, which recurses through both children, and nexustreetext() wraps the outcome. The matrix
 * text is built separately from the two permutations.
 */
#include "dendrogramexport.h"

#include <files/treetext.h>
#include <numerics/numbertext.h>

namespace vemra {

std::int32_t bootstrappercent(std::int32_t numrep, std::int32_t completed) {
  if (completed <= 0) return -1;
  // Widened to 64 bits before multiplying, as numrep * 100 would overflow 32 bits above
  // 21,474,836. The division truncates: 199 of 200 gives 19900 / 200 = 99.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(numrep) * 100 / completed);
}

QString writenexusnode(const Tclustertree& tree, std::int32_t node, double parentlevel, std::int32_t bootn) {
  const Tclusternode& n = tree.nodes[node];
  QString text;
  if (n.isleaf()) {
    text = newicklabel(n.name);
  } else {
    // Each child receives this node's level as its parentlevel, so its branch length is measured
    // from here.
    text = QLatin1Char('(') + writenexusnode(tree, n.left, n.level, bootn) + QLatin1Char(',') +
           writenexusnode(tree, n.right, n.level, bootn) + QLatin1Char(')');
    const std::int32_t percent = bootstrappercent(n.numrep, bootn);
    // A support of 0 is still written; only -1, no completed replicates, leaves the label out.
    if (percent >= 0) text += QString::number(percent);
  }
  return text + QLatin1Char(':') + generalfloattext(n.level - parentlevel, 4, 2, QLatin1Char('.'));
}

QString nexustreetext(const QString& newick) {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("#NEXUS") + crlf + QStringLiteral("begin trees;") + crlf + crlf +
         QStringLiteral("utree VEMRA_cluster=") + crlf + newick + QLatin1Char(';') + crlf + crlf +
         QStringLiteral("end;") + crlf;
}

QString clusternexustext(const Tclustertree& tree, std::int32_t bootn) {
  // Passing the root's own level as parentlevel gives the root a branch length of 0.
  return nexustreetext(writenexusnode(tree, tree.root, tree.nodes[tree.root].level, bootn));
}

QString clustermatrixtext(const TarrayDD& data, const QStringList& rownames, const QStringList& colnames,
                          const std::vector<std::int32_t>& qpermut, const std::vector<std::int32_t>& rpermut) {
  // Element 0 of each permutation is unused, hence the size less one.
  const auto M = static_cast<std::int32_t>(qpermut.size()) - 1;
  const auto N = static_cast<std::int32_t>(rpermut.size()) - 1;
  const QChar tab = QLatin1Char('\t');
  // Three leading cells here, in the names line and in each data line keep the row columns
  // aligned.
  QString text = QStringLiteral(":\t\t\t");
  for (std::int32_t i = 1; i <= M; ++i) text += QStringLiteral("-\t");
  text += QStringLiteral("\r\n\t\t\t");
  for (std::int32_t i = 1; i <= M; ++i) text += rownames.value(qpermut[i] - 1) + tab;
  text += QStringLiteral("\r\n");
  // Runs backwards: rpermut {0, 2, 3, 1} writes columns 1, 3, 2.
  for (std::int32_t k = N; k >= 1; --k) {
    const std::int32_t col = rpermut[k];
    text += QStringLiteral("#FF000000\tDot\t") + colnames.value(col - 1) + tab;
    for (std::int32_t j = 1; j <= M; ++j) {
      const double x = data[qpermut[j]][col];
      text += (ismissing(x) ? QStringLiteral("2147483647") : floattostr(x)) + tab;
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace vemra
