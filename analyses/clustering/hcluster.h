#pragma once
// Agglomerative hierarchical clustering of the "Hierarchical clustering"
// window: UPGMA, single and complete linkage on a similarity matrix (larger
// means more alike) and Ward's method on the data matrix, all merging in
// passes of reciprocal best pairs; the stratigraphic and group constraints;
// the reordering of a stratigraphically constrained tree; the cophenetic
// correlation. No widgets: the window and the tests call these directly.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// One node of a clustering tree. Nodes live in Tclustertree::nodes and refer
// to each other by index (-1: none).
struct Tclusternode {
  QString name;               // leaves: the row's name
  TalphaColor color = 0;      // leaves: the row's colour; merged: the left child's
  double level = 0;           // similarity level of the node
  double leftx = 0, rightx = 0;  // drawing positions
  double ordpos = 0;          // position in the stratigraphic order
  std::int32_t left = -1, right = -1, parent = -1;
  std::int32_t indx = 0;      // leaves: row (or column) number, 1-based
  std::int32_t numrep = 0;    // bootstrap count
  std::int32_t nodesabove = 1;  // leaves in the subtree
  std::int32_t group = 0;     // group key of the group constraint (0: free)
  std::int32_t groupn = 0;    // size of that group
  std::vector<std::int32_t> leaflist;  // row numbers while the cluster is built

  bool isleaf() const { return left < 0; }
};

struct Tclustertree {
  std::vector<Tclusternode> nodes;
  std::int32_t root = -1;  // -1 while there is no tree
};

enum class Tclusteralgorithm { upgma, single, ward, complete };  // "Algorithm" combo order
enum class Tclusterconstraint { none, stratigraphic, groups };

// M leaves in row order: indx = ordpos = row number, nodesabove 1, the given
// level, leaflist the row alone. names and colors are 0-based (may be empty:
// no names, colour 0). groups is 1-based (empty: no group column); a leaf's
// key is its row's group number, or 0 when no other row shares it, and
// groupn the number of rows with that number.
Tclustertree makeleaves(std::int32_t M, double level, const QStringList& names = {},
                        const TarrayCol& colors = {}, const TarrayI& groups = {});

// Appends the node that joins nodes left and right at the given level and
// returns its index: both children's parent, nodesabove their sum, group,
// groupn and colour from the left child (group 0 once the group is complete),
// leaflist left's rows followed by right's; the children's lists are released.
std::int32_t appendmerged(Tclustertree& tree, std::int32_t left, std::int32_t right, double level);

// The linkage between clusters A and B read from the similarity matrix S:
// UPGMA the mean of S[a][b] summed over a in A (outer) and b in B (inner);
// single linkage the largest, complete linkage the smallest S[a][b].
double clusterlinkage(Tclusteralgorithm algorithm, const TarrayDD& S, const std::vector<std::int32_t>& A,
                      const std::vector<std::int32_t>& B);

// Clusters the tree's leaves (all nodes of a tree from makeleaves) with UPGMA,
// single or complete linkage in passes of reciprocal pairs: in each pass every
// seeker c = 2..K not yet paired picks its best admissible partner p (first
// in list order on ties) and merges with it when no admissible k has
// linkage(k, p) > best + margin and p is still unpaired (margin 1e-10 /
// unitscalefor(largest |S|), numerics/series.h: 1e-10 in the unit where the
// similarities are near 1); the merged node takes
// the seeker's place. Seekers are searched in parallel and accepted in seeker
// order, which gives the sequential result. False when a pass merges nothing
// (the tree then has no root).
bool linkagecluster(Tclusteralgorithm algorithm, const TarrayDD& S, Tclustertree& tree,
                    Tclusterconstraint constraint, bool parallel = true);

// Ward's method on the rows 1..M (columns 1..N) of X, missing cells counted as
// colmeans[j]: each pass lets every cluster a, in list order, pick the
// unmerged partner b of the smallest increase WGSS(a u b) - W[a] - W[b]; the
// pair stands unless the partner has a clearly better partner k
// (best - 1e-30 > its increase with k). Merged nodes sit at -sqrt(WGSS) and
// take group, groupn and colour from their left child. False when a pass
// merges nothing. The constraints do not apply. The sums of squares are those
// of wgss, read from the rows only where the increases from the clusters'
// centroids leave a decision open.
bool wardcluster(const TarrayDD& X, std::int32_t M, std::int32_t N, const TarrayD& colmeans, Tclustertree& tree,
                 bool parallel = true);

// The within-group sum of squares of the rows listed (in that order): the sum
// over rows and columns of (x - column mean)^2, missing cells as colmeans[j].
double wgss(const TarrayDD& X, std::int32_t N, const TarrayD& colmeans, const std::vector<std::int32_t>& rows);

// The mean of every column 1..N over its known cells (not a number where a
// column has none, so that Ward's sums of squares fail over it).
TarrayD varmeans(const TarrayDD& X, std::int32_t M, std::int32_t N);

// Stratigraphic reordering: merged nodes take ordpos as the mean of their
// children's (set_tree_ordpos); then bottom-up each node's level becomes the
// smallest of its own and its children's, and children swap sides so that
// the left one comes first in row order (fixconstraintree).
void set_tree_ordpos(Tclustertree& tree, std::int32_t node);
void fixconstraintree(Tclustertree& tree, std::int32_t node);

// Pearson's r between S[i][j] and the level of the lowest common ancestor of
// leaves i and j over all pairs i > j; none when either has no spread (its
// values equal within rounding, Troundingspread).
std::optional<double> copheneticcorrelation(const Tclustertree& tree, const TarrayDD& S, std::int32_t M);

// The leaves of a subtree, left to right.
std::vector<std::int32_t> leavesinorder(const Tclustertree& tree, std::int32_t node);

}  // namespace vemra
