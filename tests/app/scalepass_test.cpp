// Every command of the main menu on two sheets, the example sheet and a
// sheet of ordinary measurements, and on the same sheets in other units:
// every number times 2^-20, 2^-40, 2^-56, 2^40, 2^56, 1E-150, 1E-298 or
// 1E100. Each command runs with its input queries answered as they propose
// (the size of a first block of columns 2), and its window is looked at
// twice: as the command leaves it, and once its options that compute more
// are on and its compute buttons pressed (pressanalyses). A change of unit
// changes no result but the numbers' size, so whatever a window shows on the
// sheet it shows in any unit: a message box, an "NA", "N/A" or undefined
// value, or a graph or curve gone empty that the sheet in its own unit does
// not show is a fault, unless the result genuinely cannot be held in a
// double at that unit and the window says so. Every number of its result
// texts, tables and labels is the number in the sheet's own unit times a
// power of the factor (0 for t, p, r and other numbers without a unit, 1 for
// means and scores, 2 for variances), within the digits printed; and every
// axis of its graphs spans the range in the sheet's own unit times a power of
// the factor, within the rounding of autoscale: a threshold, floor or
// starting bound in the data's unit shows as a number or an axis that does
// not follow.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include <numerics/numbertext.h>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/resultfaults.h"
#include "../support/scalednumbers.h"
#include "../support/sheetsweep.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

using test::Tawkwardsheet;
using test::Tmenucommand;
using test::Tselectionshape;

// The longest a command may take on the small sheet before it counts as hung;
// generous for a loaded machine.
constexpr std::chrono::seconds commandbound{30};

struct Tunit {
  const char* name;
  double factor;
};
// Powers of two first, where every number of the sheet keeps its digits and
// every number of a result can be shown (2^-56 and 2^56 within the range
// where computations keep the data's own unit, ordinaryunitscale), then the
// ends of the range.
const Tunit units[] = {{"2^-20", 0x1p-20}, {"2^-40", 0x1p-40}, {"2^-56", 0x1p-56}, {"2^40", 0x1p40},
                       {"2^56", 0x1p56},   {"1E-150", 1e-150}, {"1E-298", 1e-298}, {"1E100", 1e100}};

struct Tsweptsheet {
  const char* name;
  const Tawkwardsheet& (*sheet)();
};
const Tsweptsheet sheets[] = {{"Example", test::examplesheet}, {"Measurements", test::measurementsheet}};

// A difference from the sheet in its own unit that is right: the window (by
// its caption; a box by its command's caption), the units where it shows
// (their names, separated by blanks; empty for every one), the kind of
// difference ("box", "unavailable", "empty graph", "fewer marks", "flattened
// marks", "number", "axis"), what shows it or the start of it (the box's
// text, the table or graph's place, a number's table and cell as "table |
// cell", an axis as "graph | x" or "graph | y"; empty for anything), why, and
// the sheet where it shows (empty for both).
struct Texpected {
  const char* window;
  const char* units;
  const char* kind;
  const char* what;
  const char* reason;
  const char* sheet = "";
};

const char* const decimalunits = "1E-150 1E-298 1E100";

// The values mean other things in another unit: they are counts, codes,
// character states, angles, positions in pixels, map coordinates or ages; or
// the window's method works in the data's unit by design: a logarithm of the
// values, a density per unit, a value taken from a box with few digits.
const char* const counts = "the values are counts of individuals: below 1 they are no counts, near 1E100 beyond "
                           "what whole numbers can count";
const char* const angles = "the values are angles in degrees";
const char* const ages = "the values are radiocarbon ages in years";
const char* const loglikelihood = "a log likelihood of measured values is that of a density per unit of the data: "
                                  "it changes by n ln(factor) with the unit, and the Akaike criterion with it";
const char* const akaike = "the Akaike criterion adds 2k to the residual sum of squares, which is in the data's unit "
                           "squared";
const char* const rdatriplot = "its triplot (scaling type 1) draws the sites' scores, in the data's unit, with the "
                               "response variables' eigenvectors and the explanatory variables' correlations, which "
                               "have no unit: in another unit the one or the other fills the plot";
// A bootstrap replicate's components are matched to those of the analysis
// by the correlation of their coefficients; of two variables every such
// correlation is +1 or -1, so the match goes by their rounding.
const char* const twovariableboot = "with two variables the bootstrap matches each replicate's components to the "
                                    "analysis' by correlations of two coefficients, all +1 or -1: which is taken "
                                    "goes by their rounding, which another unit moves";
// Ties: equal distances, differences or phases of the sheet's values, equal
// in its own unit and times a power of two, come apart by the rounding of
// the values times a decimal factor.
const char* const ties = "equal distances or differences of the sheet's values (the example's whole and half "
                         "numbers, the measurements' two decimals) come apart by the rounding of the values times a "
                         "decimal factor: equal joins, swaps and ranks fall another way (ranks take ties by exact "
                         "equality, as R's rank does; the same data times a power of two give the same answer)";
