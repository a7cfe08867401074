/*
 * Drives the insolation and time conversion windows as a user would: commands open them, widgets
 * are set and clicked, and the grids, status text, recorded dialogs and clipboard are compared
 * with expected values. The insolation tests first queue an answer for the file dialog, then run
 * the command, press "Compute" and wait for the work to finish before reading anything. The time
 * conversion tests fill and select sheet columns before running their command, and read the grid
 * straight after the click. Recorded errors add up within a test, so loops clear them between
 * cases.
 */
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <analyses/timeseries/insolationUnit.h>
#include <analyses/timeseries/timetransUnit.h>
#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/grid.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "orbitaltesting.h"

namespace vemra {
namespace {

class TimeseriesWindow : public test::ProgramTest {
 protected:
  // The answer has to be queued before the command runs, since the command itself asks for the
  // file. An empty path stands for a cancelled dialog. The result can be null, so callers assert
  // it before use.
  TinsolationForm* openinsolation(const QString& path) {
    scope.dialogs.answerfile(path);
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemInsolationClick")));
    return existingform<TinsolationForm>(mainForm);
  }
  test::TdialogScope scope;
  // GoogleTest builds a new fixture for each test, so an orbital file written here lasts for one
  // test and is then removed with the directory.
  QTemporaryDir dir;
};

TEST_F(TimeseriesWindow, InsolationAsksForTheFileComputesAndCopies) {
  const QString path = test::writeorbitalfile(dir, 2200);
  TinsolationForm* form = openinsolation(path);
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.messages(), QStringList{"Please open the orbital parameters file (see VEMRA manual)"});
  EXPECT_EQ(form->insolationfilename, path);
  EXPECT_EQ(form->windowTitle(), "Insolation");
  EXPECT_TRUE(form->datesGroup->isEnabled());
  EXPECT_FALSE(form->meanlongList->isEnabled());
  form->meanlongRadio->setChecked(true);
  EXPECT_TRUE(form->meanlongList->isEnabled());
  EXPECT_FALSE(form->datesGroup->isEnabled());
  EXPECT_FALSE(form->longNumber->isEnabled());
  // Back to monthly output, so that the enabling rules checked after the run are those of this
  // choice and not of mean longitude.
  form->monthlyRadio->setChecked(true);

  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->statusLabel->text(), "Done");
  EXPECT_FALSE(form->meanlongList->isEnabled());  // the output's enabling rules hold after the run
  EXPECT_TRUE(form->datesGroup->isEnabled());
  const Tgrid& g = *form->outputGrid;
  // The untouched request runs from -2 to 0 million years in steps of 1000 years: 2001 times and a
  // header row. Row 1 is therefore -2000 kyr and row 2001 is the present.
  ASSERT_EQ(g.rowcount(), 2002);
  EXPECT_EQ(g.cells(0, 0), "kyr");
  EXPECT_EQ(g.cells(1, 0), "W/m2");
  EXPECT_EQ(g.cells(0, 1), "-2000");
  EXPECT_EQ(g.cells(0, 2001), "0");
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  form->results->setCurrentIndex(0);  // Control: Copy takes nothing
  // A known text shows that the clipboard was left alone; an empty one could not be told from a
  // copy of nothing.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  form->results->setCurrentIndex(1);
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), gridtotext(g));
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"insolation.html"});
}

