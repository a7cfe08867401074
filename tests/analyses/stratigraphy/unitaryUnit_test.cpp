#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include <analyses/stratigraphy/unitaryUnit.h>
#include <kit/commands.h>
#include <app/mainUnit.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/copytext.h>
#include <platform/grid.h>
#include <platform/gridview.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "../../support/runreports.h"

namespace vemra {
namespace {

class UnitaryWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Sections S (x1, x2) and T (y1, y2); B lies above A in both.
  void twosections() {
    filldata(0, "section", {"S", "S", "T", "T"}, QStringLiteral("Group"));
    filldata(1, "A", {"0", "1", "0", "1"});
    filldata(2, "B", {"1", "0", "1", "0"});
    const QStringList names = {"x1", "x2", "y1", "y2"};
    for (int i = 0; i < names.size(); ++i) sheet1()->setcell(namecol, firstdatarow + i, names[i]);
    selectdata(0, 2, 4);
  }

  // Taxa X0..X14 and Y0..Y14, each pair Xr, Yc found together in a section
  // of its own, no two Xs or two Ys together: C(15, 2)² = 11025 Z4 cycles.
  // Section T holds E above X0 and Y0, the one superposition.
  void manycycles() {
    constexpr int n = 15, taxa = 2 * n + 1, rows = n * n + 2;
    sheet1()->setrowcount(std::max(sheet1()->rowcount(), firstdatarow + rows + 1));
    sheet1()->setcolcount(std::max(sheet1()->colcount(), firstdatacol + taxa + 2));
    QStringList sections{"T", "T"};
    std::vector<QStringList> present(taxa);
    const auto sample = [&](int x, int y, bool e) {
      for (int t = 0; t < taxa; ++t)
        present[t] << (t == x || t == n + y || (e && t == 2 * n) ? QStringLiteral("1") : QStringLiteral("0"));
    };
    sample(-1, -n - 1, true);
    sample(0, 0, false);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        sections << QStringLiteral("P%1.%2").arg(r).arg(c);
        sample(r, c, false);
      }
    filldata(0, "section", sections, QStringLiteral("Group"));
    for (int t = 0; t < taxa; ++t) {
      const QString name = t == 2 * n ? QStringLiteral("E") : QStringLiteral("%1%2").arg(t < n ? 'X' : 'Y').arg(t % n);
      filldata(1 + t, name, present[t]);
    }
    selectdata(0, taxa, rows);
  }

  TunitaryForm* open() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemUAClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TunitaryForm>(mainForm);
  }

  // The colour a grid's cell drawing leaves in the middle of a 20 x 20 cell
  // (red where it draws nothing).
  static QRgb painted(Tgrid* grid, int c, int r) {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    {
      QPainter painter(&image);
      qobject_cast<TgridView*>(grid->parent())->cellafterdraw(painter, c, r, QRect(0, 0, 20, 20));
    }
    return image.pixel(8, 8);
  }

  static std::size_t countof(const grcontext& g, otype kind) {
    return static_cast<std::size_t>(
        std::count_if(g.grobjects.begin(), g.grobjects.end(), [kind](const grobject& o) { return o.otyp == kind; }));
  }
};

TEST_F(UnitaryWindow, OpensListsSectionsAndComputes) {
  twosections();
  TunitaryForm* form = open();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Unitary Associations");
  ASSERT_EQ(form->sectionListBox->count(), 2);
  EXPECT_EQ(form->sectionListBox->selectedItems().size(), 2);
  EXPECT_EQ(form->secsimGrid->cells(0, 1), "S");
  EXPECT_EQ(form->secsimGrid->cells(3, 1), "100");
  EXPECT_EQ(form->hardsuperposGrid->cells(1, 0), "Taxon below");
  EXPECT_EQ(form->markerGrid->cells(2, 0), "Marker name");

  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->result);
  EXPECT_EQ(form->reshorLabel->text(), "2");
  EXPECT_EQ(form->result->matrix.BGD[1][2], 2);
  EXPECT_TRUE(form->statusLabel->text().isEmpty());
  EXPECT_TRUE(form->goButton->isEnabled());

  // A marker cycle ends the run early: the earlier results and labels stay.
  const Tunitaryresult* before = form->result.get();
  const QStringList cycle[] = {{"", "x2", "m"}, {"y1", "", "m"}, {"", "y2", "n"}, {"x1", "", "n"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) form->markerGrid->setcell(c, r + 1, cycle[r][c]);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Cycle in section superpositions"});
  EXPECT_EQ(form->result.get(), before);
  EXPECT_EQ(form->reshorLabel->text(), "2");

  // A refused selection keeps the window's selection and lists.
  selectdata(1, 2, 4);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemUAClick")));
  EXPECT_EQ(scope.dialogs.errors().last(), "Need one group column (sections)");
  EXPECT_EQ(form->sectionListBox->count(), 2);
  EXPECT_EQ(form->arr->numcolumns, 2);
  // Sections whose rows are apart are refused by the command's run, with the
  // same outcome.
  const Tmyarray* held = form->arr.get();
  filldata(0, "section", {"S", "T", "S", "T"}, QStringLiteral("Group"));
  selectdata(0, 2, 4);
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemUAClick")));
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors().last(), "Rows of section S must be adjacent");
  EXPECT_EQ(form->arr.get(), held);
  EXPECT_EQ(form->secsimGrid->cells(0, 1), "S");
}

