// The menu table's declarations of the commands that do their work on the
// interface thread: every other command starts its work on a window's
// background task, and a declared one gives its reason.

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <app/menutable.h>
#include <kit/commands.h>
#include <kit/taskstarts.h>
#include <platform/dialogs.h>

#include "../support/everycommand.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

constexpr int runlimitms = 600000;

// The analysis windows that still compute within the command on every
// selection of the example sheet, neither declared in the menu table nor
// starting a task. Their work is being moved onto the task, and each leaves
// this list as it is; a command listed here that starts a task fails the
// test, so that the list only shrinks.
const QStringList beingmoved{
    // univariate
    "One-sample tests (t, Wilcoxon, single-case)",
    "Two-way ANOVA",
    "Two-way ANOVA without replication",
    "Two-way repeated measures ANOVA",
    "One-way ANCOVA",
    "Intraclass correlation",
    "Mantel-Cochran-Haenszel test",
    "Survival analysis",
    // clustering and phylogenetics
    "Classical clustering",
    "K-means",
    "DBSCAN",
    "K-nearest neighbors",
    "Naive Bayes",
    "Decision Tree",
    "Random forest",
    "Phyl. indep. contrasts",
    "PGLS",
    "Genetic sequence stats",
    // ordination and multivariate tests
    // regression and curve fitting
    "Multivariate regression (1 independent, n dependent)",
    "Multiple regression (1 dependent, n independent)",
    "Multivariate multiple (m indep., n dep.)",
    "Generalized Linear Model",
    "Polynomial",
    "Nonlinear fit",
    "Abundance distribution",
    "Species packing (Gaussian)",
    "Fit spiral",
    // diversity and stratigraphy
    "Quadrat richness",
    "Beta diversity",
    "Sample rarefaction (Mao's tau)",
    "SHE analysis",
    "Diversity t test",
    "Diversity profiles",
    "Range confidence interval",
    "Distrib. free range conf. interval",
    "Sequence slotting",
    "Diversity and rates",
    "Grain size analysis",
    // time series
    "Multitaper",
    "Walsh transform",
    "Evolutive Fourier",
    "Wavelet transform",
    "Wavelets for unequal spacing",
    "Autocorrelation",
    "Cross correlation",
    "Runs test",
    "Mann-Kendall trend test",
    "Simple smoothers",
    "FIR filter",
    // spatial and unitary associations
    "Circular, two samples",
    "Circular correlation",
    "Spherical, one sample",
    "Nearest neighbours",
    "Point alignments",
    "Spatial autocorrelation",
    "Map coordinate transformation",
    "Unitary Associations",
    // morphometrics
    "Thin-plate splines",
    "2D Common Allometric Component",
    "Common Allometric Component",
    "EFA coefficients",
    "EFA PCA",
    "EFA Common Allom. Component",
    "Hangle coefficients",
    "Eigenshapes",
};

// The analysis windows that compute on their task but never come to it on
// the example sheet with every question declined: they ask before they
// compute (whether the first column holds the environmental variable, the
// transfer function's file) or refuse every selection of it (no downcore
// samples below the modern ones, not one row for each combination of three
// levels or more). The tests of each window see its run start on the task.
const QStringList askfirstorrefuseexample{
    "Factor analysis (CABFAC)",
    "Modern Analog Technique",
    "Reconstruction from CABFAC",
    "Two-way ANOSIM without replication",
};

class CommandTasks : public test::ProgramTest {
 protected:
  // Whether the command started a background task on the example sheet with
  // one of its selections (the whole sheet first), its compute buttons
  // pressed: the windows that refuse the whole sheet take fewer columns.
  static bool startsatask(const QString& handler) {
    for (const test::Texampleselection selection : test::exampleselections) {
      test::putexample(selection);
      const std::int64_t before = backgroundtasksstarted();
      runcommand(handler);
      QCoreApplication::processEvents();
      test::presscompute(runlimitms);
      EXPECT_TRUE(test::finishwork(runlimitms)) << handler.toStdString();
      closewindows();
      if (backgroundtasksstarted() > before) return true;
    }
    return false;
  }
  static void closewindows() {
    for (QWidget* w : test::shownwindows())
      if (const QPointer<QWidget> window(w); window) window->close();
    QCoreApplication::processEvents();
  }
};

TEST_F(CommandTasks, EveryCommandNotDeclaredStartsItsWorkOnATask) {
  mainForm->dirtyflag = true;  // so that "New" asks, and is declined
  test::TproposingDialogs proposing;
  Tdialogs* previous = setdialogs(&proposing);
  QStringList withouttask, declaredwithtask, movedtotask;
  for (const Tmenuentry& entry : menutable()) {
    if (!entry.handler || qstrcmp(entry.handler, "MenuExitClick") == 0) continue;
    const QString handler = QString::fromLatin1(entry.handler);
    if (!hascommand(handler)) continue;
    const bool declared = entry.oninterface != nullptr;
    if (declared) {
      EXPECT_GT(qstrlen(entry.oninterface), 0u) << entry.caption;
    }
    const QString caption = QString::fromUtf8(entry.caption);
    const bool started = startsatask(handler);
    if (askfirstorrefuseexample.contains(caption)) continue;
    if (beingmoved.contains(caption)) {
      if (started) movedtotask << caption;
      continue;
    }
    if (!declared && !started) withouttask << caption;
    if (declared && started) declaredwithtask << caption;
  }
  setdialogs(previous);
  EXPECT_EQ(withouttask, QStringList()) << "commands that start no task and are not declared in the menu table";
  EXPECT_EQ(declaredwithtask, QStringList()) << "commands declared to stay on the interface thread that start a task";
  EXPECT_EQ(movedtotask, QStringList()) << "commands that start a task now: take them off the list beingmoved";
}

}  // namespace
}  // namespace vemra