const Texpected prescribed[] = {
    {"Hierarchical clustering", decimalunits, "flattened marks", "", ties},
    {"Neighbour joining clustering", decimalunits, "flattened marks", "", ties},
    {"Hierarchical clustering", decimalunits, "number", "labels | Cophen. corr.:", ties},
    {"Non-metric Multidimensional Scaling", decimalunits, "number", "", ties, "Example"},
    {"One-way ANOSIM", decimalunits, "number", "", ties, "Example"},
    {"One-way PERMANOVA", decimalunits, "number", "", "the permutations of the example's whole numbers give F "
     "values equal to the observed F, which count as reaching it; in another unit rounding moves them across",
     "Example"},
    {"ISOMAP", decimalunits, "number", "grid in tab Scores", ties, "Example"},
    {"UMAP", decimalunits, "number", "grid in tab Scores", ties, "Example"},
    {"Principal components analysis", decimalunits, "number", "grid in tab Summary", twovariableboot},
    {"Landmarks PCA", decimalunits, "number", "grid in tab Summary", twovariableboot},
    {"k-medoids clustering", decimalunits, "number", "", ties},
    {"Several-sample repeated measures tests", decimalunits, "number", "grid in tab Wilcoxon pairwise", ties},
    {"Two-sample paired tests", decimalunits, "number", "text in tab Paired tests", ties},
    {"Sequence slotting", decimalunits, "number", "grid in tab Sequence", ties},
    {"Correlation length analysis", decimalunits, "number", "", "distances of the example's whole numbers lie "
     "exactly on the histogram's bin edges, and in another unit rounding moves them across"},
    {"Minimal Spanning Tree analysis", decimalunits, "number", "", "edge lengths of the example's whole numbers lie "
     "exactly on the histogram's bin edges, and in another unit rounding moves them across"},
    {"Point events spectrum", decimalunits, "number", "", "at a trial period of 16/15 the example's whole-number "
     "times have phases exactly at the wrap limit, whose weight changes there, and in another unit rounding moves "
     "them across"},
    {"Two-sample tests", "", "number", "text in tab Coeff of variation | z :", "the logarithms of the values in "
     "another unit carry a constant whose rounding makes or breaks exact ties of the example's log deviations (4 and "
     "9 about 6), which the ranks take by exact equality", "Example"},
    {"Two-sample tests", "", "number", "text in tab Coeff of variation | p (two-tailed):", "as its z", "Example"},
    {"Contingency table (chi^2 etc.)", "", "box", "", counts},
    {"Contingency table", "", "number", "", counts},
    {"Contingency table", "", "unavailable", "", counts},
    {"Abundance distribution", "", "box", "", counts},
    {"Abundance distribution models", "", "number", "", counts},
    {"Alpha diversity indices", "", "unavailable", "", counts},
    {"Alpha diversity indices", "", "empty graph", "", counts},
    {"Alpha diversity indices", "", "number", "", counts},
    {"Alpha diversity indices", "", "axis", "", counts},
    {"Diversity profiles", "", "axis", "", counts},
    {"Diversity profiles", "", "fewer marks", "", counts},
    {"Diversity profiles", "", "number", "", counts},
    {"Diversity indices", "", "box", "", counts},
    {"Diversity t test", "", "box", "", counts},
    {"Diversity t tests", "", "number", "", counts},
    {"Diversity permutation test", "", "box", "", counts},
    {"Diversity permutation test", "", "number", "", counts},
    {"Taxonomic distinctness", "", "box", "", counts},
    {"Taxonomic distinctness with pooled 95% conf.", "", "number", "", counts},
    {"SHE analysis", "", "box", "", counts},
    {"SHE analysis", "", "number", "", counts},
    {"Shareholder quorum subsampling", "", "box", "", counts},
    {"Shareholder quorum subsampling", "", "unavailable", "", counts},
    {"Shareholder quorum subsampling", "", "number", "", counts},
    {"Individual rarefaction", "", "box", "", counts},
    {"Individual rarefaction", "", "empty graph", "", counts},
    {"Individual rarefaction", "", "number", "", counts},
    {"Individual rarefaction", "", "axis", "", counts},
    {"Quadrat counts", "", "box", "", counts},
    {"Quadrat counts", "", "unavailable", "", counts},
    {"Quadrat counts", "", "number", "", counts},
    {"Mantel-Cochran-Haenszel test", "", "unavailable", "", counts},
    {"Mantel-Cochran-Haenszel test", "", "number", "", counts},
    {"Multiple proportion CIs", "", "box", "", "the values are sample sizes and percentages"},
    {"Seriation", "", "box", "", counts},
    {"Seriation", "", "number", "", "the matrix is shown by the whole parts of its values (presence above 0)"},
    {"Sequence slotting", "", "box", "warning: Invalid constraint code", "the third group's values are constraint "
     "codes and sample numbers, taken by their whole parts"},
    {"Sequence slotting", "", "box", "error: Truncation of a number", "the third group's values are constraint "
     "codes and sample numbers, taken by their whole parts"},
    {"Parsimony (cladistic)", "", "box", "", "the values are character states 0 to 31"},
    {"Parsimony (cladistic)", "", "number", "", "the values are character states 0 to 31"},
    {"Parsimony (cladistic)", "", "unavailable", "", "the values are character states 0 to 31"},
    {"Genetic sequence statistics", "", "number", "", "the values are nucleotides coded 1 to 4"},
    {"Autoassociation", "", "box", "", "the values' whole parts are the states: near 1E-298 all are 0"},
    {"Walsh transform", "", "box", "", "the values are a binary series"},
    {"Walsh-Hadamard transform", "", "number", "", "the values are a binary series"},
    {"Walsh-Hadamard transform", "", "axis", "", "the values are a binary series"},
    {"Open Street Maps", "", "box", "", "the values are latitudes and longitudes in degrees"},
    {"Measure on image", "", "number", "", "the values are positions in an image's pixels and angles in degrees"},
    {"Circular analysis, one sample", "", "flattened marks", "", angles},
    {"Circular analysis, one sample", "", "number", "", angles},
    {"Circular analysis, one sample", "", "axis", "", angles},
    {"Circular analysis, two samples", "", "unavailable", "", angles},
    {"Circular analysis, two samples", "", "number", "", angles},
    {"Circular correlation", "", "unavailable", "", angles},
    {"Circular correlation", "", "number", "", angles},
    {"Spherical data / stereoplot", "", "number", "", angles},
    {"Radiocarbon calibration", "", "empty graph", "", ages},
    {"Radiocarbon calibration", "", "fewer marks", "", ages},
    {"Radiocarbon calibration", "", "unavailable", "", ages},
    {"Radiocarbon calibration", "", "number", "", ages},
    {"Radiocarbon calibration", "", "axis", "", ages},
    {"Box-Cox transformation", "", "number", "labels | Log likelihood", "the log likelihood of the transformed "
     "values adds lambda - 1 times the sum of the logarithms of the values"},
    {"Box-Cox transformation", "", "axis", "graph | y", "its curve is the log likelihood of the transformed values, "
     "which adds lambda - 1 times the sum of the logarithms of the values"},
    {"Mixture analysis", "", "number", "labels | Log lk.hood:", loglikelihood},
    {"Mixture analysis", "", "number", "labels | Akaike IC:", loglikelihood},
    {"ARMA models", "", "number", "labels | Log l.hood:", loglikelihood},
    {"ARMA models", "", "number", "labels | Akaike IC:", loglikelihood},
    {"Polynomial fit", "", "number", "labels | Akaike ICc:", akaike},
    {"Polynomial fit", "", "number", "text in tab Statistics | Akaike IC", akaike},
    {"Nonlinear fit", "", "number", "labels | Akaike ICc:", akaike},
    {"Sum-of-sinusoids fit", "", "number", "", "the periods are taken from their boxes, written with four significant "
     "digits, whose rounding is another in another unit; and the Akaike criterion adds 2k to the residual sum of "
     "squares"},
    {"Species packing (Gaussian)", "", "number", "", "the response curves are fitted to the logarithms of the values, "
     "which in another unit carry a constant (-345 at 1E-150) whose rounding moves the nearly flat response of "
     "Thickness (optimum 1097, far beyond the gradient) in its fourth digit"},
    {"Smoothing spline", "", "number", "", "the fit weighs the spline's roughness, in the unit of x cubed, against "
     "its misfit, in y's unit, through p in [0, 1] (p / (1 - p) scales with the unit cubed): in another unit p "
     "lies so near 0 or 1 that it rounds, and the misfit criterion is met with another spline"},
    {"Radar chart", "", "fewer marks", "", "its rings lie at round decimal values, and another unit has another "
     "count of them"},
    {"DBSCAN clustering", "", "number", "", "its epsilon, preset to a tenth of the largest distance, is taken from a "
     "number box of six decimals that holds at most 1000: below 1E-6 it rounds, above 1000 it is capped"},
    {"Kernel density map", "", "number", "", "its radius and area are taken from boxes written with four and five "
     "significant digits, whose rounding is another in another unit"},
    {"Kernel density map", "1E-298", "unavailable", "", "its densities per unit area of points near 1E-298 lie near "
     "1E596, beyond the range of numbers"},
    {"Landmarks linear regression", "", "axis", "graph in tab Deformations", "its deformation is drawn at the "
     "independent value of a box of three decimals, which rounds the middle of an x range below 0.001"},
    {"Constrained optimization", "", "axis", "graph in tab Optimization history | y", "its history draws the "
     "annealing's temperature, typed in a box, beside the penalty, which is in the levels' unit: in another unit the "
     "one or the other fills the axis"},
    {"Redundancy analysis", "", "axis", "graph in tab Scatter plot", rdatriplot},
    {"Redundancy analysis", "", "fewer marks", "graph in tab Scatter plot", rdatriplot},
    {"Redundancy analysis", "", "flattened marks", "graph in tab Scatter plot", rdatriplot},

    // Mended on other branches, to be dropped when they are merged: the
    // PCA's and shape PCA's absolute eigenvalue floors, CCA and RDA near
    // 1E-298, and the signs of the PLS and RDA axes.
    {"Principal components analysis", "2^-56", "empty graph", "", "mended on another branch: eigenvalue floor"},
    {"Principal components analysis", "2^-56", "number", "grid in tab Loadings", "mended on another branch: "
     "eigenvalue floor"},
    {"3D PCA (relative warps)", "2^-56", "box", "error: Total variance is zero", "mended on another branch: "
     "shape PCA's eigenvalue floor"},
    {"2D PCA (relative warps)", "2^-56", "box", "error: Total variance is zero", "mended on another branch: "
     "shape PCA's eigenvalue floor"},
    {"Canonical Correspondence", "1E-298", "number", "", "mended on another branch: CCA near 1E-298"},
    {"Redundancy Analysis (RDA)", "1E-298", "box", "error: Error in Gauss - ill conditioned matrix", "mended on "
     "another branch: RDA near 1E-298"},
    {"Two-block Partial Least Squares", "1E-150 1E-298", "number", "", "mended on another branch: axis signs",
     "Example"},
    {"Two-block Partial Least Squares", "1E-150 1E-298", "axis", "", "mended on another branch: axis signs",
     "Example"},
    {"Redundancy analysis", "1E100", "number", "grid in tab Scores", "mended on another branch: axis signs",
     "Example"},
};

