#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/morphometrics/landlink3dUnit.h>
#include <kit/commands.h>

#include "../../support/programfixture.h"

namespace vemra {
namespace {

class LandlinkEditor : public test::ProgramTest {
 protected:
  void fillcolumns(int n) {
    for (int c = 0; c < n; ++c) filldata(c, QStringLiteral("c%1").arg(c + 1), {"1", "2"});
    selectdata(0, n - 1, 2);
  }
  Tlandlink3DForm* run(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    return existingform<Tlandlink3DForm>(mainForm);
  }
  static void choose(Tlandlink3DForm::Tcpanel* panel, int landmark) { emit panel->addpointCombo->activated(landmark - 1); }

  test::TdialogScope scope;
};

TEST_F(LandlinkEditor, EditsTheDocumentsLinksAndWritesThemBackOnClose) {
  fillcolumns(7);  // a size column and three 2D landmarks
  mainForm->landmarkpolygons = {{1, 2}, {2, 3, 1}};
  Tlandlink3DForm* form = run("MenuItemLandlink2DClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Edit landmark lines/polygons");
  ASSERT_EQ(form->cpanels.size(), 2);
  EXPECT_EQ(form->cpanels[0]->addpointCombo->count(), 3);
  EXPECT_EQ(form->cpanels[0]->addpointCombo->itemText(2), "3");
  EXPECT_EQ(form->cpanels[1]->landmarks(), (QList<int>{2, 3, 1}));

  // A second command brings the open editor to the front, as it is.
  EXPECT_EQ(run("MenuItemLandlink3DClick"), form);
  EXPECT_EQ(form->cpanels.size(), 2);

  // The same landmark twice; a panel of one landmark; the first deleted.
  choose(form->cpanels[1], 3);
  choose(form->cpanels[1], 3);
  form->addButton->click();
  choose(form->cpanels[2], 1);
  form->addButton->click();
  choose(form->cpanels[3], 1);
  choose(form->cpanels[3], 2);
  form->cpanels[0]->deletebutton->click();
  ASSERT_EQ(form->cpanels.size(), 3);
  EXPECT_EQ(form->cpanels[2]->index, 3);
  // Editing an item's text keeps its number.
  form->cpanels[2]->listeditor->item(0)->setText(QStringLiteral("9"));
  mainForm->dirtyflag = false;
  form->closeButton->click();
  EXPECT_EQ(mainForm->landmarkpolygons, (QList<QList<int>>{{2, 3, 1, 3, 3}, {1, 2}}));
  EXPECT_TRUE(mainForm->dirtyflag);

  // Closing again unchanged leaves the document unchanged; the 3D command
  // counts landmarks by threes.
  fillcolumns(10);
  mainForm->dirtyflag = false;
  form = run("MenuItemLandlink3DClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->cpanels[0]->addpointCombo->count(), 3);
  form->close();
  EXPECT_FALSE(mainForm->dirtyflag);
  EXPECT_EQ(mainForm->landmarkpolygons.size(), 2);
}

// New with the editor open asks about its edits: they are in the
// document before the question.
TEST_F(LandlinkEditor, NewAsksAboutTheLinksOfAnOpenEditor) {
  fillcolumns(4);
  mainForm->landmarkpolygons.clear();
  Tlandlink3DForm* form = run("MenuItemLandlink2DClick");
  ASSERT_TRUE(form);
  form->addButton->click();
  choose(form->cpanels[0], 1);
  choose(form->cpanels[0], 2);
  mainForm->dirtyflag = false;
  scope.dialogs.answerno();
  EXPECT_FALSE(mainForm->askunsavedchanges());
  EXPECT_EQ(mainForm->landmarkpolygons, (QList<QList<int>>{{1, 2}}));
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")).size(), 1);

  // An editor whose selection was refused leaves the document's links alone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
  ASSERT_FALSE(existingform<Tlandlink3DForm>(mainForm));
  sheet1()->setselection({0, 0, 0, 0});
  mainForm->dirtyflag = false;
  Tlandlink3DForm* refused = run("MenuItemLandlink2DClick");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->isVisible());
  EXPECT_TRUE(mainForm->askunsavedchanges());
  EXPECT_EQ(mainForm->landmarkpolygons, (QList<QList<int>>{{1, 2}}));
}

TEST_F(LandlinkEditor, EditedLinksSurviveTheNativeFile) {
  fillcolumns(6);
  mainForm->landmarkpolygons.clear();
  Tlandlink3DForm* form = run("MenuItemLandlink2DClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->cpanels.isEmpty());
  form->addButton->click();
  for (int l : {3, 1, 2}) choose(form->cpanels[0], l);
  form->close();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("links.dat"));
  EXPECT_FALSE(mainForm->writeVemra(path));  // false: written
  mainForm->landmarkpolygons.clear();
  mainForm->openfile(path);
  EXPECT_EQ(mainForm->landmarkpolygons, (QList<QList<int>>{{3, 1, 2}}));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