// Stop during a run keeps the results, the labels, the tables, the choices of
// "Show cliques" and "Show taxa" and the pictures shown.
TEST_F(UnitaryWindow, StopKeepsTheEarlierResults) {
  twosections();
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  const Tunitaryresult* held = form->result.get();
  ASSERT_TRUE(held);
  form->maxcliqCombo->setCurrentIndex(1);
  form->biostratCombo->setCurrentIndex(1);
  const QList<QLabel*> labels = {form->reshorLabel, form->maxcliqLabel, form->uaLabel,
                                 form->contraLabel, form->cyclesLabel, form->virtuaLabel};
  QStringList counts;
  for (QLabel* label : labels) counts << label->text();
  const QString uatable = gridtotext(*form->uaGrid);
  const QImage cliques = static_cast<TpaintBox*>(form->cliquesgraphBox)->bitmap;
  const QImage taxa = static_cast<TpaintBox*>(form->biostratgraphBox)->bitmap;

  form->endemicCheck->setChecked(true);
  form->goButton->click();
  ASSERT_TRUE(form->busy->stopButton->isVisible());
  form->busy->stopButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->result.get(), held);
  for (int i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text(), counts[i]);
  EXPECT_TRUE(form->statusLabel->text().isEmpty());
  EXPECT_EQ(form->maxcliqCombo->currentIndex(), 1);
  EXPECT_EQ(form->biostratCombo->currentIndex(), 1);
  EXPECT_EQ(gridtotext(*form->uaGrid), uatable);
  EXPECT_EQ(static_cast<TpaintBox*>(form->cliquesgraphBox)->bitmap, cliques);
  EXPECT_EQ(static_cast<TpaintBox*>(form->biostratgraphBox)->bitmap, taxa);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_TRUE(form->goButton->isEnabled());
}

// The status and the counts reach their labels through the window's task; a
// window closed during a run goes once the run has stopped.
TEST_F(UnitaryWindow, CountsAreReportedThroughTheTaskAndClosingMidRunEndsTheRun) {
  twosections();
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  test::expectreportsthroughtask(form, {form->statusLabel, form->reshorLabel, form->maxcliqLabel, form->uaLabel},
                                 [form] { form->goButton->click(); });
  EXPECT_EQ(form->reshorLabel->text(), "2");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  test::expectclosesmidrun(form, scope.dialogs, [form] { form->goButton->click(); });
}

// The texts a label shows, each change once, in the order shown: looked at
// after every event, so after every report a run's task delivers.
class Tlabeltexts : public QObject {
 public:
  explicit Tlabeltexts(const QLabel* label) : label_(label) { QCoreApplication::instance()->installEventFilter(this); }
  ~Tlabeltexts() override { QCoreApplication::instance()->removeEventFilter(this); }
  QStringList texts() {
    look();
    return texts_;
  }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    look();
    return false;
  }

 private:
  void look() {
    if (label_->text() == last_) return;
    last_ = label_->text();
    texts_ << last_;
  }
  const QLabel* label_;
  QString last_;
  QStringList texts_;
};

