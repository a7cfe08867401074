#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>

#include <analyses/clustering/kmeansUnit.h>
#include <analyses/clustering/silhouette.h>
#include <analyses/clustering/silhouettetabs.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <numerics/runtimerandom.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "clusterwindows.h"

namespace vemra {
namespace {

using test::mat1;

class KmeansWindow : public test::ClusterWindowTest {
 protected:
  TkmeansForm* run() { return open<TkmeansForm>("MenuItemKmeansClick"); }
  // A change of the options partitions again on the window's task: waits
  // for its hand-back.
  static void settle() { EXPECT_TRUE(test::finishwork(60000)); }
  static QString number(double x) { return mainForm->myfloat(x, 5, 2); }
};

// Two pairs of rows: whichever rows are drawn, two clusters of two rows.
// WGSS 4 x 0.5^2 = 1, total 163: F 162 and 16200 / 163 %.
TEST_F(KmeansWindow, ThePartitionAndItsFigures) {
  fillrows(mat1(4, 2, {1, 1, 10, 10, 2, 1, 11, 10}));
  TkmeansForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "k-means clustering");
  EXPECT_EQ(form->groupSpin->maximum(), 4);
  EXPECT_EQ(test::firstseen(form->result.c), (std::vector<int>{1, 2, 1, 2}));
  const Tgrid& g = *form->kmeansGrid;
  EXPECT_EQ(QStringList({g.cells(0, 0), g.cells(1, 0), g.cells(0, 3), g.cells(1, 3)}),
            (QStringList{"Item", "Cluster", "r3", QString::number(form->result.c[3])}));
  EXPECT_EQ(form->wgssLabel->text(), "1");
  EXPECT_EQ(form->fLabel->text(), "162");
  EXPECT_EQ(form->varLabel->text(), number(16200.0 / 163));
  EXPECT_EQ(form->silLabel->text(), number(averagesilhouette(form->sil, 4)));
  // One cluster: "0" and "0"; a cluster per row: "inf" and "100", and every
  // row alone with width 0 and no bar.
  form->groupSpin->setValue(1);
  settle();
  EXPECT_EQ(QStringList({form->wgssLabel->text(), form->fLabel->text(), form->varLabel->text()}),
            (QStringList{"163", "0", "0"}));
  form->groupSpin->setValue(4);
  settle();
  EXPECT_EQ(QStringList({form->wgssLabel->text(), form->fLabel->text(), form->varLabel->text()}),
            (QStringList{"0", "inf", "100"}));
  int bars = 0;
  for (const grobject& o : form->silhouette->grc1->grobjects) bars += o.otyp == otype::Rec;
  EXPECT_EQ(bars, 0);
  EXPECT_EQ(form->silhouette->silhouetteGrid->rowcount(), 5);

