#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <dialogs/counterUnit.h>

#include "../support/tonerecorder.h"
#include "sheetdialogtesting.h"

namespace vemra {
namespace {

class CounterWindow : public test::SheetDialogTest {
 protected:
  TcounterForm* open() { return SheetDialogTest::open<TcounterForm>("MenuItemCounterClick"); }
  // Opens the counter on grid row r, columns left..right.
  TcounterForm* count(int left, int right, int r = 3) {
    select(left, r, right, r);
    return open();
  }
  static Tcpanel* panel(TcounterForm* form, int j) { return form->cpanels[static_cast<std::size_t>(j)]; }
  static QStringList counts(TcounterForm* form) {
    QStringList out;
    for (int j = 1; j <= form->N; ++j) out.append(panel(form, j)->edit->text());
    return out;
  }
  static QStringList bars(TcounterForm* form) {
    QStringList out;
    for (int j = 1; j <= form->N; ++j) out.append(QString::number(panel(form, j)->progressbar->value()));
    return out;
  }
  static QStringList log(TcounterForm* form) {
    const QString text = form->clickLog->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
  }
  // Types a character into the control that has the focus.
  static void type(QWidget* focus, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(focus, &press);
  }
  void close(TcounterForm* form) {
    form->closeButton->click();
    flush();
    EXPECT_FALSE(existingform<TcounterForm>(mainForm));
  }
};

TEST_F(CounterWindow, SelectionsThatAreNotOneDataRowAreRefused) {
  putdata({"1|2", "3|4"});
  const std::pair<Tgridrect, const char*> cases[] = {
      {{4, 3, 5, 4}, "Must select one row only"},
      {{4, 2, 5, 2}, "Must select one data row"},
      {{1, 3, 3, 3}, "Must select one row and at least one data column"},
  };
  for (const auto& [rect, message] : cases) {
    select(rect.left, rect.top, rect.right, rect.bottom);
    const Tdocument before = saved();
    scope.dialogs.clear();
    EXPECT_FALSE(open()) << message;
    flush();
    EXPECT_FALSE(existingform<TcounterForm>(mainForm)) << message;
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(document(), before) << message;
  }
}

// One panel makes a window of the least width, that of the bottom row;
// eight fill one row of panels in a window 1116 wide, with room for a second
// row, and a ninth starts it. A selection from the row attributes counts
// from the first data column.
TEST_F(CounterWindow, PanelsStandEightInARow) {
  TcounterForm* form = count(4, 4);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->N, 1);
  EXPECT_EQ(form->width(), 540);
  EXPECT_EQ(form->height(), 400);
  EXPECT_EQ(form->panelArea->size(), QSize(123, 149));
  EXPECT_EQ(form->windowTitle(), "Counter, row 1");
  close(form);

  form = count(1, 11, 5);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->colstart, 4);
  EXPECT_EQ(form->row, 5);
  EXPECT_EQ(form->windowTitle(), "Counter, row 3");
  ASSERT_EQ(form->N, 8);
  EXPECT_EQ(form->width(), 1116);
  EXPECT_EQ(form->panelArea->size(), QSize(977, 294));
  EXPECT_EQ(panel(form, 8)->geometry(), QRect(858, 4, 115, 127));
  close(form);

  form = count(4, 12);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->width(), 1116);
  EXPECT_EQ(panel(form, 9)->pos(), QPoint(4, 149));
  QStringList captions;
  for (int j = 1; j <= 9; ++j) captions.append(panel(form, j)->plusbutton->text());
  EXPECT_EQ(captions, (QStringList{"+ 1", "+ 2", "+ 3", "+ 4", "+ 5", "+ 6", "+ 7", "+ 8", "+ 9"}));
  EXPECT_EQ(panel(form, 9)->minusbutton->text(), "-");
}