// The status line words each step the run reports as it enters it, with the
// taxon whose superpositions the marker method counts, and is emptied at the
// end.
TEST_F(UnitaryWindow, StatusLineWordsTheStepsOfTheRun) {
  twosections();
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  const QStringList common = {"Maximal cliques ...", "", "Removing cycles pass 1", "Generating UAs ...",
                              "Z4 cycles ...", "Postprocessing ...", ""};
  {
    Tlabeltexts status(form->statusLabel);
    form->goButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(status.texts(),
              QStringList({"Setting up data ...", "Residual horizons ...", "Superpositions of taxa ..."}) + common);
  }
  form->markerGrid->setcell(1, 1, "x2");
  form->markerGrid->setcell(2, 1, "m");
  Tlabeltexts status(form->statusLabel);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(status.texts(), QStringList({"Setting up data ...", "Residual horizons ...", "Superpositions: taxon 1",
                                         "Superpositions: taxon 2"}) +
                                common);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(UnitaryWindow, DeselectedSectionLeavesTheRun) {
  filldata(0, "section", {"S", "S", "T", "U", "U"}, QStringLiteral("Group"));
  filldata(1, "A", {"0", "1", "1", "0", "1"});
  filldata(2, "B", {"1", "0", "1", "1", "0"});
  selectdata(0, 2, 5);
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  form->sectionListBox->item(1)->setSelected(false);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->result);
  EXPECT_EQ(form->result->numsections, 2);
  EXPECT_EQ(form->result->seclist, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(form->result->matrix.BGD[1][2], 2);
}

TEST_F(UnitaryWindow, TableFilesAndDuplicateNames) {
  twosections();
  filldata(2, "A", {"1", "0", "1", "0"});
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  QTemporaryDir dir;
  const QString path = dir.filePath("hard.txt");
  form->hardsuperposGrid->setcell(0, 1, "G. menardii");
  form->hardsuperposGrid->setcell(1, 1, "A");
  scope.dialogs.answerfile(path);
  form->hardsuperpos_saveButtonClick();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("G. menardii\tA\t\r\n"));
  file.close();

  // Loading replaces the whole table; a file that cannot be read changes nothing.
  form->hardsuperposGrid->setcell(0, 2, "old");
  scope.dialogs.answerfile(path);
  form->hardsuperpos_loadButtonClick();
  EXPECT_EQ(form->hardsuperposGrid->cells(0, 1), "G. menardii");
  EXPECT_EQ(form->hardsuperposGrid->cells(0, 2), "");
  scope.dialogs.answerfile(dir.filePath("missing.txt"));
  form->hardsuperpos_loadButtonClick();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Could not open file"});
  EXPECT_EQ(form->hardsuperposGrid->cells(1, 1), "A");

  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Could not open file", "Taxon A duplicated"}));
}

