#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

#include <analyses/clustering/parsimony.h>
#include <analyses/clustering/parsimonyUnit.h>
#include <analyses/clustering/treecollUnit.h>
#include <numerics/runtimerandom.h>
#include <app/mainUnit.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>

#include "../../numerics/numericstesting.h"
#include "../../support/helprecorder.h"
#include "../../support/shownresults.h"
#include "clusterwindows.h"

namespace vemra {
namespace {

class ParsimonyWindow : public test::ClusterWindowTest {
 protected:
  TparsimonyForm* run(const TarrayDD& data, const QStringList& names = {}) {
    fillrows(data, {}, names);
    return open<TparsimonyForm>("MenuItemParsimonyClick");
  }
  // The texts of one colour in the graph, in display-list order.
  static QStringList texts(const grcontext& g, TalphaColor colour) {
    QStringList out;
    for (const grobject& o : g.grobjects)
      if (o.otyp == otype::Txt && o.Color == colour) out << o.text;
    return out;
  }
  static int count(const grcontext& g, otype kind) {
    return static_cast<int>(
        std::count_if(g.grobjects.begin(), g.grobjects.end(), [&](const grobject& o) { return o.otyp == kind; }));
  }
  // "Compute", and the search's end.
  static void compute(TparsimonyForm* form) {
    form->computeButton->click();
    EXPECT_TRUE(test::finishwork(60000));
  }
  static QString readfile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll());
  }
};

// n taxa of one character: 0 for the first half, 1 for the rest.
TarrayDD parsimonyhalves(int n) {
  TarrayDD data(n + 1, 2);
  for (int i = 1; i <= n; ++i) data[i][1] = i > n / 2 ? 1 : 0;
  return data;
}

TEST_F(ParsimonyWindow, PreselectsTheMethodByTaxa) {
  struct Tcase {
    int taxa;
    const char* method;
  };
  for (const Tcase c : {Tcase{10, "Exhaustive"}, {11, "Branch and bound"}, {13, "Branch and bound"},
                        {14, "Heuristic, SPR"}, {40, "Heuristic, SPR"}, {41, "Heuristic, NNI"}}) {
    auto* form = run(parsimonyhalves(c.taxa));
    ASSERT_TRUE(form);
    QString checked;
    for (QRadioButton* r : {form->exhaustiveRadio, form->branchboundRadio, form->nniRadio, form->sprRadio,
                            form->tbrRadio})
      if (r->isChecked()) checked = r->text();
    EXPECT_EQ(checked, c.method) << c.taxa;
    const bool heuristic = c.taxa >= 14;
    EXPECT_EQ(form->reorderNumber->isEnabled(), heuristic) << c.taxa;
    EXPECT_EQ(form->seedNumber->isEnabled(), heuristic) << c.taxa;
    EXPECT_EQ(form->evaLabel->text(), "0");
    EXPECT_EQ(form->charCombo->count(), 2);
    EXPECT_EQ(form->charCombo->currentText(), "None");
  }
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// One informative character and one singleton: 3 trees evaluated, 1 kept,
// length 1 plus the singleton's step, ensemble CI 1; the exhaustive search
// also gives the tree lengths (1 tree of length 2, 2 of length 3).
TEST_F(ParsimonyWindow, FourTaxaOneInformativeCharacter) {
  auto* form = run(test::mat1(4, 2, {0, 0, 0, 0, 1, 0, 1, 1}));
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Parsimony (cladistic)");
  EXPECT_TRUE(form->exhaustiveRadio->isChecked());
  compute(form);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->evaLabel->text(), "3");
  EXPECT_EQ(form->sLabel->text(), "2  ");
  EXPECT_EQ(form->nsLabel->text(), "1   ");
  EXPECT_EQ(form->nmptLabel->text(), "1");
  EXPECT_EQ(form->lengthLabel->text(), "2");
  EXPECT_EQ(form->ensembleCILabel->text(), "1");
  EXPECT_EQ(form->ensembleRILabel->text(), "1");
  EXPECT_TRUE(form->ciLabel->text().isEmpty());
  ASSERT_TRUE(form->grc1 && form->grc2 && form->grc3);
  EXPECT_EQ(count(*form->grc1, otype::Toplabel), 4);
  EXPECT_EQ(count(*form->grc3, otype::Rec), 2);
  // Character 2 is a singleton, left out of the search: its values at the
  // leaves, in red, and both indices "1".
  form->charCombo->setCurrentIndex(2);
  EXPECT_EQ(texts(*form->grc1, 0xFFFF0000u), (QStringList{"0", "0", "0", "1"}));
  EXPECT_EQ(form->ciLabel->text(), "1");
  EXPECT_EQ(form->riLabel->text(), "1");
}

