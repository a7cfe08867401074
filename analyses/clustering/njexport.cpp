/*
 * Builds the tree text by recursion from the root and passes it to nexustreetext, which supplies
 * the file around it.
 */
#include "njexport.h"

#include <files/treetext.h>
#include <numerics/numbertext.h>

#include "dendrogramexport.h"

namespace vemra {

namespace {

// The length comes from the parent, which stores it per child; the root has no parent and gets 0.
QString njnexusnode(const Tnjtree& t, std::int32_t node, double length) {
  const Tnjnode& n = t.nodes[node];
  const QString tail = QLatin1Char(':') + generalfloattext(length, 4, 2, QLatin1Char('.'));
  if (n.isleaf()) return newicklabel(n.name) + tail;
  return QLatin1Char('(') + njnexusnode(t, n.left, n.lbranchlength) + QLatin1Char(',') +
         njnexusnode(t, n.right, n.rbranchlength) + QLatin1Char(')') + tail;
}

}  // namespace

QString njnexustext(const Tnjtree& tree) { return nexustreetext(njnexusnode(tree, tree.root, 0)); }

}  // namespace vemra
