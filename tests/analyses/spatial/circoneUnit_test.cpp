#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <analyses/spatial/circoneUnit.h>
#include <kit/commands.h>
#include <kit/persona.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/markuptext.h>

#include "../../plots/plottesting.h"
#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

const QString circonecommand = QStringLiteral("MenuItemCircOneClick");

class CirconeWindow : public test::ProgramTest {
 protected:
  TcirconeForm* run() {
    EXPECT_TRUE(runcommand(circonecommand));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TcirconeForm>(mainForm);
  }
  // Twelve bearings, three of them 0.
  TcirconeForm* openbearings() {
    filldata(0, QStringLiteral("dip <dir>"), {"0", "10", "20", "0", "350", "40", "30", "0", "15", "25", "60", "300"});
    selectdata(0, 0, 12);
    return run();
  }
  // Presses "Stop" of the run just begun and waits for its end.
  static void stop(TcirconeForm* form) {
    ASSERT_TRUE(form->busy->processing());
    ASSERT_TRUE(form->busy->stopButton->isVisible());
    form->busy->stopButton->click();
    ASSERT_TRUE(test::finishwork(60000));
  }
  static std::vector<const grobject*> rings(const TcirconeForm* f) { return test::objectsof(*f->grc, otype::Ellipse); }

  test::TdialogScope scope;
};