// Runs left out: a command at a unit where it cannot end within the bound,
// by design, and why.
struct Tnotrun {
  const char* handler;
  const char* unit;
  const char* reason;
};
const Tnotrun notrun[] = {
    {"MenuItemQuadratcountsClick", "2^40",
     "the values are counts of individuals, and its permutation test places each individual in a quadrat, 9999 "
     "times: counts near 1E13 take years"},
};

bool runs(const Tmenucommand& command, const char* unit) {
  return std::none_of(std::begin(notrun), std::end(notrun), [&](const Tnotrun& n) {
    return command.handler == QLatin1String(n.handler) && qstrcmp(unit, n.unit) == 0;
  });
}

bool listed(const QString& window, const QString& unit, const QString& sheet, const QString& kind,
            const QString& what) {
  return std::any_of(std::begin(prescribed), std::end(prescribed), [&](const Texpected& e) {
    return window == QLatin1String(e.window) &&
           (!*e.units || QString::fromLatin1(e.units).split(u' ').contains(unit)) &&
           (!*e.sheet || sheet == QLatin1String(e.sheet)) && kind == QLatin1String(e.kind) &&
           what.startsWith(QLatin1String(e.what));
  });
}

// One window as a run left it, or as it was once its compute buttons were
// pressed.
struct Tshownwindow {
  QString name;   // its class, its order among the windows of the class, and whether pressed
  QString title;  // its caption
  bool pressed = false;
  std::vector<test::Tshowntable> tables;
  std::vector<test::Tdrawngraph> graphs;
};

