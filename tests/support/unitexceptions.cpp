/*
 * Decides whether a difference between a command's results on a sheet and on the same sheet in
 * another unit is right to have, by looking it up in a constant table. A row names a window, a
 * kind and the start of a place, and may narrow itself to some units or to one sheet.
 * rightunitdifference looks for a row that agrees in all these fields at once, so the order of the
 * rows does not change the answer. A difference that no row covers gives false. Nothing is kept
 * between calls, and the reasons take no part in the matching.
 */
#include "unitexceptions.h"

#include <QStringList>

#include <algorithm>

namespace vemra::test {

namespace {

// A difference from the sheet in its own unit that is right: the window (by
// its caption; a box by its command's caption), the units where it shows
// (their names, separated by blanks; "decimal" for every factor that is no
// power of two, where the sheet's values lose their binary digits; empty for
// every one), the kind of
// difference ("box", "unavailable", "empty graph", "fewer marks", "flattened
// marks", "number", "axis"), what shows it or the start of it (the box's
// text, the table or graph's place, a number's table and cell as "table |
// cell", an axis as "graph | x" or "graph | y"; empty for anything), why, and
// the sheet where it shows (empty for both).
struct Texpected {
  // Compared whole and by case, so "Two-sample tests" does not cover "Two-sample paired tests".
  // Where a command and its window have different captions, each needs its own rows: the boxes of
  // "Contingency table (chi^2 etc.)" stand apart from the numbers of "Contingency table".
  const char* window;
  // The names are separated by exactly one blank and compared whole: "2^40 2^56 1E100" holds for
  // these three units and no others. A second blank in a row would add an empty name to the list.
  const char* units;
  // Must be spelt exactly as the difference's kind. unitdifferences gives all the kinds but "box",
  // since it leaves message boxes aside.
  const char* kind;
  // Only the start is compared, so its length sets how much the row covers. "labels | Cophen.
  // corr.:" takes in that one label, while "grid in tab Summary" takes in every cell of that grid,
  // and also a place that goes on after these words, such as one numbered " #2".
  const char* what;
  // For the reader only: the code does not look at it. Rows with the same cause share one of the
  // constants below, and "as its z" refers to the row before it, so those two belong together.
  const char* reason;
  // Last, and with a default, so that most rows can leave it out. The default is an empty text and
  // not a null pointer because rightunitdifference reads its first character.
  const char* sheet = "";
};

// Stands for a class of units and is not a unit's name: a row with it matches through the decimal
// argument of rightunitdifference. That function spells the word out again, so the two must change
// together.
const char* const decimalunits = "decimal";

// The values mean other things in another unit: they are counts, codes,
// character states, angles, positions in pixels, map coordinates or ages; or
// the window's method works in the data's unit by design: a logarithm of the
// values, a density per unit, a value taken from a box with few digits.
const char* const counts = "the values are counts of individuals: below 1 they are no counts, near 1E100 beyond "
                           "what whole numbers can count";
// An angle times a factor is another direction, not the same one in another unit: 90 degrees times
// 4 is 360, which points the same way as 0. The results then follow no power of the factor.
const char* const angles = "the values are angles in degrees";
// Calibration looks an age up on a curve of fixed years, so an age times a factor is read at
// another place of the curve or falls outside it.
const char* const ages = "the values are radiocarbon ages in years";
// With a factor of 1024, whose logarithm is about 6.93, each value's log density falls by 6.93.
// For 10 values a log likelihood of -50 becomes about -119.3, which is -50 times no whole power of
// 1024. The Akaike criterion, 2k less twice the log likelihood, rises by about 138.6.
const char* const loglikelihood = "a log likelihood of measured values is that of a density per unit of the data: "
                                  "it changes by n ln(factor) with the unit, and the Akaike criterion with it";
// A sum of squares of 12 with k = 3 gives 12 + 6 = 18. At a factor of 10 the sum becomes 1200 and
// the criterion 1206, not the 1800 that the second power would ask for, because the 6 does not
// grow with it.
const char* const akaike = "the Akaike criterion adds 2k to the residual sum of squares, which is in the data's unit "
                           "squared";
// At a large factor the axes stretch to the sites' scores and the arrows without a unit shrink
// towards a point; at a small one the sites do. That is why the same plot has a row for its axes,
// one for fewer marks and one for flattened marks. The box of "Redundancy Analysis (RDA)" has
// another cause and its own reason.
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
// The rows are alternatives, and each covers one kind of difference, so a window that differs in
// several ways has several rows. An empty field widens a row to everything, so it belongs only
// where the cause holds everywhere: counts are wrong in any other unit, but ties come apart only
// at decimal factors. With decimalunits a clustering's flattened marks are accepted at 1E100 and
// still reported at 2^40, where the values keep their binary digits.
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
    {"DBSCAN clustering", "2^40 2^56 1E100", "number", "", "its epsilon, preset to a tenth of the largest distance, "
     "is capped at 1000, the most its number box holds"},
    {"Kernel density map", "", "number", "", "its radius and area are taken from boxes written with four and five "
     "significant digits, whose rounding is another in another unit"},
    {"Kernel density map", "1E-298", "unavailable", "", "its densities per unit area of points near 1E-298 lie near "
     "1E596, beyond the range of numbers"},
    {"Redundancy Analysis (RDA)", "1E-298", "box", "error: SVD did not converge", "its responses near 1E-298 have "
     "eigenvalues in their unit squared, near 1E-596, beyond the range of numbers: the decomposition of the fitted "
     "values in the data's unit does not converge"},
    {"Landmarks linear regression", "", "axis", "graph in tab Deformations", "its deformation is drawn at the "
     "independent value of a box of three decimals, which rounds the middle of an x range below 0.001"},
    {"Constrained optimization", "", "axis", "graph in tab Optimization history | y", "its history draws the "
     "annealing's temperature, typed in a box, beside the penalty, which is in the levels' unit: in another unit the "
     "one or the other fills the axis"},
    {"Redundancy analysis", "", "axis", "graph in tab Scatter plot", rdatriplot},
    {"Redundancy analysis", "", "fewer marks", "graph in tab Scatter plot", rdatriplot},
    {"Redundancy analysis", "", "flattened marks", "graph in tab Scatter plot", rdatriplot},

};

}  // namespace

