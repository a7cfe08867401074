#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <analyses/clustering/treecollectionplot.h>
#include <graph/grcontext.h>
#include <numerics/numbertext.h>

#include "treecolltesting.h"

namespace vemra {
namespace {

using test::treecollnode;

struct Ttreecollgraph {
  QImage bitmap{392, 343, QImage::Format_ARGB32_Premultiplied};
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
  Ttreecollgraph() { settreegraph(*g); }

  std::int32_t draw(nodeP root, bool phylogram, bool lengths) {
    Ttreedrawing d;
    d.phylogram = phylogram;
    d.branchlengths = lengths;
    d.lengthtext = [](double x) { return generalfloattext(x, 3, 1, QLatin1Char('.')); };
    d.leafname = [](const nodeT& leaf) { return std::pair(leaf.leafname, TalphaColor(0xFF000000u)); };
    return plottree(*g, root, d);
  }
  // The texts of one kind, in display-list order.
  QStringList texts(otype kind) const {
    QStringList out;
    for (const grobject& o : g->grobjects)
      if (o.otyp == kind) out << o.text;
    return out;
  }
  // The first text object with this text.
  const grobject& text(const QString& t) const {
    return *std::find_if(g->grobjects.begin(), g->grobjects.end(),
                         [&](const grobject& o) { return o.otyp == otype::Txt && o.text == t; });
  }
  int lines() const {
    return static_cast<int>(std::count_if(g->grobjects.begin(), g->grobjects.end(),
                                          [](const grobject& o) { return o.otyp == otype::Line; }));
  }
};

TEST(TreeCollectionPlot, TwoLeavesAsCladogramAndPhylogram) {
  Tsubtree root(treecollnode({}, 0, treecollnode("a", 1), treecollnode("b", 2)));
  Ttreecollgraph cladogram;
  EXPECT_EQ(cladogram.draw(root.get(), false, false), 2);
  EXPECT_EQ(std::pair(root->left->x, root->left->y), std::pair(1.0, 0.0));
  EXPECT_EQ(std::pair(root->right->x, root->right->y), std::pair(2.0, 0.0));
  EXPECT_EQ(std::pair(root->x, root->y), std::pair(1.5, -0.5));
  EXPECT_EQ(std::pair(cladogram.g->xscalestart, cladogram.g->xscaleend), std::pair(0.0, 3.0));
  EXPECT_EQ(cladogram.texts(otype::Toplabel), (QStringList{"a", "b"}));
  EXPECT_EQ(cladogram.lines(), 2);

  Ttreecollgraph phylogram;
  phylogram.draw(root.get(), true, false);
  EXPECT_EQ(std::pair(root->x, root->y), std::pair(1.5, 0.0));
  EXPECT_EQ(std::pair(root->left->x, root->left->y), std::pair(1.0, 1.0));
  EXPECT_EQ(std::pair(root->right->x, root->right->y), std::pair(2.0, 2.0));
  EXPECT_EQ(std::pair(phylogram.g->xscalestart, phylogram.g->xscaleend), std::pair(0.0, 3.0));
  // Names turned with the graph's 45 degrees at the leaves; no top labels.
  EXPECT_EQ(phylogram.texts(otype::TxtRot), (QStringList{"a", "b"}));
  EXPECT_TRUE(phylogram.texts(otype::Toplabel).isEmpty());
  EXPECT_EQ(phylogram.lines(), 3);
}

// ((a:0.25,b:0):2.7,c:1): the phylogram shows leaf lengths above 0 in the
// general format and inner lengths as whole numbers; the cladogram shows every
// length but the root's, placed by the side of the branch.
TEST(TreeCollectionPlot, BranchLengthTexts) {
  Tsubtree root(treecollnode({}, 0, treecollnode({}, 2.7, treecollnode("a", 0.25), treecollnode("b", 0)),
                             treecollnode("c", 1)));
  Ttreecollgraph phylogram;
  phylogram.draw(root.get(), true, true);
  EXPECT_EQ(phylogram.texts(otype::Txt), (QStringList{"0.25", "2", "1"}));
  const grobject& inner = phylogram.text("2");
  EXPECT_DOUBLE_EQ(inner.x1, 1.5 + 0.2);
  EXPECT_DOUBLE_EQ(inner.y1, 2.7 - 2.7 / 2);

  Ttreecollgraph cladogram;
  cladogram.draw(root.get(), false, true);
  EXPECT_EQ(cladogram.texts(otype::Txt), (QStringList{"2.7", "0.25", "0", "1"}));
  // a is a left child (text right of it), b a right child (text left of it).
  const nodeT* a = root->left->left;
  const nodeT* b = root->left->right;
  EXPECT_DOUBLE_EQ(cladogram.text("0.25").x1, a->x + 0.3);
  EXPECT_DOUBLE_EQ(cladogram.text("0").x1, b->x - 0.4);
  EXPECT_DOUBLE_EQ(cladogram.text("0").y1, b->y - 0.1);
}

// A caterpillar tree of n leaves L1 .. Ln.
nodeP caterpillar(std::int32_t n) {
  nodeP tree = treecollnode(QStringLiteral("L1"), 1);
  for (std::int32_t k = 2; k <= n; ++k) tree = treecollnode({}, 1, tree, treecollnode(QStringLiteral("L%1").arg(k), 1));
  return tree;
}

const nodeT* leafnamed(const nodeT* node, const QString& name) {
  if (!node->left) return node->leafname == name ? node : nullptr;
  const nodeT* found = leafnamed(node->left, name);
  return found ? found : leafnamed(node->right, name);
}

// A top label in slot k of n stands at k / (n + 1) of the plot width; the
// leaf's x, in the viewport's x range, must be at the same fraction.
TEST(TreeCollectionPlot, LeafNamesStandOverTheirLeaves) {
  for (std::int32_t n : {2, 6, 12}) {
    Tsubtree root(caterpillar(n));
    Ttreecollgraph cladogram;
    cladogram.draw(root.get(), false, false);
    const grcontext& g = *cladogram.g;
    std::int32_t labels = 0;
    for (const grobject& o : g.grobjects) {
      if (o.otyp != otype::Toplabel) continue;
      ++labels;
      const nodeT* leaf = leafnamed(root.get(), o.text);
      ASSERT_NE(leaf, nullptr) << o.text.toStdString();
      EXPECT_DOUBLE_EQ(o.x1 / (o.x2 + 1), (leaf->x - g.xscalestart) / (g.xscaleend - g.xscalestart))
          << n << " " << o.text.toStdString();
    }
    EXPECT_EQ(labels, n);
  }
}

TEST(TreeCollectionPlot, WholeLengths) {
  EXPECT_EQ(wholelengthtext(2.7), "2");
  EXPECT_EQ(wholelengthtext(-1.5), "-1");
  EXPECT_EQ(wholelengthtext(std::nan("")), "NAN");
}

}  // namespace
}  // namespace vemra