struct Tshown {
  QStringList boxes;
  std::vector<Tshownwindow> windows;
  const Tshownwindow* find(const QString& name) const {
    for (const Tshownwindow& w : windows)
      if (w.name == name) return &w;
    return nullptr;
  }
};

// One difference found: its kind, the window and what shows it, and whether
// it shows once the window's compute buttons were pressed.
struct Tdifference {
  QString kind;
  QString window;
  QString what;
  QString detail;
  bool pressed = false;
};

// The names of a table's cells that show an unavailable value, one entry per
// such word.
std::multiset<QString> unavailablecells(const test::Tshowntable& table) {
  std::multiset<QString> names;
  for (qsizetype i = 0; i < table.cells.size(); ++i)
    for (qsizetype k = test::unavailablewords(table.cells[i]).size(); k > 0; --k) names.insert(table.names.value(i));
  return names;
}

const test::Tshowntable* tableat(const Tshownwindow& w, const QString& where) {
  for (const test::Tshowntable& t : w.tables)
    if (t.where == where) return &t;
  return nullptr;
}

// The cells of the scaled window's tables that show an unavailable value
// beyond those of the window in the sheet's own unit.
void unavailabledifferences(const Tshownwindow& own, const Tshownwindow& scaled, std::vector<Tdifference>& found) {
  for (const test::Tshowntable& table : scaled.tables) {
    const test::Tshowntable* before = tableat(own, table.where);
    std::multiset<QString> extra = unavailablecells(table);
    if (before)
      for (const QString& name : unavailablecells(*before))
        if (auto it = extra.find(name); it != extra.end()) extra.erase(it);
    if (!extra.empty())
      found.push_back({QStringLiteral("unavailable"), scaled.title, table.where,
                       QStringList(extra.begin(), extra.end()).join(QStringLiteral(" | "))});
  }
}

double extent(const QRectF& box) { return std::max(box.width(), box.height()); }

