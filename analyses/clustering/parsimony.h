#pragma once
// Maximum parsimony on a matrix of discrete characters (Fitch 1971, Syst.
// Zool. 20: 406-416, for unordered states; Farris 1970, Syst. Zool. 19:
// 83-92, for ordered states): the reduced character matrix, tree lengths,
// exhaustive, branch-and-bound (Hendy & Penny 1982, Math. Biosci. 59:
// 277-290) and heuristic (NNI, SPR) searches, reconstructed states, branch
// lengths, consistency and retention indices (Farris 1989, Cladistics 5:
// 417-419), strict and majority consensus and bootstrap support (Felsenstein
// 1985, Evolution 39: 783-791).
//
// Rows of the matrix are taxa 1..M, columns characters 1..Norg, cells states
// 0..31 (truncated toward zero) or missingvalue. Trees are binary nodeT trees
// in one of two forms:
// - search form: the root carries the root taxon (taxon 1) and has two
//   children; every other taxon is a leaf; inner nodes carry taxon 0.
// - stored form (kept trees, views, the tree collection): a root of taxon 0
//   whose left child is a leaf of the root taxon and whose right child is the
//   former search root with taxon 0; the root shares the states, lostate and
//   histate arrays of that leaf.
// The engine never touches a widget: it hands back its refusal and warnings
// (refusal, warnings) for the window to show, and reports the progress of a
// search through onlabel, onprogress and oncheck, on the thread that searches.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/trees.h>

namespace vemra {

// A missing cell of the reduced matrix.
inline constexpr std::int32_t missingstate = 2147483647;

enum class Tparsimonymethod { exhaustive, branchbound, nni, spr, tbr };

// The four progress labels of the search: "Trees evaluated:", "Shortest
// tree:", "# trees stored:" and "Bootstrap replicates:".
enum class Tparsimonylabel { evaluated, shortest, stored, bootstrap };

// The search settings as entered; compute() truncates them.
struct Tparsimonysettings {
  Tparsimonymethod method = Tparsimonymethod::branchbound;
  bool ordered = false;        // "Ordered" characters, else "Unordered"
  double bootreplicates = 0;   // "Bootstrap replicates:"
  double longesttree = 0;      // "Longest tree kept:"
  double reorderings = 9;      // "No. of reorderings:"
  double seed = 0;             // "Random seed:"
};

// A consistency or retention index as the window shows it: a number, "NA",
// or "1" (a character that does not enter the trees).
struct Tparsimonyindex {
  enum Tshow { number, notavailable, one };
  Tshow show = notavailable;
  double value = 0;
};

struct Tparsimonyindices {
  Tparsimonyindex ci, ri;
};

// A node of the consensus tree: any number of children, in order.
struct pnodeT;
using pnodeP = pnodeT*;
struct pnodeT {
  pnodeP parent = nullptr;
  QList<pnodeP> children;
  setofbyte2 taxa{};        // the group: taxa below the node
  std::uint8_t taxon = 0;   // a leaf's taxon, 0 inside
  double x = 0, y = 0;      // drawing position
};
// Releases a consensus subtree, children first; nil does nothing.
void freepnode(pnodeP node);

struct Tsetofbyte2hash {
  std::size_t operator()(const setofbyte2& s) const;
};

class Tparsimony {
 public:
  Tparsimony() = default;
  ~Tparsimony();
  Tparsimony(const Tparsimony&) = delete;
  Tparsimony& operator=(const Tparsimony&) = delete;

  // --- The matrix (parsimonychars.cpp) ---------------------------------
  // Checks the taxon count (4..250) and reduces data (rows 1..rows, columns
  // 1..columns): counts per state, singleton and constant characters taken
  // out, redarr, allstates, bitsinbyte and Nabsent. On a refusal ("At least
  // four rows (taxa) required", "Too many taxa (max 250)", "Character states
  // must be in the range 0-31") false is returned with the refusal set and
  // the engine otherwise left as it was.
  bool loadmatrix(const TarrayDD& data, std::int32_t rows, std::int32_t columns);
  // The refusal of the last loadmatrix or prepare (empty: accepted), and the
  // settings prepare refused and went on from, in order ("Invalid numerical
  // value", "Invalid random seed", "Invalid longest tree value"); the window
  // shows the warnings before the refusal.
  QString refusal;
  QStringList warnings;

