#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <analyses/univariate/fandtUnit.h>
#include <analyses/univariate/onesampleUnit.h>
#include <kit/commands.h>
#include <platform/markuptext.h>

#include "../support/awkwardsheets.h"
#include "../support/everycommand.h"
#include "../support/longnumbersheets.h"
#include "../support/memorylimit.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

// The size a window is looked at: as it opens, or as small as the user can
// make it, where a text wider than its box scrolls instead of fitting.
enum class Tsize { standard, smallest };

// The smallest size the user can give the window: its minimum size where it
// has one, else the least size its layout allows.
QSize smallestsize(const QWidget& window) {
  const QSize least = window.minimumSizeHint();
  return {window.minimumWidth() > 0 ? window.minimumWidth() : least.width(),
          window.minimumHeight() > 0 ? window.minimumHeight() : least.height()};
}

// Gives the window a new size and lets it lay out its texts again.
void resizewindow(QWidget& window, const QSize& size) {
  window.resize(size);
  QCoreApplication::processEvents();
}

class ResultTextLayout : public test::ProgramTest {
 protected:
  test::TdialogScope scope;
  std::set<const TmarkupText*> checked;

  // Checks each result text of the open windows not checked before, at the
  // size asked for, and returns those it checked. A window looked at in its
  // smallest size gets its own size back afterwards.
  std::vector<const TmarkupText*> checkopentexts(Tsize size = Tsize::standard) {
    EXPECT_TRUE(test::finishwork(600000));
    std::vector<const TmarkupText*> found;
    for (TmarkupText* text : mainForm->findChildren<TmarkupText*>()) {
      if (checked.count(text) || !text->window()->isVisible()) continue;
      test::bringtofront(text);
      if (!text->isVisible()) continue;  // a pop-up note, shown only when asked for
      checked.insert(text);
      found.push_back(text);
      QWidget& window = *text->window();
      const QSize opened = window.size();
      if (size == Tsize::smallest) resizewindow(window, smallestsize(window));
      expectcolumns(*text, size == Tsize::smallest ? Toverflow::scrolls : Toverflow::fault);
      if (size == Tsize::smallest) resizewindow(window, opened);
    }
    return found;
  }

  static void expectcolumns(const TmarkupText& text, Toverflow overflow) {
    const QStringList faults = text.layoutfaults(overflow);
    EXPECT_TRUE(faults.isEmpty()) << text.window()->windowTitle().toStdString() << " at "
                                  << text.window()->width() << " x " << text.window()->height() << "\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
  }

