/*
 * Runs repeated-measures ANOVA with Tukey's test, the Friedman test and pairwise Wilcoxon tests on
 * a selected table and shows them in one window. The constructor builds the tabs, and execute
 * fetches a selection and computes on the background task into a local result. When that work is
 * done, the finishing step stores the selection and showresults fills the tabs. The selection, its
 * column names and the Wilcoxon pairs stay in the window, so that a change in the combo box
 * refills its grid without a new computation.
 */
#include "onewayrepmeasUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "friedman.h"
#include "onewayrepmeastexts.h"
#include "repmeas.h"
#include "rowscolumns.h"

namespace vemra {

namespace {

// An empty string means the table is accepted. Two columns by three rows is the smallest size that
// passes; the size is tested before the cells are searched for missing values.
QString repmeasrefusal(const Tmyarray& a) {
  if (a.numcolumns < 2 || a.numrows < 3)
    return QStringLiteral("Need at least two columns and three rows for repeated-measures ANOVA");
  if (tablehasmissing(a.arr, a.numrows, a.numcolumns))
    return QStringLiteral("Missing values not supported for repeated measures ANOVA");
  return {};
}

// Call this only for a real failure: any value other than novariance, none included, gets the
// error sum-of-squares message.
QString repmeasfailuretext(Trepmeasfailure failure) {
  if (failure == Trepmeasfailure::novariance) return QStringLiteral("Column contains all equal values (no variance)");
  return QStringLiteral("Zero error sum-of-squares, can not continue");
}

}  // namespace

TonewayrepmeasForm::TonewayrepmeasForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Qt deletes the window when it is closed, so it must be created with new and no pointer to it
  // may be used after closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Several-sample repeated measures tests"));
  resize(600, 409);

  results = new Tresultarea(this);
  anova_HTMLText = results->addtext(QStringLiteral("Repeated-measures ANOVA"));
  // Stands until the first run delivers its results; execute does not put it back for later runs.
  anova_HTMLText->setmarkup(QStringLiteral("Computing ..."));
  tukeyGrid = results->addgrid(
      QStringLiteral("Tukey's pairwise"),
      new QLabel(QStringLiteral(
          "Tukey's Q below the diagonal, p(same) above the diagonal. Significant comparisons are pink.")),
      true);
  friedman_HTMLText = results->addtext(QStringLiteral("Friedman test"));
  mannwhitCombo = new QComboBox;
  mannwhitCombo->addItems(rawpairitems(QStringLiteral("Wilcoxon W")));
  mannwhitCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* comboPanel = new QWidget;
  auto* comboRow = new QHBoxLayout(comboPanel);
  comboRow->setContentsMargins(0, 0, 0, 0);
  comboRow->addWidget(mannwhitCombo);
  comboRow->addStretch();
  wilcoxGrid = results->addgrid(QStringLiteral("Wilcoxon pairwise"), comboPanel, true);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("onewayrepmeas.html"));
  setdisplayonly({mannwhitCombo});
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // The Wilcoxon views only refill from the pairs held; during a run they wait for its end.
  connect(mannwhitCombo, &QComboBox::currentIndexChanged, this, [this] { busy->whenidle([this] { fillwilcox(); }); });
}

void TonewayrepmeasForm::execute() {
  TmyarrayP fresh = fetchaccepted(repmeasrefusal);
  if (!fresh) return;
  // The tests on the task; the selection is taken with their results, so
  // that a stopped run leaves the window as it was.
  struct Trepmeasrun {
    // One value carries all results from the task to the finishing step, so the computation writes
    // to no member of the window.
    Trepmeasanova found;
    Trepmeasfailure failure = Trepmeasfailure::none;
    Tfriedman rank;
    Tpairwise pairs;
  };
  // Both lambdas share this one holder: the computation reads the table through it, then the
  // finishing step moves the table out into arr.
  auto selection = std::make_shared<TmyarrayP>(std::move(fresh));
  show();
  task->startreporting(
      [selection](const Tbackgroundtask::Treporter& reporter) {
        // Must stay a named local, since it has to last until the computations below have ended.
        const Tinterruptscope stoppable = reporter.checkscope();
        const Tmyarray& a = **selection;
        const std::int32_t n = a.numrows, k = a.numcolumns;
        Trepmeasrun run;
        // The permutations take the first 90 percent, the pairs the rest.
        run.failure = repmeasanova(a.arr, n, k, repmeaspermutations, run.found, [&reporter](std::int32_t done) {
          // The product is taken in 64 bits, as 90 times done would overflow 32 bits above about
          // 23.8 million permutations. Halfway through, it reports 45.
          reporter.progress(static_cast<int>(90LL * done / repmeaspermutations));
        });
        // Runs whatever repmeasanova returned: a failed ANOVA does not cancel the Friedman and
        // Wilcoxon tests.
        run.rank = friedman(a.arr, n, k);
        // Four columns give 6 pairs. The refusal of fewer than two columns keeps this at 1 or
        // more, so the division in the progress call is never by zero.
        const std::int32_t npairs = k * (k - 1) / 2;
        run.pairs = pairwilcoxons(a.arr, n, k, [&reporter, npairs](std::int32_t done) {
          reporter.progress(90 + static_cast<int>(10LL * done / npairs));
        });
        return run;
      },
      [this, selection](Trepmeasrun& run) {
        if (run.failure != Trepmeasfailure::none) dialogs().showerror(repmeasfailuretext(run.failure));
        // Has to come before showresults, which reads the column names through arr.
        arr = std::move(*selection);
        showresults(run.failure, run.found, run.rank, std::move(run.pairs));
      });
}

// Every result of the accepted selection.
void TonewayrepmeasForm::showresults(Trepmeasfailure failure, const Trepmeasanova& found, const Tfriedman& rank,
                                     Tpairwise pairs) {
  // Kept as a member because fillwilcox needs the names again at each change of the combo box.
  names = arr->colnames;
  const QChar decimal = localedecimalseparator();
  if (failure == Trepmeasfailure::none) {
    anova_HTMLText->setmarkup(repmeastext(found, decimal));
    filltukeygrid(*tukeyGrid, names, found.tukeyq, found.tukeyp, decimal);
  } else {
    // Only the ANOVA and Tukey tabs depend on the failure; the tabs filled below get their results
    // either way.
    anova_HTMLText->setmarkup(QStringLiteral("ANOVA failed"));
    emptypairgrid(*tukeyGrid, names);
  }
  friedman_HTMLText->setmarkup(friedmantext(rank, decimal));
  // Stored before the call, as fillwilcox takes the pairs from the member and not from an
  // argument.
  wilcox = std::move(pairs);
  fillwilcox();
}

void TonewayrepmeasForm::fillwilcox() {
  // The combo box can be changed before a first run has delivered anything; there are no pairs to
  // show then.
  if (!arr) return;
  Tpairgridformat format;
  format.decimalseparator = localedecimalseparator();
  // The combo index selects the view directly, so the order of the items from rawpairitems must
  // agree with what fillpairwisegrid expects.
  fillpairwisegrid(*wilcoxGrid, names, wilcox, mannwhitCombo->currentIndex(), format);
}

}  // namespace vemra