// The caller says through decimal whether the factor is no power of two; it is not worked out from
// the unit's name. For "Kernel density map" with "unavailable" at 1E-298, the row for its numbers
// fails on the kind and the next one agrees, so the answer is true. The same difference at 1E100
// finds no row and gives false.
bool rightunitdifference(const QString& window, const QString& unit, bool decimal, const QString& sheet,
                         const QString& kind, const QString& what) {
  // The ends come from the array itself, so a row can be added without changing a count, and the
  // search stops at the first row that agrees.
  return std::any_of(std::begin(prescribed), std::end(prescribed), [&](const Texpected& e) {
    // Splitting compares whole names, where a search within the text would find "1E10" in "1E100".
    // An empty field splits into one empty name and not into none, so the test below looks at the
    // field itself first.
    const QStringList units = QString::fromLatin1(e.units).split(u' ');
    // Empty units and an empty sheet need their own test to mean "every one", while an empty what
    // needs none, as a text starts with the empty text. Window and kind have no such wildcard. At
    // 1E100 a row for "decimal" does not list the unit's name and agrees only because decimal is
    // true; at 2^40, with decimal false, it does not agree. The row for DBSCAN agrees at 2^40 by
    // name, but not at 1E-150, decimal or not.
    return window == QLatin1String(e.window) &&
           (!*e.units || units.contains(unit) || (decimal && units.contains(QLatin1String("decimal")))) &&
           (!*e.sheet || sheet == QLatin1String(e.sheet)) && kind == QLatin1String(e.kind) &&
           what.startsWith(QLatin1String(e.what));
  });
}

}  // namespace vemra::test
