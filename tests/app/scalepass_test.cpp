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
#include <limits>

#include <numerics/numbertext.h>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/resultfaults.h"
#include "../support/scalednumbers.h"
#include "../support/sheetsweep.h"
#include "../support/shownresults.h"
#include "../support/unitcomparison.h"
#include "../support/unitexceptions.h"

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
    // Values below 1 are all character state 0: every character is constant,
    // every tree has length 0, and its branch-and-bound search evaluates
    // every tree of 30 taxa.
    {"MenuItemParsimonyClick", "2^-20", "all characters constant: a search over every tree of 30 taxa"},
    {"MenuItemParsimonyClick", "2^-40", "all characters constant: a search over every tree of 30 taxa"},
    {"MenuItemParsimonyClick", "2^-56", "all characters constant: a search over every tree of 30 taxa"},
    {"MenuItemParsimonyClick", "1E-150", "all characters constant: a search over every tree of 30 taxa"},
    {"MenuItemParsimonyClick", "1E-298", "all characters constant: a search over every tree of 30 taxa"},
};

bool runs(const Tmenucommand& command, const char* unit) {
  return std::none_of(std::begin(notrun), std::end(notrun), [&](const Tnotrun& n) {
    return command.handler == QLatin1String(n.handler) && qstrcmp(unit, n.unit) == 0;
  });
}

// The differences of a run at a factor from the run in the sheet's own
// unit: a message box the sheet in its own unit does not show, and the
// windows' differences.
std::vector<test::Tunitdifference> differences(const test::Tshownrun& own, const test::Tshownrun& scaled,
                                               const Tmenucommand& command, double factor, test::Tunitpowers& powers) {
  std::vector<test::Tunitdifference> found;
  for (const QString& box : scaled.boxes)
    if (!own.boxes.contains(box)) found.push_back({QStringLiteral("box"), command.caption, box, QString()});
  for (test::Tunitdifference& d : test::unitdifferences(own, scaled, factor, powers)) found.push_back(std::move(d));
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
    const test::Tshownrun before = runpressed(command, own);
    test::Tunitpowers powers;
    int found = 0;
    for (std::size_t u = 0; u < std::size(units); ++u) {
      if (!runs(command, units[u].name)) continue;
      for (const test::Tunitdifference& d :
           differences(before, runpressed(command, scaled[u]), command, units[u].factor, powers)) {
        if (test::rightunitdifference(d.window, QLatin1String(units[u].name), test::decimalfactor(units[u].factor),
                                      QLatin1String(sheetname), d.kind, d.what))
          continue;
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