TEST_F(UnitaryWindow, ResultTablesAndTheUatablePicture) {
  twosections();
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  // Before a computation the picture is not offered.
  form->uasaveButtonClick();
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->computed);
  // B (UA 2) above A (UA 1): UAs top-down, taxa sorted by their first UA.
  const Tgrid& ua = *form->uaGrid;
  ASSERT_EQ(ua.rowcount(), 3);
  ASSERT_EQ(ua.colcount(), 5);
  EXPECT_EQ(ua.cells(3, 0), "A");
  EXPECT_EQ(ua.cells(4, 0), "B");
  EXPECT_EQ(ua.cells(0, 1), "2");
  EXPECT_EQ(ua.cells(1, 1), "1");
  EXPECT_EQ(ua.cells(2, 1), mainForm->myfloat(2, 4, 2));
  EXPECT_EQ(ua.cells(2, 2), "");
  EXPECT_EQ(ua.cells(3, 1) + ua.cells(4, 1) + ua.cells(3, 2) + ua.cells(4, 2), "0110");
  // Unsorted, the columns follow the selection.
  form->sortCheck->click();
  EXPECT_EQ(form->uaGrid->cells(3, 0), "A");
  EXPECT_EQ(form->corrGrid->cells(0, 1), "S");
  EXPECT_EQ(form->corrGrid->cells(1, 1), "x1");
  EXPECT_EQ(form->corrGrid->cells(2, 1), "2");
  EXPECT_EQ(form->realarcsGrid->cells(0, 1) + form->realarcsGrid->cells(1, 1) + form->realarcsGrid->cells(2, 1), "211");
  EXPECT_EQ(form->reproGrid->cells(1, 0), "1");
  EXPECT_EQ(form->reproGrid->cells(1, 1), "2");
  // Headings set when the window is made survive the filling.
  for (const auto& [grid, c, heading] :
       {std::tuple{form->corrGrid, 3, "Last UA"}, std::tuple{form->realarcsGrid, 0, "UA above"},
        std::tuple{form->cooccurGrid, 5, "FAD tax 1 (sol)"}, std::tuple{form->contrasGrid, 5, "Details"},
        std::tuple{form->statsGrid, 8, "Cfrac"}, std::tuple{form->diachronGrid, 16, "Dt"},
        std::tuple{form->virtualedgesGrid, 2, "Frequency"}, std::tuple{form->secsimGrid, 3, "Percentage"}})
    EXPECT_EQ(grid->cells(c, 0), heading);
  EXPECT_EQ(form->longestGrid->rowcount(), 2);
  EXPECT_EQ(form->cherryGrid->rowcount(), 1);
  EXPECT_EQ(form->maxcliqGrid->rowcount(), 3);
  // One blue point per UA on the cumulative plot.
  ASSERT_TRUE(form->grc4);
  EXPECT_EQ(form->grc4->xlabeltext, "Cumulated FADs");
  EXPECT_EQ(form->grc4->grobjects.size(), 2u);
  EXPECT_EQ(form->cooccurGrid->rowcount(), 1);  // A and B never together
  EXPECT_EQ(form->taxfreqGrid->cells(1, 2), "2");
  EXPECT_EQ(form->diachronGrid->cells(2, 1), "1");  // A's FADmin
  EXPECT_EQ(form->taxdistribSpin->maximum(), 2);
  form->taxdistribSpin->setValue(2);
  EXPECT_EQ(form->taxLabel2->text(), "B");
  EXPECT_EQ(form->distributionGrid->cells(1, 1), "2");  // B in UA 2, section S
  EXPECT_EQ(form->distributionGrid->cells(1, 2), "0");

  QTemporaryDir dir;
  const QString path = dir.filePath("ua.svg");
  scope.dialogs.answerfile(QString());  // cancelled: nothing written
  form->uasaveButtonClick();
  EXPECT_FALSE(QFile::exists(path));
  scope.dialogs.answerfile(path);
  form->uasaveButtonClick();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray svg = file.readAll();
  EXPECT_TRUE(svg.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\""));
  EXPECT_TRUE(svg.contains("viewBox=\"0 0 150 140\""));
  EXPECT_TRUE(svg.endsWith("</svg>\r\n"));
  // A folder that does not exist: an error box with the reason.
  scope.dialogs.answerfile(dir.filePath("none/ua.svg"));
  form->uasaveButtonClick();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
}

