// Every window's "Help", and F1 in the window, open its own page of the
// manual: one of the page names that the windows pass, each installed with
// the program. A window without a page has no "Help", and F1 opens nothing.

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <set>

#include <platform/help.h>

#include "../support/everycommand.h"
#include "../support/helprecorder.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

// The page names of the windows, the manual's first page among them.
const std::set<QString> windowpages = {
    "abundance-models.html", "ancova.html", "anosim.html", "anova.html", "arma.html", "autoassoc.html",
    "autocorr.html", "betadiversity.html", "boxcox.html", "boxm.html", "boxplot.html", "cabfac.html", "cca.html",
    "changepoint.html", "circ-corr.html", "circ-onesample.html", "circ-twosample.html", "clustering.html",
    "combineerrors.html", "compositional.html", "conop.html", "contigency.html", "contrasts.html", "coordtrans.html",
    "correlation.html", "correspondance.html", "corrlength.html", "countratio.html", "crosscorr.html",
    "datetime.html", "dbscan.html", "dca.html", "decisiontree.html", "discriminant.html", "distinctness.html",
    "diversity.html", "diversityperm.html", "diversityprofiles.html", "diversityttest.html", "efacoeff.html",
    "eigenshapes.html", "fandttest.html", "firfilter.html", "genestat.html", "glm-model.html", "grainsize.html",
    "gridding.html", "hangle.html", "histogram.html", "indval.html", "insolation.html", "intraclass.html",
    "isomap.html", "kerneldens2d.html", "kmeans.html", "kmedoids.html", "knn.html", "land2dcac.html",
    "land3dcac.html", "landlink.html", "landlinreg.html", "landlinreg3d.html", "landpca.html", "landpca3d.html",
    "landspline.html", "linearmod-1dep.html", "linearmod-1indep.html", "linearmod-bi.html",
    "linearmod-multimulti.html", "loess.html", "logspiral.html", "mannkendall.html", "manova.html",
    "mantelcochran.html", "mantelcorr.html", "manteltest.html", "markov.html", "measureimage.html", "minspan.html",
    "mixture.html", "modern-analog.html", "multallometry.html", "multinorm.html", "multipleprop.html",
    "multitaper.html", "naivebayes.html", "neighborjoin.html", "neighbour.html", "network.html", "nmds.html",
    "nonlinearfit.html", "normality.html", "onesample.html", "onewayrepmeas.html", "openstreetmap.html",
    "outliers.html", "pairhotel.html", "parsimony.html", "pca.html", "pco.html", "periodogram.html",
    "permanova-twoway.html", "permanova.html", "permdisp.html", "PGLS.html", "ploynomial.html", "pls.html",
    "pointalign.html", "pointevents.html", "pointspectrum.html", "propagateerrors.html", "proportion.html",
    "quadracount.html", "quadratrichness.html", "radar.html", "radiocarbon.html", "randomforest.html",
    "rangeconf.html", "rangefree.html", "rarefaction.html", "rasc.html", "rda.html", "redfit.html", "ripley.html",
    "riskodds.html", "runstest.html", "samprarefact.html", "seqslot.html", "seriation.html", "she.html",
    "similarity.html", "simper.html", "sinusoidal.html", "smooth.html", "smoothspline.html", "spatautocorr.html",
    "speciespack.html", "spherical.html", "sqs.html", "stft.html", "stratdiversity.html", "survival.html",
    "treecoll.html", "two-way-anosim-without-replication.html", "two-way-anosim.html", "twosample.html",
    "twosamplepaired.html", "twowayanova.html", "twowaynorep.html", "twowayrepmeas.html", "umap.html",
    "unisummary.html", "unitary.html", "vectorplot.html", "vemra5manual.html", "venn.html", "wa.html", "walsh.html",
    "wapls.html", "wavelet-unequal.html", "wavelet.html"};

// ProgramTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class EveryHelpButton : public test::ProgramTest, public ::testing::WithParamInterface<test::Texampleselection> {};

// Runs each command on one example selection, then visits the windows it left open, pressing their
// Help buttons and F1. Each page recorded on the way must be in windowpages and exist as a file in
// the installed folder. Both sets below are local, so each selection starts with nothing pressed
// and nothing opened.
TEST_P(EveryHelpButton, OpensAnInstalledPageOfTheWindowList) {
  test::TdialogScope scope;
  const QDir installed(QUrl(helpbaseaddress()).toLocalFile());
  std::set<const QWidget*> pressed;
  std::set<QString> opened;
  test::putexample(GetParam());
  // Takes whatever pages were recorded before the sweep, so that they are not charged to the first
  // window visited.
  test::takehelppages();
  test::runeverycommand([&] {
    // Work started by the command has to end first, as its result windows may not be up until
    // then.
    EXPECT_TRUE(test::finishwork(60000));
    for (QWidget* window : test::shownwindows()) {
      // insert reports false in second for a window that is already in the set, so a window that
      // stays open over several commands is tried once.
      if (!pressed.insert(window).second) continue;
      // findChildren also goes down into child windows, so the test on window() keeps only the
      // buttons that sit in this one. isVisibleTo leaves out buttons hidden within the window,
      // which a user could not press.
      for (QPushButton* help : window->findChildren<QPushButton*>())
        if (help->window() == window && help->text() == QLatin1String("Help") && help->isVisibleTo(window))
          help->click();
      // Qt matches shortcuts against the active window, so the window is made active before F1 is
      // sent to it.
      QApplication::setActiveWindow(window);
      QTest::keyClick(window, Qt::Key_F1);
      // Pages from the button and from F1 arrive in the same list, so a wrong page from either
      // fails. A window that opened none gives an empty list and passes.
      for (const QString& page : test::takehelppages()) {
        // Adds the window's title and class to failures in this pass of the loop, as the page name
        // alone would not tell which window asked for it.
        SCOPED_TRACE(window->windowTitle().toStdString() + " (" + window->metaObject()->className() + ")");
        EXPECT_EQ(windowpages.count(page), 1u) << "\"" << page.toStdString() << "\"";
        EXPECT_TRUE(installed.exists(page)) << page.toStdString();
        // A set counts a page once however many windows open it, so the limit below is on
        // different pages.
        opened.insert(page);
      }
    }
    // Runs after each command, so the next one finds the same sheet and selection whatever this
    // one did to them.
    test::putexample(GetParam());  // the Edit menu's commands change it
  });
  // The checks in the loop pass when nothing opens at all, so this lower limit is what makes an
  // empty sweep fail. It applies to each selection by itself.
  EXPECT_GE(opened.size(), 30u);  // the sweep reached the windows with help
}

// Makes one test for each example selection, named by examplename, so a failure shows which
// selection led to it.
INSTANTIATE_TEST_SUITE_P(OnTheExampleSheet, EveryHelpButton, ::testing::ValuesIn(test::exampleselections),
                         test::examplename);

}  // namespace
}  // namespace vemra