  std::int32_t M = 0;      // taxa
  std::int32_t Norg = 0;   // input characters
  std::int32_t Nred = 0;   // included characters
  TarrayI fulltored;       // [1..Norg]: included number, or -1
  TarrayII redarr;         // [1..M][1..Nred]: states, missingstate where missing
  TarrayWord allstates;    // [1..Nred]: states that occur
  TarrayI Nabsent;         // [1..M]: branch-and-bound lower bounds
  TarrayI bitsinbyte;      // [0..255]: set bits of a byte
  std::int32_t Nsingletons = 0, Nsingletons_wagner = 0;
  TarrayI Nsingletons_pertaxon, Nsingletons_pertaxon_wagner;  // [1..M]

  // --- Tree length ---------------------------------------------------------
  bool ordered = false;      // the criterion: ordered (Wagner) or unordered (Fitch)
  std::int64_t numtrees = 0; // trees evaluated since the search started
  // Progress, on the thread that searches: a label's new count (ended: the
  // trees evaluated by the search that has just ended); the
  // percentage of the run (bootstrap replicates and search) done, whenever it
  // changes; and a check that ends the run by throwing when it is to stop,
  // called at least every checkevaluations evaluations, once per bootstrap
  // replicate and once per group counted over a replicate's kept trees. A
  // run ended by the check leaves a search half done: the engine is then
  // only fit to be released.
  std::function<void(Tparsimonylabel, std::int64_t count, bool ended)> onlabel;
  std::function<void(int)> onprogress;
  std::function<void()> oncheck;
  static constexpr std::int64_t checkevaluations = 256;

  nodeP newnode(std::int32_t taxon) const;
  void terminalstate(nodeP node) const;
  void terminalstates(nodeP node) const;
  void fitch(nodeP node);
  void wagner(nodeP node);
  // Sets tree.length of a search-form tree, counts it in numtrees, shows
  // numtrees at the 1st, 10001st, ... evaluation and checks for a stop.
  void evaluatetree(treeT& tree);
  static void reset_tree(nodeP node);
  static void set_taxasets(nodeP node);
  void tosearchform(treeT& tree) const;
  void tostoredform(treeT& tree) const;

  // --- Views of a stored-form tree -----------------------------------------
  // Recomputes a kept tree in place under the criterion in force: length,
  // taxa sets, reconstructed states (lostate) and branch lengths.
  void preparetree(treeT& tree);
  void secondfitch(nodeP node, std::int32_t c);
  void secondwagner(nodeP node, std::int32_t c);
  void countsteps(nodeP node, nodeP root);
  void compute_s(nodeP node, nodeP root, std::uint32_t& stateset, std::int32_t& changes, std::int32_t c) const;
  // Indices of a prepared tree: the ensemble, and those of input character k.
  Tparsimonyindices ensembleindices(const treeT& tree) const;
  Tparsimonyindices characterindices(const treeT& tree, std::int32_t k) const;
  // Cladogram layout: leaves at x = clevel, clevel + 1, ... (left first), y = 0;
  // branches at 45 degrees.
  static void set_node_xy(nodeP node, std::int32_t& clevel);
  // A prepared copy of kept tree k (1-based) for the tree collection, with
  // leaf names; it owns its arrays and outlives the engine.
  treeP collectiontree(std::int32_t k, const QStringList& rownames);

  // --- Search (parsimonysearch.cpp) ------------------------------------
  // "Compute" in two steps. prepare takes the settings: each refused
  // setting is a warning, given once, and false (with the refusal "Exhaustive
  // bootstrap is a bad idea." or the method's refusal of the taxon count)
  // means nothing is to be searched (err = 1 where the method refused). search then seeds
  // the runtime generator with "Random seed" and runs the bootstrap (when asked
  // for) and the search, on any thread: false when no tree was kept (err = 1).
  // compute does both.
  bool prepare(const Tparsimonysettings& settings);
  bool search();
  bool compute(const Tparsimonysettings& settings);

  Ttreelist* forest = nullptr;  // kept trees, stored form, at most 10000
  std::int32_t shortest = 2147483647;
  std::int32_t numshortest = 0;
  std::int32_t bremer = 0;      // "Longest tree kept" (0: only the shortest)
  bool branchbound = false, heurist = false;
  std::int32_t swapmethod = 1;  // 1 NNI, 2 SPR, 3 TBR
  std::int32_t reorderings = 0; // addition sequences - 1
  TarrayI permorder;            // [1..M] taxon addition order
  TarrayD lengthcounts;         // [0..1000000] trees per length (exhaustive)
  bool havehisto = false;
  std::int32_t err = 0;
  // Rearrangements re-evaluate only the paths they change; false re-evaluates
  // every node of every rearranged tree (same lengths, slower).
  bool incremental = true;