TEST_F(UnitaryWindow, LabelsZ4CyclesAndTheUnconnectedWarning) {
  // A-B, B-C, C-D, D-A found together, A-C and B-D never; E lies above A and
  // B in section S.
  filldata(0, "section", {"S", "S", "T", "U", "V"}, QStringLiteral("Group"));
  filldata(1, "A", {"0", "1", "0", "0", "1"});
  filldata(2, "B", {"0", "1", "1", "0", "0"});
  filldata(3, "C", {"0", "0", "1", "1", "0"});
  filldata(4, "D", {"0", "0", "0", "1", "1"});
  filldata(5, "E", {"1", "0", "0", "0", "0"});
  selectdata(0, 5, 5);
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->result);
  EXPECT_TRUE(form->computed);
  // {C, D} shares no taxon with the path {A, B} < {E} and cannot fit.
  EXPECT_EQ(scope.dialogs.errors(),
            QStringList{"Some cliques left unconnected - compositing of sections recommended"});
  EXPECT_EQ(form->maxcliqLabel->text(), "5");
  EXPECT_EQ(form->contraLabel->text(), "0");
  EXPECT_EQ(form->cyclesLabel->text(), "0");
  EXPECT_EQ(form->virtuaLabel->text(), "0");
  EXPECT_EQ(form->uaLabel->text(), QString::number(form->result->BGI.size()));
  EXPECT_EQ(form->result->path.pathmax.size(), 2u);
  ASSERT_EQ(form->Z4Grid->rowcount(), 1);
  EXPECT_EQ((QStringList{form->Z4Grid->cells(0, 0), form->Z4Grid->cells(1, 0), form->Z4Grid->cells(2, 0),
                         form->Z4Grid->cells(3, 0)}),
            (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(form->z4Label->text(), "1");
  // N = 5: c = 4, b = 1, 1 / (1 + 32 / 16).
  EXPECT_EQ(form->z4satLabel->text(), mainForm->myfloat(1.0 / 3.0, 4, 3));
  EXPECT_FALSE(form->dictCheck->isEnabled());
  EXPECT_TRUE(form->statusLabel->text().isEmpty());
}

// The scripted service, noting what the window shows as the question on the
// Z4 listing comes.
class TZ4probe : public test::TscriptedDialogs {
 public:
  explicit TZ4probe(const TunitaryForm*& form) : form_(form) {}
  bool confirm(const QString& question, bool yesdefault) override {
    status = form_->statusLabel->text();
    computeenabled = form_->goButton->isEnabled();
    return TscriptedDialogs::confirm(question, yesdefault);
  }
  QString status;
  bool computeenabled = true;

 private:
  const TunitaryForm*& form_;
};

// The question whether to truncate the Z4 listing waits for the count: it
// comes once the run has gone to its end and handed back, the window still
// busy. Yes keeps the 9999 rows the run listed; No lists every cycle in a
// second task of the same run.
TEST_F(UnitaryWindow, TheZ4QuestionComesAfterTheRunHasCounted) {
  manycycles();
  const TunitaryForm* form = nullptr;
  TZ4probe probe(form);
  const std::unique_ptr<Tdialogs, void (*)(Tdialogs*)> installed(setdialogs(&probe),
                                                                 [](Tdialogs* previous) { setdialogs(previous); });
  TunitaryForm* window = open();
  form = window;
  ASSERT_TRUE(window);
  for (const bool truncate : {true, false}) {
    probe.clear();
    truncate ? probe.answeryes() : probe.answerno();
    window->goButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    // The isolated sections leave cliques unconnected: its box comes first.
    EXPECT_EQ(probe.errors(), QStringList{"Some cliques left unconnected - compositing of sections recommended"});
    EXPECT_EQ(probe.texts("confirm"), QStringList{"Truncate list after 10000 cycles, to save memory?"});
    EXPECT_EQ(probe.status, "Postprocessing ...");
    EXPECT_FALSE(probe.computeenabled);
    ASSERT_TRUE(window->result);
    EXPECT_EQ(window->z4Label->text(), "11025");
    EXPECT_EQ(window->Z4Grid->rowcount(), truncate ? 9999 : 11025);
    EXPECT_TRUE(window->goButton->isEnabled());
  }
}

TEST_F(UnitaryWindow, NoSuperpositionBetweenCliquesKeepsTheEarlierRun) {
  // S alone: B above A. With T and U the cliques {A, B} and {B, C} have no
  // relation.
  filldata(0, "section", {"S", "S", "T", "U"}, QStringLiteral("Group"));
  filldata(1, "A", {"0", "1", "1", "0"});
  filldata(2, "B", {"1", "0", "1", "1"});
  filldata(3, "C", {"0", "0", "0", "1"});
  selectdata(0, 3, 4);
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  form->sectionListBox->item(1)->setSelected(false);
  form->sectionListBox->item(2)->setSelected(false);
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->result);
  EXPECT_EQ(form->uaLabel->text(), "2");
  EXPECT_EQ(form->result->path.pathmax, (std::vector<std::int32_t>{2, 1}));
  const Tunitaryresult* before = form->result.get();

  form->sectionListBox->selectAll();
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No superpositions between cliques - no stratigraphic information"});
  EXPECT_EQ(form->result.get(), before);
  EXPECT_EQ(form->uaLabel->text(), "2");
  EXPECT_EQ(form->maxcliqLabel->text(), "2");
  EXPECT_TRUE(form->goButton->isEnabled());
  EXPECT_TRUE(form->statusLabel->text().isEmpty());
}

TEST_F(UnitaryWindow, PlotsOptionsAndGraphSettings) {
  twosections();
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  // Before a computation the options and "Graph settings" do nothing.
  for (QPushButton* b : {form->graphsetButton1, form->graphsetButton2, form->graphsetButton3, form->graphsetButton4})
    b->click();
  form->filledCheck2->click();
  form->taxnameRadio->click();
  EXPECT_FALSE(form->grc1 || form->grc2 || form->grc3 || form->grc4);
  form->filledCheck2->click();
  form->taxnumRadio->click();

  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->grc1 && form->grc2 && form->grc3 && form->grc4);
  EXPECT_FALSE(form->grc1->axes || form->grc1->frame);
  EXPECT_DOUBLE_EQ(form->grc3->xscaleend, 1.2);
  EXPECT_EQ(form->maxcliqCombo->count(), 3);
  EXPECT_EQ(form->biostratCombo->itemText(0), "All");
  EXPECT_EQ(form->biostratCombo->itemText(2), "2");
  // Cliques {A} below {B}: one blue arrow; UA 1 below UA 2: one blue arrow.
  ASSERT_EQ(countof(*form->grc1, otype::Arrow), 1u);
  EXPECT_EQ(countof(*form->grc2, otype::Arrow), 1u);
  EXPECT_EQ(countof(*form->grc3, otype::Arrow), 0u);

  // Each option draws its graph again.
  form->filledCheck2->click();
  ASSERT_EQ(countof(*form->grc1, otype::Arrow), 1u);
  for (const grobject& o : form->grc1->grobjects)
    if (o.otyp == otype::Arrow) { EXPECT_EQ(o.symbol, 0); }
  form->biostratarcCheck->click();
  EXPECT_EQ(countof(*form->grc3, otype::Arrow), 1u);
  form->taxnameRadio->click();
  EXPECT_EQ(form->grc3->grobjects.back().otyp, otype::Arrow);
  bool named = false;
  for (const grobject& o : form->grc3->grobjects) named = named || o.text == "B";
  EXPECT_TRUE(named);
  form->reprosuperCheck->click();
  EXPECT_EQ(countof(*form->grc2, otype::Arrow), 0u);

  form->graphsetButton3->click();
  ASSERT_TRUE(form->grc3->prefForm);
  EXPECT_TRUE(form->grc3->prefForm->isVisible());
  form->grc3->prefForm->close();
}