  // The options stay put while a partition runs; a number set meanwhile
  // all the same is not lost: the window ends with the partition of the
  // last one.
  form->groupSpin->setValue(2);
  EXPECT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->groupSpin->isEnabled());
  EXPECT_FALSE(form->seedCombo->isEnabled());
  form->groupSpin->setValue(1);
  settle();
  EXPECT_EQ(form->nc, 1);
  EXPECT_EQ(form->wgssLabel->text(), "163");
  EXPECT_TRUE(form->groupSpin->isEnabled() && form->seedCombo->isEnabled());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Values near 1E140 after another sheet: the silhouette table is the new
// partition's throughout, as the same values at ordinary scale give it,
// with no row of the sheet before left in it.
TEST_F(KmeansWindow, ValuesNear1E140ReplaceTheWholeSilhouetteTable) {
  const TarrayDD x = test::clustertable();
  TarrayDD reversed = x, huge = x;
  const double scale = std::ldexp(1.0, 465);  // about 1E140, so scaled exactly
  for (int i = 1; i <= 15; ++i)
    for (int j = 1; j <= 2; ++j) {
      reversed[i][j] = x[16 - i][j];
      huge[i][j] = reversed[i][j] * scale;
    }
  const auto table = [this](const TarrayDD& data) {
    fillrows(data);
    setruntimeseed(3);
    TkmeansForm* form = run();
    QStringList cells;
    const Tgrid& g = *form->silhouette->silhouetteGrid;
    for (int r = 0; r < g.rowcount(); ++r)
      for (int c = 0; c < g.colcount(); ++c) cells << g.cells(c, r);
    return cells;
  };
  table(x);
  const QStringList fromhuge = table(huge);
  EXPECT_EQ(fromhuge, table(reversed));
}

// A numbered seed restarts the generator there (after one discarded draw
// of range 1000), so choosing it again repeats the partition; "Recompute"
// only serves "None".
TEST_F(KmeansWindow, ANumberedSeedRepeatsThePartition) {
  const TarrayDD x = test::clustertable();
  fillrows(x);
  TkmeansForm* form = run();
  form->groupSpin->setValue(4);
  settle();
  EXPECT_TRUE(form->computeButton->isEnabled());
  form->seedCombo->setCurrentIndex(5);
  settle();
  EXPECT_FALSE(form->computeButton->isEnabled());
  setruntimeseed(5);
  runtimerandom(1000);
  const Tkmeansresult expected = kmeans(x, 15, 2, 4);
  const std::uint32_t after = runtimeseed();
  setruntimeseed(5);
  runtimerandom(1000);
  form->seedCombo->setCurrentIndex(0);  // continues from seed 5
  settle();
  EXPECT_TRUE(form->computeButton->isEnabled());
  form->seedCombo->setCurrentIndex(5);
  settle();
  EXPECT_EQ(runtimeseed(), after);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(form->result.c[i], expected.c[i]) << i;
  EXPECT_EQ(form->result.wgss, expected.wgss);
}

// The same rows in other units: the clustering and the silhouettes' distances
// run in a power-of-two unit, so values near 1E-298, whose squared
// differences underflow, keep the partition, the widths, F and the share of
// variance; WGSS is in the other unit (0 where it underflows).
TEST_F(KmeansWindow, AnotherUnitKeepsThePartitionAndItsFigures) {
  const TarrayDD x = test::clustertable();
  fillrows(x);
  run()->groupSpin->setValue(3);
  settle();
  setruntimeseed(7);
  TkmeansForm* form = run();
  const Tkmeansresult own = form->result;
  const TarrayD width = form->sil;
  const QStringList figures{form->fLabel->text(), form->varLabel->text(), form->silLabel->text()};
  for (double factor : {1e-150, 1e-298, 1e100}) {
    TarrayDD y = x;
    for (int i = 1; i <= 15; ++i)
      for (int j = 1; j <= 2; ++j) y[i][j] *= factor;
    fillrows(y);
    setruntimeseed(7);
    form = run();
    for (int i = 1; i <= 15; ++i) {
      EXPECT_EQ(form->result.c[i], own.c[i]) << factor << " " << i;
      EXPECT_NEAR(form->sil[i], width[i], 1e-12) << factor << " " << i;
    }
    EXPECT_EQ(QStringList({form->fLabel->text(), form->varLabel->text(), form->silLabel->text()}), figures) << factor;
    if (factor > 1e-160) {
      EXPECT_EQ(form->wgssLabel->text(), number(own.wgss * factor * factor)) << factor;
    }
  }
}

// Missing cells take their column's mean before anything is computed.
TEST_F(KmeansWindow, MissingCellsAreImputed) {
  fillrows(mat1(4, 2, {1, 1, 10, 10, 2, 1, 11, 10}));
  sheet1()->setcell(firstdatacol + 1, firstdatarow, QStringLiteral("?"));
  TkmeansForm* form = run();
  EXPECT_EQ(form->arr->arr[1][2], 7.0);  // (10 + 1 + 10) / 3
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// The silhouette plot: pastel colours set once, each cluster's widest bar
// on top, the cluster number in the middle of its band, the rows' names on
// the axis; the table in the plot's order.
TEST_F(KmeansWindow, SilhouettePlotAndTable) {
  fillrows(mat1(5, 1, {0, 1, 3, 20, 22}));
  TkmeansForm* form = run();
  Tsilhouettetabs& s = *form->silhouette;
  grcontext& g = *s.grc1;
  EXPECT_EQ(g.discretecolorscheme, 1);
  EXPECT_TRUE(s.silhouetteBox->panzoom);
  const std::vector<int> part = test::firstseen(form->result.c);
  ASSERT_EQ(part, (std::vector<int>{1, 1, 1, 2, 2}));
  const int low = form->result.c[1];  // the cluster of rows 1 to 3
  // Widths: row 1: a = 2, b = 21 - 1 = 20; row 2: a = 1.5, b = 19.5; row 3: a = 2.5, b = 18.
  const QString w1 = number(1 - 2.0 / 21), w2 = number(1 - 1.5 / 20), w3 = number(1 - 2.5 / 18);
  QStringList lines = gridtotext(*s.silhouetteGrid).split(QStringLiteral("\r\n"));
  const QStringList lowrows = {"r2\t" + QString::number(low) + "\t" + w2, "r1\t" + QString::number(low) + "\t" + w1,
                               "r3\t" + QString::number(low) + "\t" + w3};
  EXPECT_EQ(lines[0], "Item\tCluster\tSilhouette");
  EXPECT_EQ(lines.mid(low == 1 ? 1 : 3, 3), lowrows);
  QStringList numbers;
  for (const grobject& o : g.grobjects)
    if (o.otyp == otype::Txt) numbers << QStringLiteral("%1@%2").arg(o.text).arg(o.y1r);  // where it was put
  // Counting down from level 6: three rows take levels 5 to 3, two rows 5
  // and 4; the number at (L after + L before - 2) / 2.
  EXPECT_EQ(numbers, low == 1 ? (QStringList{"1@3.5", "2@1"}) : (QStringList{"1@4", "2@1.5"}));
  EXPECT_FALSE(g.ylabels);
  s.ylabelsCheck->setChecked(true);
  EXPECT_TRUE(g.ylabels);
  EXPECT_EQ(g.ylabelstringlist.size(), 5);
  EXPECT_EQ(g.xlabeloffset, 4.5);
  g.discretecolorscheme = 2;  // chosen in the graph settings
  form->groupSpin->setValue(3);
  settle();
  EXPECT_EQ(g.discretecolorscheme, 2);

  form->results->setCurrentIndex(2);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(*s.silhouetteGrid));
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), s.silhouetteBox->bitmap.size());
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"kmeans.html"});
}

}  // namespace
}  // namespace vemra
