/*
 * Runs the linear model commands as a user would: cells are written to the sheet, a block is
 * selected, a menu handler is started by name, and the form it opens is read through its widgets.
 * The usual path is `run`, which starts the command, waits for its work and looks the form up; a
 * test that must act while the work is going on calls runcommand itself. Dialogs go to a scripted
 * scope, so an answer is queued before the command that asks for it and messages are read
 * afterwards. Refused selections must leave the earlier result in place.
 */
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/regression/glimUnit.h>
#include <analyses/regression/linmultimultiUnit.h>
#include <analyses/regression/linmultivarUnit.h>
#include <analyses/regression/multipleUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/findform.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/onevaluecells.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/stoprunning.h"

namespace vemra {
namespace {

class LinearModelWindows : public test::ProgramTest {
 protected:
  // y (one missing cell), x1 and x2, and a second dependent y2.
  void fillmodel() {
    // The "?" is in row 4, so a selection starting at column 0 takes in a missing value, while
    // columns 2 and 3 are complete as filled here.
    filldata(0, QStringLiteral("y"), {"3.2", "4.1", "6.3", "?", "8.9", "10.2", "11.5", "13.9"});
    filldata(1, QStringLiteral("y2"), {"1.0", "0.7", "2.2", "1.9", "3.1", "2.6", "4.0", "4.4"});
    filldata(2, QStringLiteral("x1"), {"1", "2", "3", "4", "5", "6", "7", "8"});
    filldata(3, QStringLiteral("x2"), {"2.1", "1.9", "3.5", "3.1", "4.8", "5.2", "5.0", "7.1"});
    for (int r = 0; r < 8; ++r) sheet1()->setcell(namecol, firstdatarow + r, QStringLiteral("r%1").arg(r + 1));
  }
  // Waits for the work to end, then delivers the pending deferred deletions, which
  // sendPostedEvents handles here because no event loop does. A form that closed itself is
  // therefore gone before the lookup, and the result is null instead of a dying window.
  template <class T>
  T* run(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    EXPECT_TRUE(test::finishwork(20000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return existingform<T>(mainForm);
  }
  // The first takehelppages discards pages recorded earlier, so value(0) belongs to this click; if
  // nothing was recorded it is empty and the comparison fails without an index error.
  static QString helppage(Tstandardbuttons* buttons) {
    test::takehelppages();
    buttons->helpButton->click();
    return test::takehelppages().value(0);
  }

  // Messages accumulate here over a whole test, which is why later checks read errors().last() or
  // compare the full list.
  test::TdialogScope scope;
};

TEST_F(LinearModelWindows, MultipleRegressionShowsTextAndTable) {
  fillmodel();
  // The arguments are first column, last column and number of rows. The first selected column is
  // the dependent here, so x1 is fitted on x2.
  selectdata(2, 3, 8);  // x1 on x2
  TmultipleForm* form = run<TmultipleForm>("MenuItemMultipleClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Multiple linear regression (1 dependent, n independent)");
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith("<b>Dependent variable:</b><ind x=\"140\">x1<br>"));
  EXPECT_EQ(gridtotext(*form->coefficientGrid).split("\r\n")[0], "\tCoeff.\tStd.err.\tt\tp\tR^2");
  // The address is kept as well as the text: a refused run that swapped in an equal record would
  // still be caught.
  const Tmyarray* held = form->arr.get();
  const QString text = form->stat_HTMLText->markup();

  // Too few rows: refused, the window keeps what it shows.
  selectdata(0, 3, 4);
  run<TmultipleForm>("MenuItemMultipleClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Need more rows than columns"});
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->stat_HTMLText->markup(), text);
  EXPECT_EQ(helppage(form->buttons), "linearmod-1dep.html");

