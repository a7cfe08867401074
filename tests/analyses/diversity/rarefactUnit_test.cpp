#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/diversity/rarefactUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/recordcanvas.h>
#include <platform/alphacolors.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/textboxes.h"

namespace vemra {
namespace {

class RarefactWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // The command, and the window once its results are in.
  TrarefactForm* run() {
    if (!runcommand(QStringLiteral("MenuItemRarefactIndClick"))) return nullptr;
    TrarefactForm* form = existingform<TrarefactForm>(mainForm);
    if (form) finish(form);
    return form;
  }
  static void finish(TrarefactForm* form) {
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->busy->processing(); }, 600000));
  }
  static int countkind(const grcontext& g, otype kind, TalphaColor color) {
    int n = 0;
    for (const grobject& o : g.grobjects) n += o.otyp == kind && o.Color == color;
    return n;
  }
};

TEST_F(RarefactWindow, GridPlotAndOptions) {
  filldata(0, "s<1", {"10", "5", "3", "1", "1", "0"});
  filldata(1, "s2", {"4", "4", "2", "2", "0", "1"});
  selectdata(0, 1, 6);
  TrarefactForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  const Tgrid& g = *form->rarefactionGrid;
  EXPECT_EQ(g.colcount(), 5);
  EXPECT_EQ(g.rowcount(), 21);
  EXPECT_EQ(g.cells(0, 0), "Samp size");
  EXPECT_EQ(g.cells(1, 0), "s<1");
  EXPECT_EQ(g.cells(2, 0), "Std.err 1s");
  EXPECT_EQ(g.cells(0, 5), "5");
  EXPECT_EQ(g.cells(1, 5), mainForm->myfloat(2.89093137254902288, 6, 2));
  EXPECT_EQ(g.cells(2, 5), mainForm->myfloat(0.73967632270455841, 6, 2));
  EXPECT_EQ(g.cells(3, 14), "");  // beyond the 13 individuals of s2
  form->gridCombo->setCurrentIndex(1);
  EXPECT_EQ(g.cells(2, 0), "Std.err 2s");
  EXPECT_EQ(g.cells(2, 5), mainForm->myfloat(2 * 0.73967632270455841, 6, 2));

  // Two samples: palette curves, bands, blue name labels.
  const grcontext& gr = *form->frame.grc;
  EXPECT_EQ(gr.ylabeltext, "Taxa S (95% confidence)");
  EXPECT_EQ(gr.xlabeltext, "Specimens");
  EXPECT_EQ(countkind(gr, otype::Txt, claBlue), 2);
  int polygons = 0;
  for (const grobject& o : gr.grobjects) polygons += o.otyp == otype::Polygon && o.transparent && o.nostroke;
  EXPECT_EQ(polygons, 2);
  form->sampleCombo->setCurrentIndex(1);
  EXPECT_EQ(gr.title, "s<1");
  EXPECT_EQ(countkind(gr, otype::Polyline, claRed), 1);
  EXPECT_EQ(countkind(gr, otype::Txt, claBlue), 0);

  form->oneNCheck->setChecked(true);
  EXPECT_FALSE(form->sampleCombo->isEnabled());
  EXPECT_EQ(gr.title, "Rarefaction to N=13");
  EXPECT_EQ(gr.xlabelstringlist, (QStringList{"s<1", "s2"}));
  EXPECT_EQ(countkind(gr, otype::Vertbarline, claBlack), 1);  // s2 at its full size has no spread

  // Another index: no limits, no SE columns, both combos disabled.
  form->indexCombo->setCurrentIndex(1);
  EXPECT_EQ(form->confCombo->currentIndex(), 0);
  EXPECT_FALSE(form->confCombo->isEnabled());
  EXPECT_FALSE(form->gridCombo->isEnabled());
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_EQ(gr.ylabeltext, "Shannon exp(H)");
  form->indexCombo->setCurrentIndex(0);
  EXPECT_TRUE(form->confCombo->isEnabled());

  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"rarefaction.html"});
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Vegan's BCI plots 1 to 5 as columns (R: library(vegan); data(BCI);
// t(BCI[1:5, ])): the curves of plots 1 and 4, and of 2 and 3, end close
// together, and their name labels are placed clear of each other.
TEST_F(RarefactWindow, CurveEndLabelsKeepClearOfEachOther) {
  QFile file(QStringLiteral(VEMRA_TEST_DATA "/diversity/bci1to5.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  std::vector<QStringList> columns(5);
  for (const QString& line : lines.mid(1))
    for (int c = 0; c < 5; ++c) columns[c] << line.section(u'\t', c + 1, c + 1);
  sheet1()->setrowcount(firstdatarow + int(lines.size()));
  for (int c = 0; c < 5; ++c) filldata(c, QStringLiteral("plot%1").arg(c + 1), columns[c]);
  selectdata(0, 4, int(lines.size()) - 1);
  TrarefactForm* form = run();
  ASSERT_TRUE(form);
  grcontext& gr = *form->frame.grc;
  TrecordCanvas canvas(gr.bitmap->width(), gr.bitmap->height());
  plot(gr, canvas);
  std::vector<QRectF> labels;
  for (const Tprimitive& p : canvas.primitives)
    if (p.op == QLatin1String("text") && p.text.contains(QLatin1String("'plot")))
      labels.emplace_back(QPointF(p.values[0], p.values[1]), QPointF(p.values[2], p.values[3]));
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_FALSE(test::anyoverlap(labels));
}

// A refused selection keeps the earlier one: "Step by one" then recomputes
// from it.
TEST_F(RarefactWindow, RefusalKeepsSelectionAndResults) {
  QStringList counts;
  for (int i = 0; i < 5; ++i) counts << QString::number(300 - 50 * i);  // N = 1000: step 1
  counts[0] = "301";                                                    // N = 1001: step 10
  filldata(0, "a", counts);
  selectdata(0, 0, 5);
  TrarefactForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->oneNCheck->isEnabled());
  EXPECT_EQ(form->rarefactionGrid->rowcount(), 101);
  EXPECT_EQ(form->rarefactionGrid->cells(0, 100), "991");
  EXPECT_EQ(countkind(*form->frame.grc, otype::Polyline, claRed), 1);

  selectdata(0, 0, 2);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"More than two rows must be given"});
  EXPECT_EQ(form->rarefactionGrid->rowcount(), 101);
  // Counts beyond any table are refused before anything is computed.
  filldata(1, "huge", {"3e9", "1", "1"});
  selectdata(1, 1, 3);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(scope.dialogs.errors().last(), QString::fromLatin1(resulttoolargetext));
  EXPECT_EQ(form->rarefactionGrid->rowcount(), 101);
  form->onestepCheck->setChecked(true);
  finish(form);
  EXPECT_EQ(form->rarefactionGrid->rowcount(), 1002);
  EXPECT_EQ(form->rarefactionGrid->cells(0, 1001), "1001");
}