TEST_F(ParsimonyWindow, RefusalsKeepTheWindowAsItWas) {
  struct Tcase {
    TarrayDD data;
    const char* message;
  };
  const Tcase cases[] = {{parsimonyhalves(3), "At least four rows (taxa) required"},
                         {parsimonyhalves(251), "Too many taxa (max 250)"},
                         {test::mat1(4, 1, {0, 0, 32, 1}), "Character states must be in the range 0-31"},
                         {test::mat1(4, 1, {0, 0, -1, 1}), "Character states must be in the range 0-31"}};
  sheet1()->setrowcount(firstdatarow + 260);
  for (const Tcase& c : cases) {
    fillrows(c.data);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemParsimonyClick")));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    auto* form = existingform<TparsimonyForm>(mainForm);
    EXPECT_TRUE(!form || !form->isVisible());
    scope.dialogs.clear();
  }
  auto* form = run(test::mat1(4, 2, {0, 0, 0, 0, 1, 0, 1, 1}));
  compute(form);
  for (const Tcase& c : cases) {
    fillrows(c.data);
    form->execute();
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    scope.dialogs.clear();
  }
  EXPECT_EQ(form->charCombo->count(), 3);
  EXPECT_EQ(form->engine->M, 4);
  form->addcollectionButton->click();
  EXPECT_EQ(mainForm->mainForest->size(), 1);
}