  // A singular design closes the window.
  filldata(4, QStringLiteral("twin"), {"1", "2", "3", "4", "5", "6", "7", "8"});
  // Column 4 repeats x1 from column 2, so the design is exactly collinear, while 8 rows against 5
  // columns get past the row check above.
  selectdata(0, 4, 8);
  // From here `form` points to a deleted window and must not be used; only the dialogs are read.
  EXPECT_EQ(run<TmultipleForm>("MenuItemMultipleClick"), nullptr);
  EXPECT_EQ(scope.dialogs.errors().last(), "Matrix not invertible - multiple regression failed");
}

TEST_F(LinearModelWindows, MultivariateRegressionPlotsEachVariate) {
  fillmodel();
  sheet1()->setcell(firstdatacol + 2, firstdatarow + 2, QStringLiteral("?"));  // x1 of row 3 missing
  selectdata(2, 3, 8);  // x1 on x2
  TlinmultivarForm* form = run<TlinmultivarForm>("MenuItemMultivarRegClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->computed);
  // Unlike multiple regression, the first selected column is the independent one, which leaves x2
  // as the single variate.
  EXPECT_EQ(form->varCombo->count(), 1);
  EXPECT_EQ(form->varCombo->itemText(0), "x2");
  EXPECT_FALSE(form->slopeLabel->text().isEmpty());
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith("<b>Overall statistics</b>"));
  EXPECT_EQ(form->frame.grc->xlabeltext, "x1");
  EXPECT_EQ(form->frame.grc->ylabeltext, "x2");
  form->gridCombo->setCurrentIndex(2);
  const QStringList predictions = gridtotext(*form->tableGrid).split("\r\n");
  EXPECT_EQ(predictions[0], "x1\tx2");
  EXPECT_EQ(predictions[3], "?\t");
  form->gridCombo->setCurrentIndex(0);
  EXPECT_TRUE(gridtotext(*form->tableGrid).startsWith("Variable\tSlope\tError\tIntercept\tError\tr\tp"));
  const int objects = static_cast<int>(form->frame.grc->grobjects.size());
  form->labelsCheck->setChecked(true);
  // A redraw that added its objects to the old ones instead of replacing them would raise this
  // count.
  EXPECT_EQ(static_cast<int>(form->frame.grc->grobjects.size()), objects);

  // During a run the table's choice shows the fits held at once, and keeps
  // to the new fits once they are handed back.
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemMultivarRegClick")));
  // Without this check a run that had already ended would let the next lines pass without testing
  // a choice made during the work.
  ASSERT_TRUE(form->busy->processing());
  form->gridCombo->setCurrentIndex(2);
  EXPECT_TRUE(gridtotext(*form->tableGrid).startsWith("x1\tx2"));
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->gridCombo->currentIndex(), 2);
  EXPECT_TRUE(gridtotext(*form->tableGrid).startsWith("x1\tx2"));
  form->gridCombo->setCurrentIndex(0);

  // A refused selection keeps the record the window draws from.
  const Tmyarray* held = form->orgarr.get();
  selectdata(2, 2, 8);
  run<TlinmultivarForm>("MenuItemMultivarRegClick");
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 3 rows and 2 columns required"});
  EXPECT_EQ(form->orgarr.get(), held);
  form->labelsCheck->setChecked(false);
  form->frame.results->setCurrentIndex(0);
  form->frame.buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->frame.plotBox->bitmap.size());
  EXPECT_FALSE(form->frame.buttons->graphButton->isHidden());
  EXPECT_EQ(helppage(form->frame.buttons), "linearmod-1indep.html");
}

TEST_F(LinearModelWindows, MultivariateMultipleAsksForTheDependents) {
  fillmodel();
  selectdata(0, 3, 8);
  // Two of the four columns are dependents, y and y2, leaving x1 and x2 as independents.
  scope.dialogs.answerinput(QStringLiteral("2"));
  TlinmultimultiForm* form = run<TlinmultimultiForm>("MenuItemMultimultiClick");
  ASSERT_TRUE(form);
  ASSERT_EQ(scope.dialogs.inputqueries().size(), 1u);
  EXPECT_EQ(scope.dialogs.inputqueries()[0].caption, "Linear regression");
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->lambdaLabel->text(), "0.01107");
  EXPECT_EQ(form->df1Label->text(), "4");
  const Tgrid& g = *form->resultGrid;
  EXPECT_EQ(g.rowcount(), 16);
  ASSERT_EQ(g.spans().size(), 3u);
  // Rows 0, 4 and 8 are section headings: bold text in the first column, nothing beside it, and
  // one span for each.
  for (int row : {0, 4, 8}) {
    EXPECT_TRUE(g.boldcell(0, row)) << row;
    EXPECT_EQ(g.cells(1, row), "");
  }
  EXPECT_EQ(gridtotext(g).split("\r\n")[0], "Tests on independent variables\t\t\t\t\t\t");
  const QString copied = gridtotext(g);

  // Cancelled, empty and illegal entries leave the window as it is.
  scope.dialogs.answerinput(QStringLiteral(""));
  run<TlinmultimultiForm>("MenuItemMultimultiClick");
  scope.dialogs.answerinput(QStringLiteral("4"));
  run<TlinmultimultiForm>("MenuItemMultimultiClick");
  scope.dialogs.answerinput(QStringLiteral("1.5"));
  run<TlinmultimultiForm>("MenuItemMultimultiClick");
  // Three runs give two messages: the empty entry counts as a cancel, 4 would leave no independent
  // among four columns, and 1.5 is not a whole number.
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"Illegal number of dependent variables", "Illegal number of dependent variables"}));
  EXPECT_EQ(gridtotext(g), copied);
  EXPECT_EQ(helppage(form->buttons), "linearmod-multimulti.html");

  // Stop ends a run (on 3,000 x 200 one runs for a minute) and leaves the
  // result shown.
  scope.dialogs.answerinput(QStringLiteral("2"));
  // Started directly, since `run` would wait for the end and leave nothing to stop.
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMultimultiClick")));
  test::stoprunning(*form->busy);
  EXPECT_EQ(gridtotext(g), copied);
}

