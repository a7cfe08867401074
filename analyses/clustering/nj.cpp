/*
 * Turns a distance matrix into a binary tree and counts how often its groups return when the
 * columns are resampled. Each round of neighjoin sums the rows, scans for the best pair, adds a
 * node and shrinks the matrix, while a list of active nodes is kept in step with the matrix
 * positions. An outgroup makes njreroot copy the tree as seen from that leaf. njbootstrap expects
 * a finished tree, repeats the joining for each replicate and compares leaf sets by row index.
 * Matrix rows count from 1 and tree nodes from 0.
 */
#include "nj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <numerics/parallel.h>
#include <numerics/random.h>

namespace vemra {

namespace {

// Below this many active nodes one step is too small to share out.
constexpr std::int32_t njparallelfrom = 256;

// The first pair (i, j) of the scan order with the strictly smallest Q among
// rows first..last, with its Q (+infinity and i = 0 when none is smaller).
struct Tnjpair {
  // Starting at infinity lets the first finite Q win; a NaN compares false and is passed over.
  double q = HUGE_VAL;
  std::int32_t i = 0, j = 0;
};

Tnjpair njscanrows(const double* d, std::ptrdiff_t stride, const std::vector<double>& r, std::int32_t n,
                   std::int32_t first, std::int32_t last) {
  Tnjpair best;
  // n must be above 2, which the loop in neighjoin ensures.
  const double nm2 = n - 2;
  for (std::int32_t i = first; i <= last; ++i) {
    const double* row = d + i * stride;
    const double ri = r[i];
    for (std::int32_t j = 1; j < i; ++j) {
      // With distances d(2,1) = 3, d(3,1) = 4 and d(3,2) = 5 the row sums are 7, 8 and 9, and all
      // three pairs give Q = -12; the strict comparison keeps the first, (2, 1).
      const double q = row[j] - (ri + r[j]) / nm2;
      if (q < best.q) best = {q, i, j};
    }
  }
  return best;
}

// Splits rows 1..n of the lower triangle into chunks of about equal work.
std::vector<std::int32_t> njchunkstarts(std::int32_t n, std::int32_t chunks) {
  std::vector<std::int32_t> starts{1};
  const double total = 0.5 * n * n;
  for (std::int32_t k = 1; k < chunks; ++k) {
    // Rows 1 to i hold about i * i / 2 entries, so equal work puts the boundaries at square roots.
    // For n = 256 and 64 chunks the first falls at 32 and the sixteenth at 128.
    const auto i = static_cast<std::int32_t>(std::sqrt(2.0 * total * k / chunks));
    // Repeated boundaries are dropped, so no chunk is empty.
    if (i > starts.back() && i <= n) starts.push_back(i);
  }
  // An end mark: chunk k covers starts[k] to starts[k + 1] - 1, including the last one.
  starts.push_back(n + 1);
  return starts;
}

Tnjpair njbestpair(const double* d, std::ptrdiff_t stride, const std::vector<double>& r, std::int32_t n,
                   bool parallel) {
  if (!parallel || n < njparallelfrom) return njscanrows(d, stride, r, n, 1, n);
  const std::vector<std::int32_t> starts = njchunkstarts(n, 64);
  // Each chunk writes only its own slot, so the threads need no lock.
  std::vector<Tnjpair> found(starts.size() - 1);
  parallelfor(0, static_cast<std::int64_t>(found.size()) - 1, [&](std::int64_t k) {
    found[k] = njscanrows(d, stride, r, n, starts[k], starts[k + 1] - 1);
  });
  // The chunks in scan order: a later chunk wins only with a strictly smaller Q.
  Tnjpair best;
  for (const Tnjpair& p : found)
    if (p.q < best.q) best = p;
  return best;
}

// Sums whole rows, not just the lower triangle, so njcompact has to keep both halves of the matrix
// up to date. Summing afresh in each round also keeps rounding errors from piling up in r.
void njrowsums(const double* d, std::ptrdiff_t stride, std::int32_t n, std::vector<double>& r, bool parallel) {
  auto sumrows = [&](std::int64_t first, std::int64_t last) {
    for (std::int64_t i = first; i <= last; ++i) {
      const double* row = d + i * stride;
      double s = 0;
      for (std::int32_t j = 1; j <= n; ++j) s += row[j];
      r[i] = s;
    }
  };
  if (!parallel || n < njparallelfrom) {
    sumrows(1, n);
    return;
  }
  const std::int64_t block = 64;
  // Blocks of 64 rows, the last one cut at n: 300 rows give blocks 0 to 4, the last covering rows
  // 257 to 300.
  parallelfor(0, (n - 1) / block, [&](std::int64_t b) { sumrows(1 + b * block, std::min<std::int64_t>(n, (b + 1) * block)); });
}

// Removes rows and columns i and j (j < i) of the n x n matrix, keeping the
// others in order, and puts the new node's distances du (by old position)
// in the last row and column of the (n - 1) x (n - 1) result.
void njcompact(double* d, std::ptrdiff_t stride, std::int32_t n, std::int32_t i, std::int32_t j,
               const std::vector<double>& du) {
  // Rows are taken in ascending order and to never exceeds p, so no row is overwritten before it
  // has been moved.
  std::int32_t to = 0;
  for (std::int32_t p = 1; p <= n; ++p) {
    if (p == i || p == j) continue;
    ++to;
    double* src = d + p * stride;
    double* dst = d + to * stride;
    // Columns 1..j-1 stay, j+1..i-1 move one left, i+1..n two left.
    if (to != p) std::memmove(dst + 1, src + 1, sizeof(double) * static_cast<std::size_t>(j - 1));
    // With n = 5, i = 4 and j = 2, columns 1, 3 and 5 end up in 1, 2 and 3, leaving column 4 for
    // the new node. The ranges can overlap within a row, hence memmove.
    std::memmove(dst + j, src + j + 1, sizeof(double) * static_cast<std::size_t>(i - j - 1));
    std::memmove(dst + i - 1, src + i + 1, sizeof(double) * static_cast<std::size_t>(n - i));
  }
  const std::int32_t u = n - 1;
  // k renumbers the surviving old positions in the order in which their rows were moved above.
  std::int32_t k = 0;
  for (std::int32_t p = 1; p <= n; ++p) {
    if (p == i || p == j) continue;
    ++k;
    d[u * stride + k] = du[p];
    d[k * stride + u] = du[p];
  }
  // njrowsums includes the diagonal, so a stale value here would distort the next sums.
  d[u * stride + u] = 0;
}

std::int32_t njcount(const Tnjnode& n) { return n.isleaf() ? 1 : n.nodesabove; }

std::int32_t njaddnode(Tnjtree& t, const QString& name) {
  t.nodes.push_back(Tnjnode{});
  t.nodes.back().name = name;
  return static_cast<std::int32_t>(t.nodes.size()) - 1;
}

// Copies old node x of the tree into out, entered from its neighbour `from`
// (rerooting), and returns the copy.
std::int32_t njcopyfrom(const Tnjtree& t, Tnjtree& out, std::int32_t x, std::int32_t from) {
  const Tnjnode& n = t.nodes[x];
  // The old root is not copied: the walk passes straight through to its other child, which then
  // sees its own parent as the entry side and is copied downwards as usual.
  if (x == t.root) return njcopyfrom(t, out, n.left == from ? n.right : n.left, x);
  if (n.isleaf()) {
    const std::int32_t c = njaddnode(out, n.name);
    out.nodes[c].color = n.color;
    out.nodes[c].index = n.index;
    return c;
  }
  const std::int32_t c = njaddnode(out, n.name);
  // Length of the branch above x. Below the old root the two halves become one branch, so halves
  // of 1.5 count as 3; this relies on neighjoin giving both sides the same length.
  auto uplength = [&] {
    const Tnjnode& p = t.nodes[n.parent];
    if (n.parent == t.root) return 2 * p.rbranchlength;
    return p.left == x ? p.lbranchlength : p.rbranchlength;
  };
  std::int32_t a, b;
  double la, lb;
  // Of a node's three neighbours, the one it is entered from becomes the parent and the other two
  // become children; the old parent, if among them, goes to the right.
  if (from == n.parent) {
    a = n.left, la = n.lbranchlength, b = n.right, lb = n.rbranchlength;
  } else if (from == n.left) {
    a = n.right, la = n.rbranchlength, b = n.parent, lb = uplength();
  } else {
    a = n.left, la = n.lbranchlength, b = n.parent, lb = uplength();
  }
  const std::int32_t ca = njcopyfrom(t, out, a, x);
  const std::int32_t cb = njcopyfrom(t, out, b, x);
  // The reference is taken only after both recursive calls, because they append to out.nodes; c,
  // ca and cb are indices and stay valid.
  Tnjnode& cn = out.nodes[c];
  cn.left = ca, cn.lbranchlength = la, cn.right = cb, cn.rbranchlength = lb;
  out.nodes[ca].parent = c;
  out.nodes[cb].parent = c;
  return c;
}

// The leaf sets (by index 1..M, as bit words) of the inner nodes, by node.
using Tnjleafset = std::vector<std::uint64_t>;

struct Tnjleafsethash {
  std::size_t operator()(const Tnjleafset& s) const {
    // Equal sets hash alike, and the map still compares the full sets, so a collision costs time
    // but cannot merge two groups.
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint64_t w : s) h = (h ^ w) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

std::vector<std::pair<std::int32_t, Tnjleafset>> njleafsets(const Tnjtree& t, std::int32_t M) {
  // One word more than M / 64, so that bit M has a place: with M = 64, index 64 is bit 0 of the
  // second word.
  const std::size_t words = static_cast<std::size_t>(M) / 64 + 1;
  std::vector<Tnjleafset> sets(t.nodes.size());
  std::vector<std::pair<std::int32_t, Tnjleafset>> inner;
  // Children before parents: a post-order walk without recursion.
  std::vector<std::pair<std::int32_t, bool>> stack{{t.root, false}};
  while (!stack.empty()) {
    auto [node, done] = stack.back();
    stack.pop_back();
    const Tnjnode& n = t.nodes[node];
    Tnjleafset& s = sets[node];
    if (n.isleaf()) {
      s.assign(words, 0);
      // Leaves 1 and 3 together, for example, give the word 2 + 8 = 10.
      s[static_cast<std::size_t>(n.index) / 64] |= 1ull << (n.index % 64);
    } else if (!done) {
      // Pushed back below its children, so the node is met again only when both of their sets are
      // complete.
      stack.push_back({node, true});
      stack.push_back({n.right, false});
      stack.push_back({n.left, false});
    } else {
      s = sets[n.left];
      for (std::size_t w = 0; w < words; ++w) s[w] |= sets[n.right][w];
      inner.emplace_back(node, s);
    }
  }
  return inner;
}

nodeP njcopynode(const Tnjtree& t, std::int32_t node, nodeP parent, double length) {
  const Tnjnode& n = t.nodes[node];
  auto* c = new nodeT;
  c->parent = parent;
  c->branchlength = length;
  c->leafname = n.name;
  if (n.isleaf()) {
    c->taxon = n.index;
  } else {
    c->left = njcopynode(t, n.left, c, n.lbranchlength);
    c->right = njcopynode(t, n.right, c, n.rbranchlength);
  }
  return c;
}

}  // namespace

Tnjtree njleaves(std::int32_t M, const QStringList& names, const TarrayCol& colors) {
  Tnjtree t;
  t.nodes.resize(static_cast<std::size_t>(std::max(M, 0)));
  for (std::int32_t i = 1; i <= M; ++i) {
    Tnjnode& n = t.nodes[i - 1];
    n.index = i;
    // value gives an empty name when the list is missing or too short.
    n.name = names.value(i - 1);
    if (i < colors.length()) n.color = colors[i];
  }
  return t;
}

bool neighjoin(Tnjtree& tree, TarrayDD& d, std::int32_t M, std::int32_t outgroup,
               const std::function<void(int)>& progress, bool parallel) {
  if (M < 2) return false;
  tree.nodes.resize(static_cast<std::size_t>(M));
  // There will be 2M - 1 nodes: M leaves, M - 2 joins and the root.
  tree.nodes.reserve(2 * static_cast<std::size_t>(M));
  tree.root = -1;
  // active[p] is the node whose distances stand in matrix row p; slot 0 is only a filler. The list
  // and the matrix must change together.
  std::vector<std::int32_t> active(static_cast<std::size_t>(M) + 1);  // by position 1..n
  for (std::int32_t p = 1; p <= M; ++p) active[p] = p - 1;
  double* m = d.data();
  const std::ptrdiff_t stride = d.cols();
  std::vector<double> r(static_cast<std::size_t>(M) + 1), du(static_cast<std::size_t>(M) + 1);
  int shown = -1;
  // Two rows skip the loop and are joined directly at the root.
  for (std::int32_t n = M; n > 2; --n) {
    if (progress) {
      const int percent = static_cast<int>(100LL * (M - n) / M);
      if (percent != shown) progress(shown = percent);
    }
    njrowsums(m, stride, n, r, parallel);
    const Tnjpair best = njbestpair(m, stride, r, n, parallel);
    if (best.i == 0) return false;
    const std::int32_t i = best.i, j = best.j;
    const double dij = m[i * stride + j];
    // For distances 3, 4 and 5 as in the scan, joining 2 with 1 gives lb = 3 / 2 + (8 - 7) / 2 = 2
    // and rb = 1.
    double lb = dij / 2 + (r[i] - r[j]) / (2.0 * (n - 2));
    double rb = dij - lb;
    // The path between the pair keeps its length: with dij = 2, lengths of -0.5 and 2.5 become 0
    // and 2.
    if (lb < 0) {
      rb = dij;
      lb = 0;
    } else if (rb < 0) {
      lb = dij;
      rb = 0;
    }
    lb = std::max(lb, 0.0);
    rb = std::max(rb, 0.0);
    const std::int32_t u = njaddnode(tree, QStringLiteral("internal"));
    Tnjnode& un = tree.nodes[u];
    un.left = active[i];
    un.right = active[j];
    un.lbranchlength = lb;
    un.rbranchlength = rb;
    un.nodesabove = njcount(tree.nodes[active[i]]) + njcount(tree.nodes[active[j]]);
    tree.nodes[active[i]].parent = u;
    tree.nodes[active[j]].parent = u;
    // Computed before njcompact overwrites rows i and j. In the same example, the new node lies (5
    // + 4 - 3) / 2 = 3 from row 3.
    for (std::int32_t k = 1; k <= n; ++k)
      du[k] = (m[i * stride + k] + m[j * stride + k] - dij) / 2;
    njcompact(m, stride, n, i, j, du);
    // The higher position goes first, since erasing j would shift i. The new node goes to the end,
    // matching the last row njcompact fills.
    active.erase(active.begin() + i);
    active.erase(active.begin() + j);
    active.push_back(u);
  }
  const std::int32_t root = njaddnode(tree, QStringLiteral("root"));
  Tnjnode& rn = tree.nodes[root];
  rn.left = active[1];
  rn.right = active[2];
  rn.lbranchlength = rn.rbranchlength = m[1 * stride + 2] / 2;
  rn.nodesabove = M;
  tree.nodes[active[1]].parent = root;
  tree.nodes[active[2]].parent = root;
  tree.root = root;
  // Row k is node k - 1 at this point. In the rerooted copy that no longer holds, and only index
  // tells a leaf's row.
  if (outgroup >= 1 && outgroup <= M) tree = njreroot(tree, outgroup - 1);
  return true;
}

Tnjtree njreroot(const Tnjtree& tree, std::int32_t outgroupleaf) {
  Tnjtree out;
  out.nodes.reserve(tree.nodes.size());
  const Tnjnode& o = tree.nodes[outgroupleaf];
  const std::int32_t p = o.parent;
  const Tnjnode& pn = tree.nodes[p];
  const double a = pn.left == outgroupleaf ? pn.lbranchlength : pn.rbranchlength;
  const std::int32_t root = njaddnode(out, QStringLiteral("root"));
  const std::int32_t left = njcopyfrom(tree, out, outgroupleaf, p);
  const std::int32_t right = njcopyfrom(tree, out, p, outgroupleaf);
  Tnjnode& rn = out.nodes[root];
  rn.left = left;
  rn.right = right;
  // Under the old root the leaf's length is already half of the path to its sister, so it is used
  // as it is; elsewhere the branch is split in two.
  rn.lbranchlength = rn.rbranchlength = p == tree.root ? a : a / 2;
  out.nodes[left].parent = root;
  out.nodes[right].parent = root;
  out.root = root;
  // Turning the tree changes which leaves lie below a node. numrep is not copied either, so
  // replicates have to be counted after rerooting.
  setnodesabove(out);
  return out;
}

void setnodesabove(Tnjtree& tree) {
  // Nodes are appended after their children by the joining but not by the
  // rerooting, so the counts are summed in a post-order walk.
  std::vector<std::pair<std::int32_t, bool>> stack{{tree.root, false}};
  while (!stack.empty()) {
    auto [node, done] = stack.back();
    stack.pop_back();
    Tnjnode& n = tree.nodes[node];
    if (n.isleaf()) {
      n.nodesabove = 0;
    } else if (!done) {
      stack.push_back({node, true});
      stack.push_back({n.right, false});
      stack.push_back({n.left, false});
    } else {
      n.nodesabove = njcount(tree.nodes[n.left]) + njcount(tree.nodes[n.right]);
    }
  }
}

Tbootstrapcount njbootstrap(Tnjtree& tree, const TarrayDD& data, std::int32_t M, std::int32_t N,
                            const Treplicatebuilder& build, std::int32_t outgroup, std::int32_t bootn,
                            const std::function<void(int)>& progress, bool parallel) {
  for (Tnjnode& n : tree.nodes) n.numrep = 0;
  std::unordered_map<Tnjleafset, std::int32_t, Tnjleafsethash> groups;
  for (auto& [node, set] : njleafsets(tree, M)) groups.emplace(std::move(set), node);
  // A builder that draws random numbers must do so between the column draws of successive
  // replicates, which only blocks of one allow.
  const std::int32_t block = parallel ? 100 : 1;
  TarrayD u(static_cast<std::ptrdiff_t>(block) * N + 1);
  Tbootstrapcount done;
  for (std::int32_t first = 1; first <= bootn; first += block) {
    const std::int32_t count = std::min(block, bootn - first + 1);
    for (std::int32_t k = first; k < first + count; ++k)
      if (k % 100 == 0 && progress) progress(static_cast<int>((k - 1) * 100LL / bootn));
    // All columns of the block are drawn here in order; replicate rep then reads its own N values,
    // starting at u[1 + rep * N].
    randomuniforms(count * N, u);
    std::vector<std::vector<std::int32_t>> matched(static_cast<std::size_t>(count));
    // char rather than bool, because vector<bool> packs neighbouring flags into shared words that
    // threads could not write independently.
    std::vector<char> failed(static_cast<std::size_t>(count), 0);
    std::vector<std::int32_t> err(static_cast<std::size_t>(count), 0);  // the failure of a replicate's build
    parallelfor(
        0, count - 1,
        [&](std::int64_t rep) {
          TarrayDD sample(M + 1, N + 1);
          for (std::int32_t j = 1; j <= N; ++j) {
            // With N = 10, u = 0.37 gives c = 3 and so column 4.
            const auto c = static_cast<std::int32_t>(u[1 + rep * N + (j - 1)] * N);
            for (std::int32_t row = 1; row <= M; ++row) sample[row][j] = data[row][c + 1];
          }
          TarrayDD dist;
          Tnjtree t = njleaves(M);
          // The replicates are already shared out among the cores, so each joining runs
          // sequentially.
          if (!build(sample, dist, err[rep]) || !neighjoin(t, dist, M, outgroup, {}, false)) {
            failed[rep] = 1;
            return;
          }
          // Groups count as seen from the root, so the replicate needs the same outgroup as the
          // tree. The root's own set holds all rows and therefore matches in each completed
          // replicate.
          for (const auto& [node, set] : njleafsets(t, M)) {
            const auto found = groups.find(set);
            if (found != groups.end()) matched[rep].push_back(found->second);
          }
        },
        parallel);
    // Tallied on the calling thread in order. If the 38th replicate fails, 37 are counted, even
    // when later ones in its block succeeded.
    for (std::int32_t rep = 0; rep < count; ++rep) {
      if (failed[rep]) {
        done.err = err[rep];
        return done;
      }
      for (std::int32_t node : matched[rep]) ++tree.nodes[node].numrep;
      ++done.completed;
    }
  }
  return done;
}

treeP copytree_nj(const Tnjtree& tree) {
  // The tree must have a root; root = -1 is not checked here.
  return new treeT{0, njcopynode(tree, tree.root, nullptr, 0)};
}

}  // namespace vemra