// "Step by one" that would make too large a table stays ticked, with no
// table or curves of the other step beside the message; unticked, the
// window computes again.
TEST_F(RarefactWindow, ARefusedStepStaysChosenWithoutResults) {
  filldata(0, "a", {"4000000", "3000000", "1000000"});  // N = 8E6: 800 steps of 10000
  selectdata(0, 0, 3);
  TrarefactForm* form = run();
  ASSERT_TRUE(form);
  finish(form);
  ASSERT_GT(form->rarefactionGrid->rowcount(), 1);
  form->onestepCheck->setChecked(true);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{QString::fromLatin1(resulttoolargetext)});
  EXPECT_TRUE(form->onestepCheck->isChecked());
  EXPECT_EQ(form->rarefactionGrid->rowcount(), 1);
  EXPECT_EQ(form->frame.plotBox->graph, nullptr);
  form->indexCombo->setCurrentIndex(1);  // nothing to draw
  form->onestepCheck->setChecked(false);
  finish(form);
  EXPECT_GT(form->rarefactionGrid->rowcount(), 1);
  EXPECT_EQ(form->frame.plotBox->graph, form->frame.grc.get());
}

// The computation runs in the background: Stop during a new selection keeps
// the selection, the table and the picture shown, and Stop during "Step by
// one" also sets the box back; the window computes again afterwards.
TEST_F(RarefactWindow, StopKeepsTheEarlierResults) {
  filldata(0, "a", {"10", "5", "3", "1"});
  selectdata(0, 0, 4);
  TrarefactForm* form = run();
  ASSERT_TRUE(form);
  const Tmyarray* held = form->arr.get();
  const int rows = form->rarefactionGrid->rowcount();
  const QString cell = form->rarefactionGrid->cells(1, 5);
  const std::size_t objects = form->frame.grc->grobjects.size();
  // About 1.5E8 individuals: 15,000 sizes of long hypergeometric sums.
  filldata(1, "many", {"60000000", "50000000", "40000000", "3000", "1"});
  selectdata(1, 1, 5);
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemRarefactIndClick")));
  ASSERT_TRUE(form->busy->processing());
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->rarefactionGrid->rowcount(), rows);
  EXPECT_EQ(form->rarefactionGrid->cells(1, 5), cell);
  EXPECT_EQ(form->frame.grc->grobjects.size(), objects);
  EXPECT_TRUE(scope.dialogs.shown().empty());

  // 200,005 individuals: 200 sizes at the step of 1,000, many more by one.
  filldata(2, "mid", {"100000", "60000", "40000", "5"});
  selectdata(2, 2, 4);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(form->rarefactionGrid->rowcount(), 201);
  const QString midcell = form->rarefactionGrid->cells(1, 200);
  form->onestepCheck->setChecked(true);
  ASSERT_TRUE(form->busy->processing());
  form->busy->stopButton->click();
  finish(form);
  EXPECT_FALSE(form->onestepCheck->isChecked());
  EXPECT_EQ(form->rarefactionGrid->rowcount(), 201);
  EXPECT_EQ(form->rarefactionGrid->cells(1, 200), midcell);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A sample smaller than the step: "Plot for smallest N" draws nothing and