// "Total:" and the count lie within the window at its default size, with
// one, two or more panels (with one or two they lay beyond its edge).
TEST_F(CounterWindow, TheTotalLiesWithinTheWindow) {
  putdata({"123456|2|3|4|5|6|7|8|9"});
  for (int right : {4, 5, 12}) {
    TcounterForm* form = count(4, right);
    ASSERT_TRUE(form);
    const int caption = form->totalCaption->mapTo(form, QPoint(form->totalCaption->width(), 0)).x();
    const QString total = form->totLabel->text();
    const int width = form->totLabel->fontMetrics().horizontalAdvance(total);
    const int countend = form->totLabel->mapTo(form, QPoint(width, 0)).x();
    EXPECT_LE(caption, form->width()) << form->N << " panels";
    EXPECT_LE(countend, form->width()) << form->N << " panels, total " << total.toStdString();
    EXPECT_TRUE(form->totLabel->isVisible());
    close(form);
  }
}

// 5, "?" and 2.9 start at 5, 0 and 2; closing without a change writes and
// records nothing, so "?" and 2.9 stay as they are.
TEST_F(CounterWindow, ClosingWithoutAChangeLeavesTheSheet) {
  put(4, 2, {"Ammonites|Belemnites|Corals"});
  putdata({"5|?|2.9"});
  TcounterForm* form = count(4, 6);
  ASSERT_TRUE(form);
  EXPECT_EQ(counts(form), (QStringList{"5", "0", "2"}));
  EXPECT_EQ(form->totalcount, 7);
  EXPECT_EQ(form->totLabel->text(), "7");
  EXPECT_EQ(bars(form), (QStringList{"71", "0", "28"}));
  EXPECT_EQ(panel(form, 2)->namelabel->text(), "Belemnites");
  const Tdocument before = saved();
  panel(form, 1)->plusbutton->click();
  panel(form, 1)->minusbutton->click();
  close(form);
  EXPECT_EQ(document(), before);
}

// Clicks follow in the counts, the total, the bars and the log; closing
// writes only the counts that changed, as one undo step.
TEST_F(CounterWindow, ClicksAreCountedLoggedAndWrittenBack) {
  put(4, 2, {"Ammonites|Belemnites|Corals"});
  putdata({"5|?|2.9"});
  TcounterForm* form = count(4, 6);
  ASSERT_TRUE(form);
  const Tdocument before = saved();
  panel(form, 2)->plusbutton->click();
  panel(form, 2)->plusbutton->click();
  panel(form, 1)->minusbutton->click();
  EXPECT_EQ(counts(form), (QStringList{"4", "2", "2"}));
  EXPECT_EQ(form->totLabel->text(), "8");
  EXPECT_EQ(bars(form), (QStringList{"50", "25", "25"}));
  EXPECT_EQ(log(form), (QStringList{"Belemnites", "Belemnites", "Ammonites -"}));
  close(form);
  EXPECT_EQ(takedata(3, 1), QStringList{"4|2|2.9"});
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(states(), before.pointer1 + 1);
  EXPECT_EQ(undo(), before.sheet);
}

// "-" at 0 changes and logs nothing; a count that started below 0 falls
// further, and the bars stay within 0 to 100.
TEST_F(CounterWindow, MinusStopsAtZeroOnly) {
  putdata({"0|-1|3"});
  TcounterForm* form = count(4, 6);
  ASSERT_TRUE(form);
  panel(form, 1)->minusbutton->click();
  EXPECT_EQ(counts(form), (QStringList{"0", "-1", "3"}));
  EXPECT_TRUE(log(form).isEmpty());
  panel(form, 2)->minusbutton->click();
  EXPECT_EQ(counts(form), (QStringList{"0", "-2", "3"}));
  EXPECT_EQ(form->totLabel->text(), "1");
  EXPECT_EQ(bars(form), (QStringList{"0", "0", "100"}));
}

// Keys click "+" whichever control has the focus: digits the first ten
// panels, small letters the next 26; capitals do nothing.
TEST_F(CounterWindow, KeysClickTheirPanels) {
  TcounterForm* form = count(4, 24);
  ASSERT_TRUE(form);
  ASSERT_EQ(form->N, 21);
  type(panel(form, 3)->minusbutton, Qt::Key_K, QStringLiteral("k"));
  type(form->beepCheck, Qt::Key_K, QStringLiteral("K"));
  type(form->closeButton, Qt::Key_0, QStringLiteral("0"));
  type(form, Qt::Key_1, QStringLiteral("1"));
  type(form, Qt::Key_L, QStringLiteral("l"));  // panel 22 does not exist
  EXPECT_EQ(panel(form, 21)->edit->text(), "1");
  EXPECT_EQ(panel(form, 10)->edit->text(), "1");
  EXPECT_EQ(panel(form, 1)->edit->text(), "1");
  EXPECT_EQ(form->totalcount, 3);
  EXPECT_EQ(panel(form, 21)->plusbutton->text(), "+ K");
}

