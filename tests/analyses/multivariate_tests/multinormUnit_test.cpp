#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/multinormUnit.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "../../support/heldruns.h"
#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class MultinormWindow : public test::MultitestWindow {
 protected:
  TmultinormForm* open() { return MultitestWindow::open<TmultinormForm>("MenuItemMultinormClick"); }
  // The 18 rows of multitesting.h in groups "A", "B" and "C" of factor A.
  void fillcrossed(int rows = 18) {
    QStringList labels;
    std::vector<std::vector<double>> values;
    for (int i = 0; i < rows; ++i) {
      labels << QString(QChar('A' + test::crossedA[i] - 1));
      values.push_back(test::crossedrows()[i]);
    }
    fillgrouped(labels, values);
  }
};

// The values of multinorm_test.cpp, raw and within groups.
TEST_F(MultinormWindow, TestsRawAndWithinGroups) {
  fillcrossed();
  TmultinormForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Multivariate normality tests");
  EXPECT_TRUE(form->groupCheck->isEnabled());
  const QString raw = form->resultText->markup();
  EXPECT_EQ(raw,
            "<b>Mardia tests</b><br><br><b>Parameter<ind x=\"100\">Value<ind "
            "x=\"200\">Statistic<ind x=\"300\">df"
            "<ind x=\"350\"><i>p</i> (normal)</b><br><b>Skewness:</b><ind "
            "x=\"100\">1.297<ind x=\"200\">3.89"
            "<ind x=\"300\">10<ind x=\"350\">0.9522<br><b>Skewness, "
            "small<br>sample corrected:</b><ind x=\"200\">4.928"
            "<ind x=\"300\">10<ind x=\"350\">0.8959<br><b>Kurtosis:</b><ind "
            "x=\"100\">10.7<ind x=\"200\">-1.664"
            "<ind x=\"350\">0.09616<br><br><b>Doornik and Hansen "
            "omnibus</b><br><b><i>E<sub>p</sub></i>:</b>"
            "<ind x=\"100\">3.854<br><b><i>p</i> (normal):</b><ind "
            "x=\"100\">0.6964<br>");
  form->groupCheck->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->resultText->markup().contains("<b>Skewness:</b><ind x=\"100\">1.692<"));

  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), htmltotext(form->resultText->markup()));
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"multinorm.html"});
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Seven rows: the omnibus box, its values "N/A", Mardia's tests shown.
TEST_F(MultinormWindow, SevenRowsShowTheOmnibusAsNA) {
  fillcrossed(7);
  TmultinormForm* form = open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Omnibus test failed"});
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->resultText->markup().endsWith(
      "<ind x=\"100\">N/A<br><b><i>p</i> (normal):</b><ind x=\"100\">N/A<br>"));
}

// One group: "Within-groups" unticked and disabled. A selection that fails
// a check leaves the window with its selection and text; a failing
// recomputation from the box leaves the box and no text.
TEST_F(MultinormWindow, FailuresKeepTheEarlierResults) {
  fillgrouped(QStringList(18, QStringLiteral("A")), test::crossedrows());
  TmultinormForm* form = open();
  EXPECT_FALSE(form->groupCheck->isEnabled());
  fillcrossed();
  open();
  EXPECT_TRUE(form->groupCheck->isEnabled());
  const Tmyarray* held = form->arr.get();
  const QString text = form->resultText->markup();

  std::vector<std::vector<double>> twin = test::crossedrows();
  for (auto& row : twin) row = {row[0], row[1], row[1]};
  scope.dialogs.clear();
  fillgrouped(QStringList(18, QStringLiteral("A")), twin);
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Data do not have full rank. Suggest run test on PCA "
                                                "scores, first 2 axes"});
  fillgrouped({"A", "A", "B"}, {{1, 2}, {3, 4}, {5, 6}});
  open();
  EXPECT_EQ(scope.dialogs.errors().last(), "At least 4 rows and 2 columns required");
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->resultText->markup(), text);
  EXPECT_TRUE(form->isVisible());

  // Within groups on rows of an unknown group is refused: the box stays
  // ticked, and no text of the raw data stays beside the message.
  QStringList labels(18, QStringLiteral("A"));
  labels[0] = QStringLiteral("?");
  labels[1] = QStringLiteral("B");
  fillgrouped(labels, test::crossedrows());
  open();
  scope.dialogs.clear();
  const QString unknown = form->resultText->markup();
  form->groupCheck->setChecked(true);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Group column can not contain unknown values"});
  EXPECT_TRUE(form->groupCheck->isChecked());
  EXPECT_EQ(form->resultText->markup(), "");
  form->groupCheck->setChecked(false);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->resultText->markup(), unknown);
}

// The window shows while its first run goes on, with "Stop"; that run
// stopped, or failing, closes it again.
TEST_F(MultinormWindow, ItShowsWhileItsFirstRunGoesOn) {
  fillcrossed();
  QPointer<TmultinormForm> form;
  {
    test::Theldruns held;
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMultinormClick")));
    form = existingform<TmultinormForm>(mainForm);
    ASSERT_TRUE(form);
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form->isVisible(); }));
    EXPECT_TRUE(form->busy->stopButton->isVisible());
    form->busy->stopButton->click();
  }
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_FALSE(form && form->isVisible());

  std::vector<std::vector<double>> twin = test::crossedrows();
  for (auto& row : twin) row = {row[0], row[1], row[1]};
  fillgrouped(QStringList(18, QStringLiteral("A")), twin);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMultinormClick")));
  form = existingform<TmultinormForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Data do not have full rank. Suggest run test on PCA "
                                                "scores, first 2 axes"});
  EXPECT_FALSE(form && form->isVisible());
}

// The run reads "Within-groups": it cannot be changed while the tests run
// on a new selection, and stays as it was, so the window ends showing the
// tests within groups of that selection.
TEST_F(MultinormWindow, TheBoxWaitsForTheRunAndIsKept) {
  fillcrossed();
  TmultinormForm* form = open();
  ASSERT_TRUE(form);
  form->groupCheck->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));
  {
    test::Theldruns held;
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMultinormClick")));
    EXPECT_TRUE(form->busy->processing());
    EXPECT_FALSE(form->groupCheck->isEnabled());
  }
  EXPECT_TRUE(test::finishwork(60000));
  EXPECT_TRUE(form->groupCheck->isEnabled());
  EXPECT_TRUE(form->groupCheck->isChecked());
  EXPECT_TRUE(form->resultText->markup().contains("<b>Skewness:</b><ind x=\"100\">1.692<"));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