// The graphs that draw less in the scaled window: nothing where the sheet
// in its own unit drew data, fewer things, or things shrunk to a point or a
// line where they had a size (a curve that fell to zero).
void graphdifferences(const Tshownwindow& own, const Tshownwindow& scaled, std::vector<Tdifference>& found) {
  const std::size_t n = std::min(own.graphs.size(), scaled.graphs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const test::Tdrawngraph &a = own.graphs[i], &b = scaled.graphs[i];
    if (a.where != b.where || !a.datadrawn) continue;
    if (!b.datadrawn) {
      found.push_back({QStringLiteral("empty graph"), scaled.title, b.where, QString()});
    } else if (b.datamarks.size() < a.datamarks.size()) {
      found.push_back({QStringLiteral("fewer marks"), scaled.title, b.where,
                       QStringLiteral("%1 instead of %2").arg(b.datamarks.size()).arg(a.datamarks.size())});
    } else if (b.datamarks.size() == a.datamarks.size()) {
      int flattened = 0;
      for (std::size_t k = 0; k < a.datamarks.size(); ++k)
        if (extent(a.datamarks[k]) > 4 && extent(b.datamarks[k]) < 1) ++flattened;
      if (flattened > 0)
        found.push_back({QStringLiteral("flattened marks"), scaled.title, b.where,
                         QStringLiteral("%1 of %2").arg(flattened).arg(a.datamarks.size())});
    }
  }
}

// The power of the unit's factor found for each number and axis of a command's
// windows in an earlier unit, by the window, table, cell and number.
using Tunitpowers = std::map<QString, int>;

// Whether a number or an axis of the scaled result follows the unit: it
// matches the one in the sheet's own unit at the power of the factor found
// for it in an earlier unit, else at any power (which is then its power,
// unless it matches at every power, as a zero does). One that cannot follow
// because a double cannot hold it at that power is skipped: the checks of
// unavailable values speak for it.
enum class Tfollows { yes, no, cannot };
Tfollows follows(const std::function<test::Tscaledmatch(int)>& matchat, bool anypower, std::optional<int>& power) {
  if (power) {
    const test::Tscaledmatch match = matchat(*power);
    return match == test::Tscaledmatch::same ? Tfollows::yes
           : match == test::Tscaledmatch::beyond ? Tfollows::cannot : Tfollows::no;
  }
  bool beyond = false;
  // The powers nearest 0 first: a number printed with few digits may match
  // two.
  for (int k = 0; k <= 2 * test::greatestunitpower; ++k) {
    const int m = k % 2 ? (k + 1) / 2 : -k / 2;
    if (m < test::leastunitpower) continue;
    const test::Tscaledmatch match = matchat(m);
    if (match == test::Tscaledmatch::same) {
      if (!anypower) power = m;
      return Tfollows::yes;
    }
    beyond = beyond || match == test::Tscaledmatch::beyond;
  }
  return beyond ? Tfollows::cannot : Tfollows::no;
}

// Whether every number of a scaled cell follows the unit, and the rest of
// its text reads the same.
bool cellfollows(const QString& own, const QString& scaled, double factor, const QString& key, Tunitpowers& powers) {
  const test::Tcellnumbers a = test::cellnumbers(own), b = test::cellnumbers(scaled);
  if (a.frame != b.frame) return false;
  for (std::size_t k = 0; k < a.numbers.size(); ++k) {
    const QString numberkey = key + QStringLiteral("|%1").arg(k);
    std::optional<int> power;
    if (auto it = powers.find(numberkey); it != powers.end()) power = it->second;
    const auto matchat = [&](int m) { return test::scaledmatch(a.numbers[k], b.numbers[k], factor, m); };
    if (follows(matchat, a.numbers[k].value == 0, power) == Tfollows::no) return false;
    if (power) powers[numberkey] = *power;
  }
  return true;
}

// The tables of a window by their place, a place that shows twice numbered.
std::map<QString, const test::Tshowntable*> tablesbyplace(const Tshownwindow& w) {
  std::map<QString, const test::Tshowntable*> tables;
  for (const test::Tshowntable& t : w.tables) {
    QString key = t.where;
    for (int k = 2; tables.count(key); ++k) key = t.where + QStringLiteral(" #%1").arg(k);
    tables[key] = &t;
  }
  return tables;
}

// The cells of the scaled window's tables whose numbers do not follow the
// unit or whose text differs, and the tables and cells one window shows and
// the other does not. A cell that shows an unavailable value is left to the
// check of unavailable values.
void numberdifferences(const Tshownwindow& own, const Tshownwindow& scaled, double factor, Tunitpowers& powers,
                       std::vector<Tdifference>& found) {
  const auto add = [&](const QString& where, const QString& detail) {
    found.push_back({QStringLiteral("number"), scaled.title, where, detail});
  };
  const std::map<QString, const test::Tshowntable*> before = tablesbyplace(own), after = tablesbyplace(scaled);
  for (const auto& [where, table] : after)
    if (!before.count(where)) add(where, QStringLiteral("a table the sheet in its own unit does not show"));
  for (const auto& [where, table] : before) {
    const auto it = after.find(where);
    if (it == after.end()) {
      add(where, QStringLiteral("the table is missing"));
      continue;
    }
    const test::Tshowntable& other = *it->second;
    if (other.cells.size() != table->cells.size()) {
      add(where, QStringLiteral("%1 cells instead of %2").arg(other.cells.size()).arg(table->cells.size()));
      continue;
    }
    for (qsizetype i = 0; i < other.cells.size(); ++i) {
      if (!test::unavailablewords(other.cells[i]).isEmpty()) continue;
      const QString key = own.name + u'|' + where + QStringLiteral("|%1").arg(i);
      if (!cellfollows(table->cells[i], other.cells[i], factor, key, powers))
        add(where + QStringLiteral(" | ") + table->names.value(i), table->cells[i] + u'\t' + other.cells[i]);
    }
  }
}