// Each "+" sounds its panel's pitch for 130 ms with "Beep each"; with "Beep
// every 10" alone only the click that makes the total a multiple of 10
// does; "-" never sounds.
TEST_F(CounterWindow, TonesOfThePanels) {
  test::taketones();
  TcounterForm* form = count(4, 39);
  ASSERT_TRUE(form);
  form->beepCheck->setChecked(true);
  for (int j : {1, 2, 3, 13, 36}) panel(form, j)->plusbutton->click();
  panel(form, 1)->minusbutton->click();
  EXPECT_EQ(test::taketones(), (std::vector<test::Ttone>{{440, 130}, {466, 130}, {493, 130}, {880, 130}, {3322, 130}}));

  form->beepCheck->setChecked(false);
  form->beep10Check->setChecked(true);
  for (int k = 0; k < 5; ++k) panel(form, 1)->plusbutton->click();  // total 4 to 9
  EXPECT_TRUE(test::taketones().empty());
  panel(form, 13)->plusbutton->click();
  EXPECT_EQ(test::taketones(), (std::vector<test::Ttone>{{880, 130}}));
}

// The counts go into the sheet counted, and so does its undo state, when
// the other sheet is shown at closing.
TEST_F(CounterWindow, TheCountedSheetIsWrittenAndRecorded) {
  putdata({"1|2"});
  TcounterForm* form = count(4, 5);
  ASSERT_TRUE(form);
  const Tdocument before = saved();
  panel(form, 2)->plusbutton->click();
  mainForm->setcurrentsheet(2);
  close(form);
  EXPECT_EQ(mainForm->undopt2, before.pointer2);
  EXPECT_TRUE(mainForm->mainGrid2->cellempty(5, 3));
  mainForm->setcurrentsheet(1);
  EXPECT_EQ(takedata(2, 1), QStringList{"1|3"});
  EXPECT_EQ(states(), before.pointer1 + 1);
}

// A second "Counter ..." that is refused leaves the counter; one that is
// accepted first writes the earlier counts, then counts the new row.
TEST_F(CounterWindow, CountingAnotherRow) {
  put(4, 2, {"A|B"});
  putdata({"1|2", "7|8"});
  TcounterForm* form = count(4, 5);
  ASSERT_TRUE(form);
  panel(form, 1)->plusbutton->click();
  select(4, 3, 5, 4);
  EXPECT_EQ(open(), form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Must select one row only"});
  EXPECT_EQ(counts(form), (QStringList{"2", "2"}));
  EXPECT_EQ(log(form), QStringList{"A"});

  EXPECT_EQ(count(5, 5, 4), form);
  EXPECT_EQ(takedata(2, 2), (QStringList{"2|2", "7|8"}));
  EXPECT_EQ(form->N, 1);
  EXPECT_EQ(counts(form), QStringList{"8"});
  EXPECT_TRUE(log(form).isEmpty());
  EXPECT_EQ(form->windowTitle(), "Counter, row 2");
}

// Before a new document replaces the sheet, the counter closes and writes
// its counts, which the question about unsaved changes then covers.
TEST_F(CounterWindow, ANewDocumentWritesTheCountsFirst) {
  putdata({"4"});
  TcounterForm* form = count(4, 4);
  ASSERT_TRUE(form);
  saved();
  panel(form, 1)->plusbutton->click();
  scope.dialogs.answerno();
  run("MenuNewClick");
  flush();
  EXPECT_FALSE(existingform<TcounterForm>(mainForm));
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("confirm")).size(), 1);
  EXPECT_EQ(takedata(1, 1), QStringList{"5"});
}

}  // namespace
}  // namespace vemra