  void exhaustive(bool bb);
  void heuristic(std::int32_t method);
  void finishtree(treeT& tree);
  bool alreadyinforest(treeT& tree);
  static bool sametree(const nodeT* a, const nodeT* b);
  void permutate();

  // --- Consensus and bootstrap (parsimonyconsensus.cpp) ------------------
  pnodeP ctree = nullptr;       // consensus of the kept trees
  std::int32_t numbootrep = 0;
  QList<setofbyte2> bootgrouplist;
  struct Tbootgroup {
    setofbyte2 group;
    std::uint32_t count;
  };
  std::vector<Tbootgroup> allbootlist;

  // Builds ctree from the first kept tree (taxa sets filled, positions laid
  // out), keeping the groups in all kept trees (strict) or in more than half.
  void strictconsensus(bool strict);
  std::int32_t inalltrees(const setofbyte2& group) const;
  static bool groupintree(const nodeT* part, const setofbyte2& group);
  // Support of a node's group in percent of the replicates, rounded half up.
  std::int32_t bootval(const nodeT* node) const;
  void releasebootstrap();

 private:
  // Search nodes made once per search and reused by every insertion.
  struct Tsearchnodes {
    std::vector<nodeP> leaves;  // [taxon]
    std::vector<nodeP> inner;   // [level]
    ~Tsearchnodes();
  };
  void makesearchnodes(Tsearchnodes& nodes);
  void releaseforest();
  void runsearch(Tparsimonymethod method);
  bool methodaccepts(Tparsimonymethod method);
  void label(Tparsimonylabel which, std::int64_t count, bool ended = false) const;
  void checkstop() const;
  // Reports the share (0..1) of the search under way that is done.
  void advance(double share);
  void heuristicadvance(double share);
  // Insertion of a leaf above a stack node and its undoing.
  void insertat(treeT& tree, nodeP place, nodeP leaf, nodeP inner) const;
  void removeat(treeT& tree, nodeP place, nodeP inner) const;
  // from and span: the share of the search done before this level and the
  // share that its places make up.
  void tryall(std::int32_t k, std::int32_t& fill, treeT& tree, double from, double span);
  void heutryall(std::int32_t k, treeT& tree);
  void rearrange(treeT& tree, nodeP node);
  void nniswap(treeT& tree, nodeP p, bool leftchild);
  void sprprune(treeT& tree, nodeP p);
  void regraft(treeT& tree, nodeP spare, nodeP pruned);
  void finalpass(nodeP root, std::int32_t c);
  void reducecharacters();
  void fillallstates();
  void bootstrap(Tparsimonymethod method);
  void randomsample(const TarrayII& saved);
  void bootconsensus();
  void boottraverse(const nodeT* node);
  void update_allbootlist();
  void constraverse(pnodeP node, std::int32_t F, bool strict);
  static pnodeP copycnode(const nodeT* node);

  Tsearchnodes* searchnodes_ = nullptr;
  std::vector<nodeP> nodestack_;   // exhaustive and branch and bound
  std::vector<nodeP> nodelist_;    // heuristic addition sequence
  std::vector<nodeP> positions_;   // regraft positions
  // Branch and bound, per level: the lengths of the places and their order.
  std::vector<TarrayD> bblengths_;
  std::vector<TarrayI> bborder_;
  bool cache_ = true;              // the evaluated flags are in force
  Tparsimonymethod method_ = Tparsimonymethod::branchbound;  // of the prepared search
  std::uint32_t seed_ = 0;                                    // its "Random seed"
  // Progress: the searches of the run (bootstrap replicates, then the main
  // search), the one under way, the percentage last reported; in a heuristic
  // search the addition sequence under way and the nodes of its
  // rearrangement pass done.
  std::int32_t runsearches_ = 1, runsearch_ = 0, percent_ = -1;
  std::int32_t sequence_ = 0, rearranged_ = 0;
  std::unordered_map<setofbyte2, std::size_t, Tsetofbyte2hash> bootindex_;
};

}  // namespace vemra