  // Closes the windows on the screen, and forgets their texts.
  void closewindows() {
    for (QWidget* window : test::shownwindows()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    checked.clear();
  }

  // Runs every command on the sheet, afresh for each (the Edit menu's
  // commands change it), and checks the texts of the windows it opened.
  void checkeverycommand(const test::Tawkwardsheet& sheet, Tsize size) {
    test::putsheet(sheet);
    test::runeverycommand([&] {
      checkopentexts(size);
      test::putsheet(sheet);
    });
    EXPECT_GE(checked.size(), 30u);  // the sweep reached the windows with result texts
  }
};

// Every window with a result text, run on a sheet and shown at its default
// size: in each of its texts, each tabbed line keeps to one line within the
// box and each of its cells starts at its column. At the window's smallest
// size a text may scroll sideways, its columns still aligned.
class EveryResultText : public ResultTextLayout,
                        public ::testing::WithParamInterface<std::tuple<const char*, Tsize>> {};

const test::Tawkwardsheet& sheetnamed(const char* name) {
  return qstrcmp(name, "example") == 0 ? test::examplesheet() : test::longnumbersheet(QString::fromLatin1(name));
}

TEST_P(EveryResultText, KeepsItsColumns) {
  const auto [sheet, size] = GetParam();
  // Read as counts, the long numbers ask some windows for memory beyond any
  // machine's: they are to fail on their own, not to take the machine along.
  const test::Tmemorylimit memory(rlim_t(6) << 30);
  checkeverycommand(sheetnamed(sheet), size);
}

INSTANTIATE_TEST_SUITE_P(OnEachSheet, EveryResultText,
                         ::testing::Combine(::testing::Values("example", "iris", "sleep", "long numbers"),
                                            ::testing::Values(Tsize::standard, Tsize::smallest)),
                         [](const auto& info) {
                           QString name = QString::fromLatin1(std::get<0>(info.param)).remove(u' ');
                           return (name + (std::get<1>(info.param) == Tsize::standard ? "AtDefaultSize"
                                                                                       : "AtSmallestSize"))
                               .toStdString();
                         });

// A window run on a sheet of real data, on the columns from first to last
// (0-based), with what the user does in the open window, at a width (0: its
// default size), and texts its result text must show.
struct Trealdatacase {
  const char* handler;
  const char* sheet;
  int first, last;
  std::function<void()> enter;
  int width;
  QStringList shown;
};

// "Compute" on each tab: the t test against the given mean 0, and so on,
// each once the run before has handed back (the buttons wait meanwhile).
void computeonesampletests() {
  const auto* form = findform<TonesampleForm>(mainForm);
  for (QPushButton* compute :
       {form->tcomputeButton, form->wilcox_computeButton, form->single_computeButton, form->binom_computeButton}) {
    compute->click();
    EXPECT_TRUE(test::finishwork(600000));
  }
}

// The windows whose texts wrapped or lost their columns on real data.
TEST_F(ResultTextLayout, RealDataKeepsItsColumns) {
  const Trealdatacase cases[] = {
      {"MenuTwosamplePairedClick", "sleep", 0, 1, {}, 0, {"(0.70012 2.4599)"}},
      {"MenuItemOnesampleClick", "sleep", 0, 0, computeonesampletests, 0, {"2.0298)", "(0.555 0.9975)"}},
      {"MenuItemOnesampleClick", "iris", 2, 2, computeonesampletests, 0, {"(3.4732 4.0428)", "Z:"}},
      {"MenuItemMultinormClick", "iris", 0, 3, {}, 0, {"sample corrected:"}},
      {"MenuItemTwowayNorepClick", "iris", 0, 3, {}, 400, {"Columns:"}},
      {"MenuItemTwowayNorepClick", "long numbers", 0, 3, {}, 400, {"Columns:"}},
      {"MenuItemIntraclassClick", "iris", 0, 3, {}, 400, {"ICC(3,k)"}},
      {"MenuItemIntraclassClick", "long numbers", 0, 3, {}, 400, {"ICC(3,k)"}},
  };
  for (const Trealdatacase& c : cases) {
    SCOPED_TRACE(std::string(c.handler) + " on " + c.sheet);
    const test::Tawkwardsheet& sheet = sheetnamed(c.sheet);
    test::putsheet(sheet);
    selectdata(c.first, c.last, int(sheet.columns[c.first].cells.size()));
    ASSERT_TRUE(runcommand(QString::fromLatin1(c.handler)));
    QCoreApplication::processEvents();
    if (c.enter) c.enter();
    QString shown;
    for (const TmarkupText* text : checkopentexts()) {
      shown += text->toPlainText();
      if (c.width == 0) continue;
      QWidget& window = *text->window();
      resizewindow(window, {c.width, window.height()});
      expectcolumns(*text, Toverflow::scrolls);
    }
    for (const QString& label : c.shown)
      EXPECT_TRUE(shown.contains(label)) << label.toStdString() << "\n" << shown.toStdString();
    closewindows();  // the next case opens its window afresh
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A window that the example sheet's whole selection does not serve: how many
// of its columns it takes (from the first numeric one), the cells that
// replace the first of them (none: the example's own), what the user types
// into the open window, and labels its result text must hold.
struct Tselectioncase {
  const char* handler;
  int columns;
  QStringList firstcolumn;
  std::function<void()> enter;
  QStringList labels;
};

// Two samples' mean, variance and size typed in, then "Compute".
void enterfandtparameters() {
  auto* form = findform<TfandtForm>(mainForm);
  const std::pair<QLineEdit*, const char*> values[] = {{form->mean1Edit, "10.32"}, {form->var1Edit, "4.187"},
                                                       {form->N1Edit, "25"},       {form->mean2Edit, "12.05"},
                                                       {form->var2Edit, "6.52"},   {form->N2Edit, "31"}};
  for (const auto& [edit, value] : values) edit->setText(QString::fromLatin1(value));
  form->computeButton->click();
}

constexpr int examplerows = 20;  // the data rows of the example sheet

// Zeros and ones in runs of several lengths.
QStringList binarycells() {
  QStringList cells;
  for (int r = 0; r < examplerows; ++r)
    cells.append(r % 3 == 1 || r % 7 == 2 ? QStringLiteral("1") : QStringLiteral("0"));
  return cells;
}

// The windows of single columns, column pairs and typed parameters, each on
// data it accepts and at its default size, keep their columns too.
TEST_F(ResultTextLayout, WindowsOfOtherSelectionsKeepTheirColumns) {
  const Tselectioncase cases[] = {
      {"MenuItemRunsClick", 1, binarycells(), {}, {"Expected runs:", "Monte Carlo p:"}},
      {"MenuItemPointeventsClick", 1, {}, {}, {"Mean waiting time:", "p (Poisson):"}},
      {"MenuItemCircTwoClick", 2, {}, {}, {"Overall R :", "Overall kappa :"}},
      {"MenuTwosampleClick", 2, {}, {}, {"Critical t value (p=0.05):", "Critical F value (p=0.05):"}},
      {"MenuItemFandtClick", 1, {}, enterfandtparameters, {"p (same var.):", "p (same mean):"}},
  };
  for (const Tselectioncase& c : cases) {
    SCOPED_TRACE(c.handler);
    test::fillexamplesheet(*sheet1());
    if (!c.firstcolumn.isEmpty()) filldata(0, QStringLiteral("Hits"), c.firstcolumn);
    selectdata(0, c.columns - 1, examplerows);
    ASSERT_TRUE(runcommand(QString::fromLatin1(c.handler)));
    QCoreApplication::processEvents();
    if (c.enter) c.enter();
    QString shown;
    for (const TmarkupText* text : checkopentexts()) shown += text->toPlainText();
    for (const QString& label : c.labels)
      EXPECT_TRUE(shown.contains(label)) << label.toStdString() << "\n" << shown.toStdString();
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