TEST_F(UnitaryWindow, CellSquaresCopyBySubTabAndSquarePlots) {
  twosections();
  TunitaryForm* form = open();
  ASSERT_TRUE(form);
  // Before a computation nothing is drawn over the cells.
  EXPECT_EQ(painted(form->uaGrid, 3, 1), qRgb(255, 0, 0));
  form->goButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->computed);
  // UA 2 in row 1 holds B (column 4), not A (column 3).
  EXPECT_EQ(painted(form->uaGrid, 4, 1), qRgb(0, 0, 0));
  EXPECT_EQ(painted(form->uaGrid, 3, 1), qRgb(255, 255, 255));
  EXPECT_EQ(painted(form->uaGrid, 1, 1), qRgb(255, 0, 0));  // "N" stays a number
  // A discontinuity (code 3) is black, or white and crossed with "Discontinuities".
  form->uaarray[2][2] = 3;
  EXPECT_EQ(painted(form->uaGrid, 4, 1), qRgb(0, 0, 0));
  form->observedCheck->setChecked(true);
  EXPECT_EQ(painted(form->uaGrid, 4, 1), qRgb(0, 0, 0));  // the middle lies on a diagonal
  form->uaarray[2][2] = 1;
  EXPECT_EQ(painted(form->uaGrid, 4, 1), qRgb(128, 128, 128));
  EXPECT_EQ(painted(form->reproGrid, 1, 1), qRgb(0, 0, 0));  // code 2
  EXPECT_EQ(painted(form->maxcliqGrid, 2, 1), form->maxcliqGrid->cells(2, 1) == "1" ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  EXPECT_EQ(painted(form->maxcliqGrid, 1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(painted(form->distributionGrid, 1, 1), qRgb(255, 255, 255));  // A absent from UA 2
  EXPECT_EQ(painted(form->distributionGrid, 1, 2), qRgb(0, 0, 0));

  // Copy by tab and sub-tab: a plot's bitmap, a table's text, nothing from "Run".
  QClipboard* clipboard = QGuiApplication::clipboard();
  form->pageTabs->setCurrentWidget(form->cliquesgraphTabs);
  form->cliquesgraphTabs->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->image().size(), static_cast<TpaintBox*>(form->cliquesgraphBox)->bitmap.size());
  form->uaTabs->setCurrentIndex(form->uaTabs->count() - 1);
  form->pageTabs->setCurrentWidget(form->uaTabs);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), form->uaTabs->copytext());
  EXPECT_TRUE(clipboard->text().startsWith("UA above")) << clipboard->text().toStdString();
  clipboard->setText(QStringLiteral("kept"));
  form->pageTabs->setCurrentWidget(form->controlTabs);
  form->controlTabs->setCurrentIndex(0);
  form->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), "kept");

  // The three circle graphs stay square as the window grows.
  form->pageTabs->setCurrentWidget(form->taxaTabs);
  form->taxaTabs->setCurrentIndex(0);
  form->resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(form->biostratgraphBox->width(), form->biostratgraphBox->height());
  EXPECT_GT(form->biostratgraphBox->width(), 472);
  EXPECT_EQ(static_cast<TpaintBox*>(form->biostratgraphBox)->bitmap.size(), form->biostratgraphBox->size());
}

}  // namespace
}  // namespace vemra