// The axes of the scaled window's graphs whose range does not follow the
// unit, of the graphs that draw data in the sheet's own unit.
void axisdifferences(const Tshownwindow& own, const Tshownwindow& scaled, double factor, Tunitpowers& powers,
                     std::vector<Tdifference>& found) {
  const std::size_t n = std::min(own.graphs.size(), scaled.graphs.size());
  for (std::size_t i = 0; i < n; ++i) {
    const test::Tdrawngraph &a = own.graphs[i], &b = scaled.graphs[i];
    if (a.where != b.where || !a.datadrawn || a.viewport == QLatin1String("none") ||
        b.viewport == QLatin1String("none"))
      continue;
    const struct {
      const char* name;
      test::Taxisrange own, scaled;
    } axes[] = {{"x", {a.xstart, a.xend, a.logx}, {b.xstart, b.xend, b.logx}},
                {"y", {a.ystart, a.yend, a.logy}, {b.ystart, b.yend, b.logy}}};
    for (const auto& axis : axes) {
      const QString key = own.name + u'|' + a.where + QStringLiteral("|%1|").arg(i) + QLatin1String(axis.name);
      std::optional<int> power;
      if (auto it = powers.find(key); it != powers.end()) power = it->second;
      const auto matchat = [&](int m) { return test::scaledaxismatch(axis.own, axis.scaled, factor, m); };
      if (follows(matchat, false, power) == Tfollows::no)
        found.push_back({QStringLiteral("axis"), scaled.title, a.where + QStringLiteral(" | ") + axis.name,
                         QStringLiteral("%1 to %2\t%3 to %4")
                             .arg(axis.own.start).arg(axis.own.end).arg(axis.scaled.start).arg(axis.scaled.end)});
      if (power) powers[key] = *power;
    }
  }
}

std::vector<Tdifference> differences(const Tshown& own, const Tshown& scaled, const Tmenucommand& command,
                                     double factor, Tunitpowers& powers) {
  std::vector<Tdifference> found;
  for (const QString& box : scaled.boxes)
    if (!own.boxes.contains(box)) found.push_back({QStringLiteral("box"), command.caption, box, QString()});
  for (const Tshownwindow& w : scaled.windows)
    if (const Tshownwindow* before = own.find(w.name)) {
      const std::size_t first = found.size();
      unavailabledifferences(*before, w, found);
      graphdifferences(*before, w, found);
      axisdifferences(*before, w, factor, powers, found);
      numberdifferences(*before, w, factor, powers, found);
      for (std::size_t k = first; k < found.size(); ++k) found[k].pressed = w.pressed;
    }
  return found;
}

// The commands of a sheet and selection run in this many shares, every
// share-th command in one, so that no share runs for long.
constexpr int commandshares = 2;

// A pass: the sheet, the selection and the share of the commands.
using Tpassparam = std::tuple<int, Tselectionshape, int>;

class ScalePass : public test::SheetSweepTest, public ::testing::WithParamInterface<Tpassparam> {
 protected:
  ScalePass() : SheetSweepTest(commandbound, test::Tinputanswers::proposed) {}

  // Runs the command on the sheet in fresh windows, and presses their compute
  // buttons.
  Tshown run(const Tmenucommand& command, const Tawkwardsheet& sheet) {
    closewindows();
    runonsheet(command, sheet);
    Tshown shown;
    look(shown, false);
    test::pressanalyses(int(std::chrono::milliseconds(commandbound).count()));
    EXPECT_TRUE(test::finishwork(int(std::chrono::milliseconds(commandbound).count())));
    look(shown, true);
    shown.boxes = runboxes();
    return shown;
  }

 private:
  // Adds the windows on the screen as they are now.
  static void look(Tshown& shown, bool pressed) {
    std::map<QString, int> seen;
    for (QWidget* window : test::shownwindows()) {
      const QString classname = QString::fromLatin1(window->metaObject()->className());
      const QString name = classname + QStringLiteral("#%1").arg(seen[classname]++) +
                           (pressed ? QStringLiteral(" pressed") : QString());
      shown.windows.push_back({name, window->windowTitle(), pressed, test::showntables(window),
                               test::showngraphs(window)});
    }
  }
};

