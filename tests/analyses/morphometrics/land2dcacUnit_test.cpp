#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/morphometrics/deformationtab.h>
#include <analyses/morphometrics/land2dcacUnit.h>
#include <kit/commands.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "landmarkwindowtesting.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class Land2dcacWindow : public test::LandmarkWindowTest {
 protected:
  // Size and four 2D landmarks of ten specimens (the first eight shape
  // columns of the computation's test), groups of five.
  void fillcac() { LandmarkWindowTest::fillcac(8); }
  Tland2dcacForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemLm2dCACClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<Tland2dcacForm>(mainForm);
  }
  static QStringList items(const QComboBox* c) {
    QStringList s;
    for (int i = 0; i < c->count(); ++i) s << c->itemText(i);
    return s;
  }

  test::TdialogScope scope;
};

TEST_F(Land2dcacWindow, ShowsTheCacAndDrawsItsDeformation) {
  fillcac();
  mainForm->landmarkpolygons = {{1, 2, 3, 4}};
  Tland2dcacForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->results->tabText(1), "Scatter");
  // N = 8: numcomp = N - 3 = 5, the CAC and four RSCs.
  EXPECT_EQ(items(form->deformations->compoCombo), (QStringList{"CAC", "RSC 1", "RSC 2", "RSC 3", "RSC 4"}));
  EXPECT_EQ(form->cac.numcomp, 5);
  EXPECT_EQ(form->grc1->ylabeltext, "Commmon Allometric Component");

  // The first drawing shows the mean shape: score 0, vectors of no length
  // and no expansion factors; the CAC is never eigenvalue-scaled.
  QDoubleSpinBox* score = form->deformations->scoreSpin;
  EXPECT_EQ(score->value(), 0);
  form->deformations->jacobiCheck->setChecked(true);
  EXPECT_FALSE(form->deformations->grc2->colorscale);
  score->setValue(1);
  EXPECT_TRUE(form->deformations->grc2->colorscale);
  const auto firstlandmark = [form] {
    for (const grobject& o : form->deformations->grc2->grobjects)
      if (o.otyp == otype::Line && o.tag == 1) return QPointF(o.x2, o.y2);
    return QPointF();
  };
  const QPointF unscaled = firstlandmark();
  EXPECT_NEAR(unscaled.x(), form->cac.meanshape[1] + form->cac.a[1], 1e-12);
  form->deformations->eigenvalCheck->setChecked(true);
  EXPECT_EQ(firstlandmark(), unscaled);

  // Without group centring the CAC changes; the copy of the scree tab is its picture.
  const double centred = form->cac.a[1];
  form->centerCheck->setChecked(false);
  form->recomputeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NE(form->cac.a[1], centred);
  EXPECT_EQ(score->value(), 0);

  // "Scores": the CAC and RSC scores of each specimen. "Eigenvalue scale"
  // ticked while a run goes on scales the RSC scores of the run's table.
  const Tgrid& scores = *form->scoresGrid;
  EXPECT_EQ(scores.cells(1, 0), "CAC");
  EXPECT_EQ(scores.cells(2, 0), "RSC 1");
  EXPECT_EQ(scores.cells(1, 3), myfloat(form->cac.cacscore(3), 5, 2));
  EXPECT_EQ(scores.cells(2, 3), myfloat(form->cac.rscscore(3, 1, false), 5, 2));
  form->recomputeButton->click();
  ASSERT_TRUE(form->busy->processing());
  form->scaleCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_NE(form->cac.rscscore(3, 1, true), form->cac.rscscore(3, 1, false));
  EXPECT_EQ(scores.cells(2, 3), myfloat(form->cac.rscscore(3, 1, true), 5, 2));

  form->results->setCurrentIndex(5);
  form->results->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->screeBox->bitmap.size());
  form->close();
}

TEST_F(Land2dcacWindow, RefusesSelectionsItCannotUseAndKeepsItsResults) {
  fillcac();
  Tland2dcacForm* form = run();
  ASSERT_TRUE(form);
  const QString loadings = gridtotext(*form->loadingsGrid);
  const auto fillsize = [this](const QString& value) {
    for (int r = 0; r < 10; ++r) sheet1()->setcell(firstdatacol, firstdatarow + r, value);
  };
  selectdata(0, 3, 10);  // three columns
  run();
  selectdata(0, 5, 10);  // five shape variables
  run();
  sheet1()->setcell(firstdatacol + 2, firstdatarow + 4, QString());
  selectdata(0, 8, 10);
  run();
  fillcac();
  fillsize(QStringLiteral("1"));  // log sizes all 0
  run();
  fillsize(QStringLiteral("-1"));
  run();
  EXPECT_EQ(scope.dialogs.errors(),
            (QStringList{"At least 2 rows and 5 columns required",
                         "Odd number of columns required (size plus x-y landmarks)", "Missing values not supported",
                         "Size values (column 1) must not all be equal",
                         "Size values (column 1) must be non-zero, positive"}));
  EXPECT_EQ(gridtotext(*form->loadingsGrid), loadings);
  EXPECT_TRUE(form->isVisible());
  form->close();
}

}  // namespace
}  // namespace vemra