// says why.
TEST_F(RarefactWindow, NoCommonSizeDrawsNothing) {
  filldata(0, "big", {"2000", "30", "1"});
  filldata(1, "tiny", {"3", "2", "0"});
  selectdata(0, 1, 3);
  TrarefactForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->result.smallestindx, 0);
  EXPECT_TRUE(form->frame.plotBox->hint.isEmpty());
  form->oneNCheck->setChecked(true);
  EXPECT_TRUE(form->frame.grc->grobjects.empty());
  EXPECT_TRUE(form->frame.grc->title.isEmpty());
  EXPECT_EQ(form->rarefactionGrid->cells(3, 1), "");
  // The empty plot says why.
  EXPECT_EQ(form->frame.plotBox->hint, "No size common to all samples:\na sample has fewer individuals\nthan the step of 10");
  form->oneNCheck->setChecked(false);
  form->sampleCombo->setCurrentIndex(2);
  EXPECT_EQ(form->frame.plotBox->hint, "The sample has fewer individuals\nthan the step of 10");
  form->sampleCombo->setCurrentIndex(1);
  EXPECT_TRUE(form->frame.plotBox->hint.isEmpty());

  // Nothing of at least one individual: no curve, and the plot says why.
  filldata(0, "big", {"0", "0.5", "0"});
  filldata(1, "tiny", {"0", "1E-300", "0"});
  EXPECT_EQ(run(), form);
  EXPECT_TRUE(form->frame.grc->grobjects.empty());
  EXPECT_EQ(form->frame.plotBox->hint, "No individuals to rarefy\n(counts of 1 or more)");
}

}  // namespace
}  // namespace vemra