// Each command runs once on the sheet in its own unit and once in each other
// unit, and each other unit's run is compared with that one.
TEST_P(ScalePass, EveryWindowShowsInAnyUnitWhatItShowsInItsOwn) {
  const auto [sheetindex, shape, share] = GetParam();
  const char* const sheetname = sheets[sheetindex].name;
  const Tawkwardsheet own = test::shaped(sheets[sheetindex].sheet(), shape);
  std::vector<Tawkwardsheet> scaled;
  for (const Tunit& unit : units)
    scaled.push_back(
        test::scaledsheet(own, unit.factor, own.name + QStringLiteral(" times ") + QLatin1String(unit.name)));
  const std::string shapename = test::shapename(shape).toStdString();
  const test::Tsharerun done = test::runshare(test::boundcommands(), share, commandshares, [&](const Tmenucommand& command) {
    const auto start = std::chrono::steady_clock::now();
    const Tshown before = run(command, own);
    Tunitpowers powers;
    int found = 0;
    for (std::size_t u = 0; u < std::size(units); ++u) {
      if (!runs(command, units[u].name)) continue;
      for (const Tdifference& d : differences(before, run(command, scaled[u]), command, units[u].factor, powers)) {
        if (listed(d.window, QLatin1String(units[u].name), QLatin1String(sheetname), d.kind, d.what)) continue;
        std::printf("HIT\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", command.handler.toUtf8().constData(), sheetname,
                    units[u].name, shapename.c_str(), d.pressed ? "pressed" : "as opened", d.kind.toUtf8().constData(),
                    d.window.toUtf8().constData(), d.what.toUtf8().constData(), d.detail.toUtf8().constData());
        ++found;
      }
    }
    if (found > 0)
      ADD_FAILURE() << command.caption.toStdString() << ": " << found << " differences in other units, listed above";
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  std::printf("COMMANDS\t%s\t%s\t%d, the slowest %s (%.1f s)\n", sheetname, shapename.c_str(), done.ran,
              done.slowest.toUtf8().constData(), done.slowestseconds);
}

std::string testname(const ::testing::TestParamInfo<Tpassparam>& info) {
  const auto [index, shape, share] = info.param;
  std::string name = std::string(sheets[index].name) + '_';
  for (QChar ch : test::shapename(shape))
    name += ch == u' ' ? '_' : char(ch.unicode());
  return name + "_share" + std::to_string(share + 1);
}

// One test, and one ctest entry, per sheet, selection and share of the
// commands.
INSTANTIATE_TEST_SUITE_P(EverySheet, ScalePass,
                         ::testing::Combine(::testing::Range(0, int(std::size(sheets))),
                                            ::testing::ValuesIn(test::selectionshapes),
                                            ::testing::Range(0, commandshares)),
                         testname);

// The pass's readers see what they look for: the words of unavailable
// values, and a sheet in another unit.
TEST(ScalePassChecks, FindUnavailableValuesAndScaleSheets) {
  EXPECT_EQ(test::unavailablewords(QStringLiteral("r:\tNA\np: N/A (NAN)\tNAME\tNaCl\tN/A2\tDNA")),
            (QStringList{"NAN", "NA", "N/A"}));
  const test::Tawkwardsheet sheet{QStringLiteral("s"), {}, {{"A", "-", {"2.5", "?", ""}}, {"G", "Group", {"a", "b", "c"}}}};
  const test::Tawkwardsheet scaled = test::scaledsheet(sheet, 1e-150, QStringLiteral("t"));
  EXPECT_EQ(scaled.name, "t");
  EXPECT_EQ(scaled.columns[0].cells, (QStringList{"2.5E-150", "?", ""}));
  EXPECT_EQ(scaled.columns[1].cells, sheet.columns[1].cells);
  // Times a power of two a number keeps its digits exactly.
  const test::Tawkwardsheet small = test::scaledsheet({QStringLiteral("s"), {}, {{"A", "-", {"60.42"}}}}, 0x1p-20,
                                                       QStringLiteral("t"));
  double value = 0;
  ASSERT_TRUE(texttofloat(small.columns[0].cells[0], u'.', value));
  EXPECT_EQ(value, 60.42 * 0x1p-20);
}

// The numbers of a cell: those that stand alone, each with the unit of its
// last printed digit; the rest is the text that must read the same.
TEST(ScalePassChecks, ReadTheNumbersOfACell) {
  const double infinity = std::numeric_limits<double>::infinity();
  const test::Tcellnumbers read = test::cellnumbers(
      QStringLiteral("PC1 x2: -1.5E-05, 12.5% (0.001) 5.831E-0008 0 0.00 p<0.01 y = -275.8x² + 4E-06 > 1E308"));
  EXPECT_EQ(read.frame, "PC1 x2: #, #% (#) # # # p<# y = #x² + # #");
  const test::Tprintednumber expected[] = {{-1.5e-5, 1e-6}, {12.5, 0.1},   {0.001, 0.001}, {5.831e-8, 1e-11},
                                           {0, 0},          {0, 0.01},     {0.01, 0.01},   {-275.8, 0.1},
                                           {4e-6, 1e-6},    {infinity, infinity}};
  ASSERT_EQ(read.numbers.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_DOUBLE_EQ(read.numbers[i].value, expected[i].value) << i;
    EXPECT_DOUBLE_EQ(read.numbers[i].lastdigit, expected[i].lastdigit) << i;
  }
}

// A number in another unit against the number in the sheet's own unit.
TEST(ScalePassChecks, CompareANumberInAnotherUnit) {
  using test::Tscaledmatch;
  const struct {
    const char* own;
    const char* scaled;
    double factor;
    int power;
    Tscaledmatch match;
  } cases[] = {
      {"12.345", "1.1773E-05", 0x1p-20, 1, Tscaledmatch::same},       // 1.17731...E-05
      {"12.345", "1.1773E-05", 0x1p-20, 0, Tscaledmatch::different},
      {"12.345", "1.1775E-05", 0x1p-20, 1, Tscaledmatch::different},
      {"230.9", "2.1E-10", 0x1p-20, 2, Tscaledmatch::same},           // 2.10002E-10, its zeros dropped
      {"-0.76022", "-7.25E-07", 0x1p-20, 1, Tscaledmatch::same},      // -7.25002E-07
      {"12.35", "0.01", 0x1p-10, 1, Tscaledmatch::different},         // 0.01206: fixed decimals lost
      {"12.35", "0.00", 0x1p-10, 1, Tscaledmatch::different},
      {"0.5", "0.5", 0x1p40, 0, Tscaledmatch::same},
      {"0.5", "0.56", 0x1p40, 0, Tscaledmatch::different},
      {"0", "0.000", 0x1p-20, 1, Tscaledmatch::same},
      {"0", "1E-17", 0x1p-20, 1, Tscaledmatch::different},            // an exact zero is no rounding residue
      {"3.5", "0", 0x1p-20, 1, Tscaledmatch::different},
      {"0.00", "3.1E-09", 0x1p-20, 1, Tscaledmatch::same},            // 0.0033 printed with two decimals
      {"10", "1E-297", 1e-298, 1, Tscaledmatch::same},
      {"9.762075", "0", 1e-298, 1, Tscaledmatch::different},
      {"1E-10", "0", 1e-298, 2, Tscaledmatch::beyond},                // 1E-606
      {"4.5E10", "> 1E308", 1e100, 3, Tscaledmatch::beyond},          // 4.5E310
      {"0.15686", "> 1E308", 1e-298, 1, Tscaledmatch::different},
      {"24.9769619491837", "2.49769619491E-297", 1e-298, 1, Tscaledmatch::same},  // all digits, and rounding
      {"24.9769619491837", "2.54868434113349E-297", 1e-298, 1, Tscaledmatch::different},
  };
  for (const auto& c : cases) {
    const test::Tcellnumbers own = test::cellnumbers(QString::fromLatin1(c.own));
    const test::Tcellnumbers scaled = test::cellnumbers(QString::fromLatin1(c.scaled));
    EXPECT_EQ(test::scaledmatch(own.numbers.at(0), scaled.numbers.at(0), c.factor, c.power), c.match)
        << c.own << " and " << c.scaled << " at power " << c.power;
  }
}

// An axis in another unit against the axis in the sheet's own unit, within
// the rounding of autoscale.
TEST(ScalePassChecks, CompareAnAxisInAnotherUnit) {
  using test::Tscaledmatch;
  const struct {
    test::Taxisrange own, scaled;
    double factor;
    int power;
    Tscaledmatch match;
  } cases[] = {
      {{0, 8}, {0, 8 * 0x1p-20}, 0x1p-20, 1, Tscaledmatch::same},
      {{4, 8}, {4.19 * 0x1p-20, 8.39 * 0x1p-20}, 0x1p-20, 1, Tscaledmatch::same},  // rounded in that unit
      {{4, 8}, {4 * 0x1p-20, 8 * 0x1p-20}, 0x1p-20, 0, Tscaledmatch::different},
      {{50, 80}, {0, 8e101}, 1e100, 1, Tscaledmatch::different},  // the smallest searched from 1E30
      {{50, 80}, {50, 80}, 0x1p-20, 0, Tscaledmatch::same},       // an axis without a unit
      {{8, 4}, {8e-150, 4e-150}, 1e-150, 1, Tscaledmatch::same},  // reversed
      {{0, 2, true}, {-150, -148, true}, 1e-150, 1, Tscaledmatch::same},  // powers of ten
      {{0, 2, true}, {0, 2, true}, 1e-150, 1, Tscaledmatch::different},
      {{1e10, 2e10}, {0, 0}, 1e-298, 2, Tscaledmatch::beyond},   // 1E-586
  };
  for (const auto& c : cases)
    EXPECT_EQ(test::scaledaxismatch(c.own, c.scaled, c.factor, c.power), c.match)
        << c.own.start << " to " << c.own.end << " at power " << c.power;
}

// Input queries are answered as they propose, a first block's size with 2;
// the other queries that propose nothing are cancelled.
TEST(ScalePassChecks, AnswerInputQueriesAsTheyPropose) {
  test::TproposingDialogs dialogs;
  QString value = QStringLiteral("1");
  EXPECT_TRUE(dialogs.inputquery(QStringLiteral("Insert more rows"), QStringLiteral("Number of rows:"), value));
  EXPECT_EQ(value, "1");
  value.clear();
  EXPECT_TRUE(dialogs.inputquery(QStringLiteral("Canonical correspondence"), QStringLiteral("No. of environ. vars:"),
                                 value));
  EXPECT_EQ(value, "2");
  value.clear();
  EXPECT_FALSE(dialogs.inputquery(QStringLiteral("Fill selected area"), QStringLiteral("Value:"), value));
  EXPECT_FALSE(dialogs.confirm(QStringLiteral("Save changes?"), true));
}

}  // namespace
}  // namespace vemra
