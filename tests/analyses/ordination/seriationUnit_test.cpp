#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/ordination/seriationUnit.h>
#include <analyses/ordination/seriationexport.h>
#include <app/mainUnit.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <platform/gridview.h>

#include "../../support/heldruns.h"
#include "../../support/shownresults.h"
#include "../clustering/classifierwindowtesting.h"

namespace vemra {
namespace {

class SeriationWindow : public test::ClassifierWindowTest {
 protected:
  // Runs the command and waits for its run's hand-back.
  TseriationForm* run() {
    TseriationForm* form = open<TseriationForm>("MenuItemSeriationClick");
    EXPECT_TRUE(test::finishwork(60000));
    return form;
  }
  // Chooses the radio button and waits for the seriation it starts.
  static void choose(QRadioButton* radio) {
    radio->setChecked(true);
    EXPECT_TRUE(test::finishwork(60000));
  }
  // Four taxa in three samples: t1 holds a missing cell, t3 is empty, t4
  // holds 0.5 (a presence shown white) and a gap.
  void taxa() {
    for (int i = 0; i < 4; ++i) sheet1()->setcell(namecol, firstdatarow + i, QStringLiteral("t%1").arg(i + 1));
    filldata(0, QStringLiteral("s1"), {"?", "1", "0", "0.5"});
    filldata(1, QStringLiteral("s2"), {"0", "0", "0", "0"});
    filldata(2, QStringLiteral("s3"), {"2", "0", "-1", "1"});
    selectdata(0, 2, 4);
  }
  // The colour cellafterdraw paints into cell (c, r).
  static QRgb painted(const TseriationForm* form, int c, int r) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    {
      QPainter painter(&image);
      qobject_cast<TgridView*>(form->seriGrid->parent())->cellafterdraw(painter, c, r, QRect(0, 0, 4, 4));
    }
    return image.pixel(1, 1);
  }
};

TEST_F(SeriationWindow, GridCriterionAndRadioSwitches) {
  taxa();
  TseriationForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Seriation");
  EXPECT_EQ(gridlines(*form->seriGrid),
            (QStringList{"\ts1\ts2\ts3", "t2\t1\t0\t0", "t4\t0\t0\t1", "t1\t0\t0\t2", "t3\t0\t0\t-1"}));
  EXPECT_EQ(form->seriGrid->colwidth(0), 64);
  EXPECT_EQ(form->seriGrid->rowheight(0), 64);
  EXPECT_EQ(form->seriGrid->colwidth(1), 40);
  EXPECT_EQ(painted(form, 1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(painted(form, 1, 2), qRgb(255, 255, 255));  // 0.5: a presence shown white
  EXPECT_EQ(painted(form, 0, 1), qRgb(255, 0, 0));      // names as drawn
  EXPECT_EQ(form->critLabel->text(), mainForm->myfloat(1.0 - 1.0 / 5.0, 6, 2));  // t4: A = 1, R = 3
  EXPECT_EQ(form->pLabel->text(), mainForm->myfloat(form->result.p, 6, 2));
  for (QLabel* label : form->montecarloLabels) EXPECT_TRUE(label->isVisibleTo(form));
  EXPECT_EQ(sheet1()->cells(firstdatacol, firstdatarow), "?");  // the sheet keeps its missing cell

  choose(form->unconstrainedRadio);
  EXPECT_EQ(gridlines(*form->seriGrid).first(), "\ts1\ts3\ts2");
  for (QLabel* label : form->montecarloLabels) EXPECT_FALSE(label->isVisibleTo(form));
  choose(form->constrainedRadio);
  EXPECT_EQ(gridlines(*form->seriGrid).first(), "\ts1\ts2\ts3");
  EXPECT_TRUE(form->meanLabel->isVisibleTo(form));

  form->results->copy();
  EXPECT_TRUE(form->results->copytext().startsWith("\ts1\ts2\ts3\r\nt2\t1\t0\t0\r\n"));
}

TEST_F(SeriationWindow, RefusalKeepsTheHeldSelection) {
  taxa();
  TseriationForm* form = run();
  ASSERT_TRUE(form);
  const QStringList before = gridlines(*form->seriGrid);
  selectdata(0, 2, 1);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"At least 2 rows and 2 columns required"});
  EXPECT_EQ(gridlines(*form->seriGrid), before);
  choose(form->unconstrainedRadio);
  EXPECT_EQ(form->seriGrid->rowcount(), 5);
}

// The seriation runs on the window's task: while the run threads are held
// the command returns with the window shown and nothing seriated yet.
TEST_F(SeriationWindow, SeriatesOnTheRun) {
  taxa();
  TseriationForm* form = nullptr;
  {
    test::Theldruns held;
    form = open<TseriationForm>("MenuItemSeriationClick");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result.M, 0);
    EXPECT_TRUE(form->critLabel->text().isEmpty());
  }
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->result.M, 4);
  EXPECT_EQ(gridlines(*form->seriGrid).size(), 5);
}

TEST_F(SeriationWindow, SaveAsSvgWritesThePictureOrNamesTheFailure) {
  taxa();
  TseriationForm* form = run();
  ASSERT_TRUE(form);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("picture.svg"));
  scope.dialogs.answerfile(path);
  form->saveButton->click();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), seriationsvg(form->result));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  scope.dialogs.answerfile(dir.path());  // a folder: cannot be written
  form->saveButton->click();
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].contains(dir.path()));
}

}  // namespace
}  // namespace vemra