// Stop during a new selection, or during the computation that "Axial" asks
// for, keeps the selection, the text and the plot shown (and "Axial" as the
// text was made).
TEST_F(CirconeWindow, StopKeepsTheEarlierResults) {
  TcirconeForm* form = openbearings();
  ASSERT_TRUE(form);
  const QString text = form->statisticsText->markup();
  const QImage picture = form->plotBox->bitmap;
  selectdata(0, 0, 6);
  ASSERT_TRUE(runcommand(circonecommand));
  stop(form);
  EXPECT_EQ(form->column->n, 12);
  EXPECT_EQ(form->statisticsText->markup(), text);
  EXPECT_EQ(form->plotBox->bitmap, picture);

  form->orientCheck->setChecked(true);
  stop(form);
  EXPECT_FALSE(form->orientCheck->isChecked());
  EXPECT_EQ(form->statisticsText->markup(), text);
  EXPECT_EQ(form->plotBox->bitmap, picture);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(CirconeWindow, ResultTextNoteAndPlot) {
  TcirconeForm* form = openbearings();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Circular analysis, one sample");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  const QString text = form->statisticsText->markup();
  EXPECT_TRUE(text.startsWith(QStringLiteral("<b>Circular mean:</b><ind x=\"130\">")));
  for (const char* part : {"<b>Watson\u00B4s <i>U</i><sup> 2</sup> test for von Mises distribution</b><br>",
                           "<b>Rayleigh\u00B4s <i>R</i>:</b><ind x=\"90\">", "<b>Rao\u00B4s <i>U</i>:</b>",
                           "<b><i>chi</i><sup>2</sup> (df=3):</b>"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  EXPECT_TRUE(form->persona->oltraHTMLText->markup().startsWith(
      QStringLiteral("<i>Oltra says:</i> The Rayleigh test assumes a unimodal (von Mises) distribution")));
  EXPECT_TRUE(form->persona->oltraHTMLText->markup().endsWith(QStringLiteral(")\"")));
  EXPECT_EQ(form->grc->title, "dip <dir>");
  // Fine grid by default: 12 spokes, labels 0..330, four rings.
  EXPECT_EQ(rings(form).size(), 4u);
  if (const char* shot = std::getenv("CIRCONE_SHOT")) {
    form->meanCheck->setChecked(true);
    form->kdeCheck->setChecked(true);
    form->grab().save(QString::fromLocal8Bit(shot));
  }
}

// Ring radii: the largest sector count M, or its square root with equal area;
// a rose plot with the coarse grid has two rings, an arrow plot one. With the
// geographic convention the fine grid's "0" stands at the top, "90" right.
TEST_F(CirconeWindow, GridRingsAndLabels) {
  TcirconeForm* form = openbearings();
  ASSERT_TRUE(form);
  const double m = rings(form).back()->x2;  // outer ring of the fine grid
  form->equalareaCheck->setChecked(true);
  EXPECT_DOUBLE_EQ(rings(form).back()->x2, std::sqrt(m));
  form->equalareaCheck->setChecked(false);
  form->coarseRadio->setChecked(true);
  EXPECT_EQ(rings(form).size(), 2u);
  form->arrowRadio->setChecked(true);
  EXPECT_EQ(rings(form).size(), 1u);
  form->fineRadio->setChecked(true);
  form->geoCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  for (const grobject* t : test::objectsof(*form->grc, otype::TxtCenter)) {
    if (t->text == "0") {
      EXPECT_NEAR(t->x1, 0, 1e-9);
      EXPECT_GT(t->y1, 0);
    }
    if (t->text == "90") {
      EXPECT_GT(t->x1, 0);
      EXPECT_NEAR(t->y1, 0, 1e-9);
    }
  }
  // A bearing of 0 is drawn straight up.
  const auto arrows = test::objectsof(*form->grc, otype::Line);
  EXPECT_TRUE(std::any_of(arrows.begin(), arrows.end(), [](const grobject* l) {
    return l->tag == 1 && std::abs(l->x2) < 1e-9 && l->y2 > 0;
  }));
}

TEST_F(CirconeWindow, RefusalsKeepResults) {
  TcirconeForm* form = openbearings();
  ASSERT_TRUE(form);
  const Tcolumns* held = form->columns.get();
  const QString before = form->statisticsText->markup();
  filldata(1, QStringLiteral("y"), {"1", "2"});
  selectdata(0, 1, 12);
  run();
  filldata(2, QStringLiteral("empty"), {"?", "?"});
  selectdata(2, 2, 2);
  run();
  EXPECT_EQ(scope.dialogs.errors().value(0), "Please select one column");
  EXPECT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->statisticsText->markup(), before);

  form->close();
  QCoreApplication::processEvents();
  selectdata(0, 1, 12);
  run();
  TcirconeForm* fresh = existingform<TcirconeForm>(mainForm);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->isVisible());
}

// While the computation runs, the two check boxes and "Close" are disabled,
// a new run and closing are refused, and a plot option redraws once it ends.
TEST_F(CirconeWindow, BusyStateDuringTheComputation) {
  TcirconeForm* form = openbearings();
  ASSERT_TRUE(form);
  form->orientCheck->setChecked(true);
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->orientCheck->isEnabled());
  EXPECT_FALSE(form->geoCheck->isEnabled());
  EXPECT_FALSE(form->buttons->closeButton->isEnabled());
  EXPECT_TRUE(form->meanCheck->isEnabled());
  EXPECT_TRUE(form->busy->progressbar->isVisible());
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  const Tcolumns* held = form->columns.get();
  EXPECT_TRUE(runcommand(circonecommand));
  EXPECT_EQ(form->columns.get(), held);
  const std::size_t objectsbefore = form->grc->grobjects.size();
  form->meanCheck->setChecked(true);
  EXPECT_EQ(form->grc->grobjects.size(), objectsbefore);  // waits for the run
  ASSERT_TRUE(test::finishwork(60000));  // the run, then the requests made during it
  EXPECT_FALSE(form->busy->processing());
  EXPECT_TRUE(form->orientCheck->isEnabled());
  EXPECT_EQ(test::objectsof(*form->grc, otype::Arc).size(), 2u);  // the interval at both ends of the axis
  EXPECT_TRUE(form->close());
  EXPECT_EQ(scope.dialogs.shown().size(), 1u);  // the question alone
}

TEST_F(CirconeWindow, CopyAndHelp) {
  TcirconeForm* form = openbearings();
  ASSERT_TRUE(form);
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Circular mean:")));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"circ-onesample.html"});
}

}  // namespace
}  // namespace vemra