TEST_F(LinearModelWindows, GeneralizedLinearModelRefitsOnEveryChoice) {
  filldata(0, QStringLiteral("x"), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  filldata(1, QStringLiteral("y"), {"2", "3", "6", "7", "8", "9", "10", "12", "15", "20"});
  filldata(2, QStringLiteral("trials"), {"20.9", "20", "20", "20", "20", "20", "20", "20", "20", "?"});
  selectdata(0, 1, 10);
  TglimForm* form = run<TglimForm>("MenuItemGLMClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->stats_HTMLText->markup().contains("Normal distribution, identity link"));
  EXPECT_EQ(form->frame.grc->title, "y = 1.7333x-0.33333");

  // Each choice refits; the fit reads both, so neither can change under it.
  form->distribCombo->setCurrentIndex(3);
  EXPECT_FALSE(form->distribCombo->isEnabled());
  EXPECT_FALSE(form->linkCombo->isEnabled());
  ASSERT_TRUE(test::finishwork(20000));
  form->linkCombo->setCurrentIndex(2);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->stats_HTMLText->markup().contains("Poisson distribution, log link"));
  EXPECT_EQ(form->frame.grc->title, "y = exp(0.20086x+0.9534)");
  // Flipping exchanges the axes but not the equation, which still gives y as a function of x.
  form->flipCheck->setChecked(true);
  EXPECT_EQ(form->frame.grc->xlabeltext, "y");
  EXPECT_EQ(form->frame.grc->title, "y = exp(0.20086x+0.9534)");

  // Values outside the new model's domain: its message, the previous fit stays.
  const QString text = form->stats_HTMLText->markup();
  // Counts such as 2 are no proportions, so the refusal comes at once and no wait is needed. The
  // link box still moves to logit, although the fit shown remains the Poisson one.
  form->distribCombo->setCurrentIndex(2);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Binomial distribution requires values between 0 and 1 inclusive"});
  EXPECT_EQ(form->linkCombo->currentIndex(), 3);
  EXPECT_EQ(form->stats_HTMLText->markup(), text);
  // Redrawing must take the equation from the fit held, not from the boxes, which now read
  // Binomial and logit.
  form->labelsCheck->setChecked(true);
  EXPECT_EQ(form->frame.grc->title, "y = exp(0.20086x+0.9534)");

  // Proportions with trials (truncated; the row without trials left out):
  // "Binomial" fits with the logit link whatever link was chosen.
  for (int r = 0; r < 10; ++r)
    sheet1()->setcell(firstdatacol + 1, firstdatarow + r, QString::number((r + 1) / 11.0));
  selectdata(0, 2, 10);
  run<TglimForm>("MenuItemGLMClick");
  // Ten rows less the one whose trials are "?" give 9. The arrays count from 1, so trials[1] is
  // the first row, where 20.9 became 20.
  ASSERT_EQ(form->data.N, 9);
  EXPECT_EQ(form->data.trials[1], 20);
  EXPECT_TRUE(form->stats_HTMLText->markup().contains("Binomial distribution, logit link"));
  EXPECT_TRUE(form->frame.grc->title.contains(") / (1+exp("));
  form->linkCombo->setCurrentIndex(0);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_EQ(form->linkCombo->currentIndex(), 3);
  // The single message is the earlier domain refusal; overriding the chosen link adds none.
  EXPECT_EQ(scope.dialogs.errors().size(), 1);

  // Refused selections keep the window's record.
  const Tcolumns* held = form->columns.get();
  selectdata(0, 0, 10);
  run<TglimForm>("MenuItemGLMClick");
  EXPECT_EQ(scope.dialogs.errors().last(), "Two or three columns must be selected");
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(helppage(form->frame.buttons), "glm-model.html");
}

// x of one value is refused, also where its values are equal within
// rounding (0.3 beside 0.1 + 0.2), which went to the fit and failed there
// as an ill-conditioned matrix.
TEST_F(LinearModelWindows, GeneralizedLinearModelRefusesXWithoutSpread) {
  for (const QStringList& x : test::onevaluecells()) {
    SCOPED_TRACE(x.join(' ').toStdString());
    filldata(0, QStringLiteral("x"), x);
    filldata(1, QStringLiteral("y"), {"1", "2", "4", "3"});
    selectdata(0, 1, 4);
    TglimForm* form = run<TglimForm>("MenuItemGLMClick");
    // A form may have been created before the refusal, so either no form or a hidden one is
    // accepted.
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"All x values are identical"});
    // Cleared so that the next set of cells is again compared with exactly one message.
    scope.dialogs.clear();
  }
}

}  // namespace
}  // namespace vemra