TEST_F(ParsimonyWindow, SettingsRefusedAndCorrected) {
  auto* form = run(parsimonyhalves(14));
  form->bootNumber->setValue(-1);
  form->reorderNumber->setValue(-2);
  form->seedNumber->setValue(-3);
  form->bremerNumber->setValue(-4);
  compute(form);
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Invalid numerical value", "Invalid random seed",
                                                 "Invalid longest tree value", "Invalid numerical value"}));
  EXPECT_NE(form->nmptLabel->text(), "0");
  scope.dialogs.clear();

  // A method that refuses the number of taxa shows no results; the views
  // drawn before stay.
  const std::size_t drawn = form->grc1->grobjects.size();
  for (QSpinBox* box : {form->bootNumber, form->seedNumber, form->bremerNumber}) box->setValue(0);
  form->exhaustiveRadio->setChecked(true);
  compute(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Can not do exhaustive search for more than 12 taxa"});
  EXPECT_EQ(form->grc1->grobjects.size(), drawn);
  scope.dialogs.clear();

  // Exhaustive bootstrap stops before searching: nothing is kept or drawn.
  fillrows(parsimonyhalves(6));
  form->execute();
  form->bootNumber->setValue(5);
  compute(form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Exhaustive bootstrap is a bad idea."});
  EXPECT_EQ(form->evaLabel->text(), "0");
  EXPECT_EQ(form->nmptLabel->text(), "0");
  form->addcollectionButton->click();
  EXPECT_TRUE(mainForm->mainForest->isEmpty());
}

// While the search runs on its background task, "Close", "Compute" and the
// search settings are disabled, the window refuses to close, the command
// issued again does nothing and a view change waits for the end of the
// search.
TEST_F(ParsimonyWindow, BusyWhileSearching) {
  auto* form = run(parsimonyhalves(8));
  form->computeButton->click();
  ASSERT_TRUE(form->busy->processing());
  const QList<QWidget*> disabled{form->computeButton, form->buttons->closeButton,
                                 static_cast<QWidget*>(form->algorithmGroup), form->charactersGroup,
                                 form->settingsGroup};
  for (const QWidget* w : disabled) EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
  scope.dialogs.answerno();  // asked whether to stop: keep the run going
  EXPECT_FALSE(form->close());
  form->phyloCheck->setChecked(true);
  fillrows(parsimonyhalves(5));
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemParsimonyClick")));
  EXPECT_FALSE(form->grc1);
  ASSERT_TRUE(test::finishwork(60000));
  for (const QWidget* w : disabled) EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
  EXPECT_EQ(form->engine->M, 8);
  EXPECT_EQ(form->evaLabel->text(), "10395");
  ASSERT_TRUE(form->grc1);
  EXPECT_EQ(count(*form->grc1, otype::TxtRot), 8);
  ASSERT_EQ(scope.dialogs.shown().size(), 1u);  // the question about closing, and nothing else
  EXPECT_EQ(scope.dialogs.shown()[0].kind, "confirm");
}

// Before the first search the views, "Add to coll." and "Graph settings" do
// nothing.
TEST_F(ParsimonyWindow, NothingToShowBeforeASearch) {
  auto* form = run(parsimonyhalves(5));
  form->phyloCheck->setChecked(true);
  form->treeSpin->setValue(1);
  form->majorityRadio->setChecked(true);
  form->addcollectionButton->click();
  form->graphsetButton->click();
  EXPECT_FALSE(form->grc1 || form->grc2 || form->grc3);
  EXPECT_TRUE(mainForm->mainForest->isEmpty());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Three characters that each support another of the three trees of four
// taxa: all three are kept; their strict and majority consensus keep only
// the group of all taxa but the root taxon.
TEST_F(ParsimonyWindow, ConsensusOfConflictingTrees) {
  auto* form = run(test::mat1(4, 3, {0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0}));
  form->branchboundRadio->setChecked(true);
  compute(form);
  EXPECT_EQ(form->nmptLabel->text(), "3");
  ASSERT_TRUE(form->grc2);
  EXPECT_EQ(count(*form->grc2, otype::Line), 5);  // root to 1 and to {2,3,4}, then to 2, 3, 4
  EXPECT_EQ(count(*form->grc2, otype::Toplabel), 4);
  form->majorityRadio->setChecked(true);
  EXPECT_EQ(count(*form->grc2, otype::Line), 5);
  EXPECT_EQ(count(*form->grc1, otype::Line), 6);
}

// Bootstrap percentages in black at the inner nodes below the root.
TEST_F(ParsimonyWindow, BootstrapSupportOnTheTree) {
  auto* form = run(test::mat1(5, 2, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  form->branchboundRadio->setChecked(true);
  form->bootNumber->setValue(10);
  compute(form);
  EXPECT_EQ(form->bootLabel->text(), "10  ");
  const QStringList support = texts(*form->grc1, 0xFF000000u);
  EXPECT_TRUE(support.contains("100"));
  EXPECT_EQ(support.size(), 3);  // the three inner nodes below the root
}

// "Add to coll." twice: two independent, fully evaluated trees that outlive
// the window and show in the tree collection window.
TEST_F(ParsimonyWindow, AddToCollectionTwice) {
  auto* form = run(test::mat1(4, 1, {0, 0, 1, 1}), {"a", "b", "c", "d"});
  compute(form);
  form->addcollectionButton->click();
  form->orderedRadio->setChecked(true);
  form->addcollectionButton->click();
  ASSERT_EQ(mainForm->mainForest->size(), 2);
  const treeT* first = mainForm->mainForest->at(0);
  const treeT* second = mainForm->mainForest->at(1);
  EXPECT_NE(first->root, second->root);
  EXPECT_EQ(first->length, 1);
  EXPECT_EQ(first->root->left->leafname, "a");
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(existingform<TparsimonyForm>(mainForm));
  auto* coll = open<TtreecollForm>("MenuItemTreecollClick");
  EXPECT_EQ(coll->numtreesLabel->text(), "2");
  EXPECT_EQ(count(*coll->grc1, otype::Toplabel), 4);
}

// The file right after execute holds the data block only; after a search it
// holds the trees, and it reads back into the sheet and the collection.
TEST_F(ParsimonyWindow, SavesTheMatrixAndTreesAsNexus) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.nex"));
  auto* form = run(test::mat1(4, 2, {0, 0, 0, 0, 12, 1, 12, 1}), {"t1", "t 2", "t3", "t4"});
  scope.dialogs.answerfile(path);
  form->savenexusButton->click();
  EXPECT_TRUE(readfile(path).endsWith(";\r\nend;\r\n"));
  EXPECT_FALSE(readfile(path).contains("begin trees;"));
  scope.dialogs.answerfile(QString());
  compute(form);
  form->savenexusButton->click();
  EXPECT_FALSE(readfile(path).contains("begin trees;"));  // cancelled: nothing written

  scope.dialogs.answerfile(path);
  form->savenexusButton->click();
  const QString text = readfile(path);
  EXPECT_TRUE(text.contains("'t 2'\t00\r\nt3\tC1\r\n"));
  EXPECT_TRUE(text.contains("\r\nutree VEMRA_1=\r\n(1:0,"));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  scope.dialogs.answerfile(dir.filePath(QStringLiteral("no/such/folder/p.nex")));
  form->savenexusButton->click();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);  // the file cannot be created

  mainForm->dirtyflag = false;
  mainForm->openfile(path);
  EXPECT_EQ(sheet1()->cells(namecol, firstdatarow + 1), "t 2");
  EXPECT_EQ(sheet1()->cells(firstdatacol, firstdatarow + 2), "12");
  EXPECT_EQ(sheet1()->cells(firstdatacol + 1, firstdatarow + 3), "1");
  ASSERT_EQ(mainForm->mainForest->size(), 1);
  EXPECT_EQ(mainForm->mainForest->at(0)->root->left->leafname, "t1");
}

// n taxa of n - 3 nested characters (character k is 1 for the taxa after
// k + 1): a single shortest tree.
TarrayDD parsimonynested(int n) {
  TarrayDD data(n + 1, n - 2);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= n - 3; ++k) data[i][k] = i > k + 1 ? 1 : 0;
  return data;
}

// What the window shows of its last search.
QStringList parsimonyshown(const TparsimonyForm& form) {
  QStringList shown;
  for (const QLabel* l : {form.evaLabel, form.sLabel, form.nsLabel, form.bootLabel, form.nmptLabel, form.lengthLabel})
    shown << l->text();
  return shown;
}

// n taxa of characters with states 0..3 drawn by the runtime generator:
// branch and bound on 13 of them runs for minutes.
TarrayDD parsimonyrandom(int n, int characters) {
  setruntimeseed(7);
  TarrayDD data(n + 1, characters + 1);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= characters; ++k) data[i][k] = runtimerandom(4);
  return data;
}