// Refusals and a malformed file show one message, end at "Done", keep the
// earlier table, and "Compute" works again afterwards.
TEST_F(TimeseriesWindow, InsolationRefusalsAndABadFileKeepTheTable) {
  const QString path = test::writeorbitalfile(dir, 2200);
  TinsolationForm* form = openinsolation(path);
  ASSERT_TRUE(form);
  // Equal start and end give a single time whatever the step, hence two grid rows with the header.
  // This small table is what each refusal below must leave in place.
  form->endNumber->setValue(-1);
  form->startNumber->setValue(-1);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_EQ(form->outputGrid->rowcount(), 2);
  const QString first = form->outputGrid->cells(1, 1);

  // The second case passes insolationrefusal(), which sets no limit on rows, and is refused for
  // its size: 249 million years in steps of one year is 249,000,001 rows.
  const struct {
    int start, end, step;
    const char* message;
  } refusals[] = {{-1, -2, 1000, "Start time must not be later than end time"},
                  {-249, 0, 1, "Result table too large"},
                  {-3, 0, 1000, "Error reading orbital parameters file"}};  // the file ends at -2200 kyr
  for (const auto& c : refusals) {
    form->startNumber->setValue(c.start);
    form->endNumber->setValue(c.end);
    form->stepNumber->setValue(c.step);
    form->computeButton->click();
    ASSERT_TRUE(test::finishwork(60000));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{QString::fromLatin1(c.message)});
    // Without this the next case would find two messages, and the closing check for no errors
    // would fail.
    scope.dialogs.clear();
    EXPECT_EQ(form->statusLabel->text(), "Done");
    EXPECT_FALSE(form->busy->processing());
    EXPECT_TRUE(form->computeButton->isEnabled());
    EXPECT_EQ(form->outputGrid->rowcount(), 2);
    EXPECT_EQ(form->outputGrid->cells(1, 1), first);
  }
  // From -2 to -1 million years in steps of 1000 years gives 1001 times and a header. The count
  // differs from the 2 rows kept so far, so a stale table cannot pass.
  form->startNumber->setValue(-2);
  form->endNumber->setValue(-1);
  form->stepNumber->setValue(1000);
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->outputGrid->rowcount(), 1002);
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// Cancelling the file dialog still opens the window; the absent file is reported only when
// "Compute" is pressed.
TEST_F(TimeseriesWindow, InsolationWithoutAFile) {
  TinsolationForm* form = openinsolation(QString());  // the dialog cancelled
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->insolationfilename.isEmpty());
  form->computeButton->click();
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"La04 orbital file not found"});
  EXPECT_EQ(form->statusLabel->text(), "Done");
}

// Two selected columns that are not side by side: the second selected one
// is read. A refused conversion keeps the earlier rows; the sheet is only
// read.
TEST_F(TimeseriesWindow, TimetransReadsTheSelectedColumns) {
  filldata(0, "date", {"2014/8/14", "2014/8/15", "2014/8/16"});
  filldata(1, "other", {"x", "y", "z"});
  filldata(2, "time", {"0:00:00", "6:00:00", "12:00:00"});
  sheet1()->setselectionmode(Tselectionmode::disjunctcolumns);
  sheet1()->pickcolumn(firstdatacol, true);
  sheet1()->pickcolumn(firstdatacol + 2, true);
  // The rectangle spans all three columns, so only the two picks above leave out "other", whose
  // letters are no times.
  sheet1()->setselection({firstdatacol, firstdatarow, firstdatacol + 2, firstdatarow + 2});
  ASSERT_TRUE(runcommand(QStringLiteral("MenuItemTimetransClick")));
  auto* form = existingform<TtimetransForm>(mainForm);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->numcols, 2);
  EXPECT_TRUE(form->col2ListBox->isEnabled());
  form->outListBox->setCurrentRow(2);  // hours
  form->goButton->click();
  ASSERT_EQ(form->timeGrid->rowcount(), 3);
  // Hours count from the first row, and this grid has no header: one day and 6 hours is 30, two
  // days and 12 hours is 60.
  EXPECT_EQ(form->timeGrid->cells(0, 0), "0");
  EXPECT_EQ(form->timeGrid->cells(0, 1), "30");
  EXPECT_EQ(form->timeGrid->cells(0, 2), "60");

  // Minute 60 is out of range. The bad cell is in the second row, after one that converts, so a
  // conversion that wrote rows as it went could spoil the earlier result.
  sheet1()->setcell(firstdatacol + 2, firstdatarow + 1, QStringLiteral("16:60:00"));
  form->goButton->click();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Illegal time"});
  EXPECT_EQ(form->timeGrid->cells(0, 1), "30");
  EXPECT_EQ(sheet1()->cells(firstdatacol + 2, firstdatarow + 1), "16:60:00");
  EXPECT_FALSE(mainForm->dirtyflag);

  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"datetime.html"});
}

TEST_F(TimeseriesWindow, TimetransNeedsOneOrTwoColumns) {
  // Both passes select the same three columns. In the second their cells are overwritten with
  // empty text, so that no column counts as given.
  for (const int columns : {3, 0}) {
    for (int c = 0; c < 3; ++c) filldata(c, QStringLiteral("c%1").arg(c), {columns ? "2014/8/14" : ""});
    selectdata(0, 2, 1);
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemTimetransClick")));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"One or two columns required"});
    scope.dialogs.clear();
    const auto* form = existingform<TtimetransForm>(mainForm);
    // The form may not exist at all or may exist hidden; either is a proper refusal.
    EXPECT_TRUE(!form || !form->isVisible());
  }
}

}  // namespace
}  // namespace vemra