// "Stop" in a search of minutes, once it shows its first output, and in a
// bootstrap replicate: the trees, labels and views of the search before
// stay; a search afterwards gives what it gave before.
TEST_F(ParsimonyWindow, StopKeepsTheLastSearch) {
  auto* form = run(parsimonyrandom(13, 20));
  ASSERT_TRUE(form);
  form->nniRadio->setChecked(true);
  form->reorderNumber->setValue(0);
  compute(form);
  const QStringList before = parsimonyshown(*form);
  const Tparsimony* searched = form->engine.get();
  const QImage view = form->treesBox->bitmap;
  for (const bool bootstrap : {false, true}) {
    form->branchboundRadio->setChecked(true);
    form->bootNumber->setValue(bootstrap ? 100 : 0);
    form->computeButton->click();
    ASSERT_TRUE(form->busy->processing());
    EXPECT_TRUE(form->busy->stopButton->isVisible());
    QLabel* output = bootstrap ? form->bootLabel : form->evaLabel;
    const QString shown = output->text();
    while (output->text() == shown && form->busy->processing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(form->busy->processing()) << bootstrap;
    form->busy->stopButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(form->engine.get(), searched);
    EXPECT_EQ(parsimonyshown(*form), before);
    EXPECT_EQ(form->treesBox->bitmap, view);
    EXPECT_TRUE(form->computeButton->isEnabled());
  }
  form->nniRadio->setChecked(true);
  form->bootNumber->setValue(0);
  compute(form);
  EXPECT_EQ(parsimonyshown(*form), before);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// A search draws from its run's own generator, seeded from "Random seed":
// another thread drawing from the program's runtime generator all through it
// leaves its trees and bootstrap support as they are alone.
TEST_F(ParsimonyWindow, ASeededSearchRepeatsWhileAnotherThreadDraws) {
  auto* form = run(parsimonyrandom(10, 20));
  ASSERT_TRUE(form);
  form->nniRadio->setChecked(true);
  form->bootNumber->setValue(30);
  const auto shown = [form] { return parsimonyshown(*form) + texts(*form->grc1, 0xFF000000u); };
  compute(form);
  const QStringList alone = shown();
  std::atomic<bool> drawing{true};
  std::atomic<std::int64_t> draws{0};
  std::thread other([&] {
    while (drawing) {
      runtimerandom();
      ++draws;
    }
  });
  while (draws == 0) std::this_thread::yield();
  compute(form);
  drawing = false;
  other.join();
  EXPECT_EQ(shown(), alone);
}

// A search refused for its settings keeps the trees of the search before.
TEST_F(ParsimonyWindow, RefusedSearchKeepsTheTrees) {
  struct Tcase {
    int bootstrap;
    const char* message;
  };
  auto* form = run(parsimonynested(13));
  compute(form);
  const QStringList before = parsimonyshown(*form);
  for (const Tcase c : {Tcase{5, "Exhaustive bootstrap is a bad idea."},
                        {0, "Can not do exhaustive search for more than 12 taxa"}}) {
    form->exhaustiveRadio->setChecked(true);
    form->bootNumber->setValue(c.bootstrap);
    compute(form);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.message});
    scope.dialogs.clear();
    EXPECT_EQ(parsimonyshown(*form), before);
  }
  form->addcollectionButton->click();
  EXPECT_EQ(mainForm->mainForest->size(), 1);
}

TEST_F(ParsimonyWindow, CopyByTab) {
  auto* form = run(test::mat1(4, 1, {0, 0, 1, 1}));
  compute(form);
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"parsimony.html"});
  QGuiApplication::clipboard()->clear();
  form->results->setCurrentIndex(0);
  form->results->copy();
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
  form->results->setCurrentIndex(1);
  form->results->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->treesBox->bitmap.size());
}

}  // namespace
}  // namespace vemra
