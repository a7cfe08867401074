/*
 * Drives the two-sample circular window and the circular correlation window from their menu
 * commands. Each test fills sheet columns, selects them, issues a command, waits for the
 * computation to finish and then compares the window's markup with fixed text or the dialogs with
 * the expected refusals. The figures are those of circtwo_test.cpp, rounded for display, so a
 * mismatch here but not there points to selection, formatting or window state.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/spatial/circcorrUnit.h>
#include <analyses/spatial/circtwoUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class CirctwoWindows : public test::ProgramTest {
 protected:
  template <class T>
  T* run(const char* command) {
    // The command can return while the computation still runs, so finishwork has to succeed before
    // a test reads the text or the samples.
    EXPECT_TRUE(runcommand(QString::fromLatin1(command)));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<T>(mainForm);
  }
  // The samples of circtwo_test.cpp; the second column is shorter.
  void twosamples() {
    filldata(0, QStringLiteral("a<1>"), {"20", "35", "50", "62", "80", "41", "55"});
    // The "?" is a missing value: seven rows are selected, but this sample counts six.
    filldata(1, QStringLiteral("b"), {"100", "120", "95", "140", "?", "160", "110"});
    selectdata(0, 1, 7);
  }
  test::TdialogScope scope;
};

TEST_F(CirctwoWindows, TwoSamplesTextAndAxialRecompute) {
  twosamples();
  auto* form = run<TcirctwoForm>("MenuItemCircTwoClick");
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Circular analysis, two samples");
  const QString text = form->text->markup();
  // The "<" of the column name must arrive escaped as "&lt;", or it would be read as markup; the
  // ">" stays as it is.
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "<i><b>a&lt;1></b></i><ind x=\"200\"><i><b>b</b></i><br><br><b><i>N</i>:</b><ind x=\"100\">7<ind "
      "x=\"200\"><b><i>N</i> :</b><ind x=\"310\">6<br>")));
  // This is the field f of circtwo, 33.5468419673, shown to five significant digits.
  EXPECT_TRUE(text.contains(QStringLiteral("<b><i>U</i> :</b><ind x=\"100\">33.547<ind x=\"200\">")));
  EXPECT_TRUE(text.contains(QStringLiteral("<b><i>W</i> :</b><ind x=\"100\">10.652<ind x=\"200\">")));
  form->orientationsCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  const QString axial = form->text->markup();
  EXPECT_NE(axial, text);
  form->orientationsCheck->setChecked(false);
  ASSERT_TRUE(test::finishwork(60000));
  EXPECT_EQ(form->text->markup(), text);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  // The first call drops pages recorded earlier, so that the comparison counts only those of this
  // click.
  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"circ-twosample.html"});

  // Identical angles: R1 + R2 = N leaves U and its p undefined.
  filldata(2, QStringLiteral("c"), {"30", "30"});
  filldata(3, QStringLiteral("d"), {"90", "90", "90"});
  selectdata(2, 3, 3);
  // The result is dropped because the window is reused: form, from the first run, must now show
  // the new samples. Here R1 = 2 and R2 = 3, which add up to N = 5.
  run<TcirctwoForm>("MenuItemCircTwoClick");
  EXPECT_TRUE(form->text->markup().contains(
      QStringLiteral("<b><i>U</i> :</b><ind x=\"100\">NA<ind x=\"200\"><b><i>p</i> (same mean):</b><ind x=\"310\">NA<br>")));
}

TEST_F(CirctwoWindows, TwoSamplesRefusals) {
  filldata(0, QStringLiteral("a"), {"20", "35", "50"});
  filldata(1, QStringLiteral("b"), {"100", "?", "?"});
  filldata(2, QStringLiteral("c"), {"1", "2", "3"});
  selectdata(0, 2, 3);
  run<TcirctwoForm>("MenuItemCircTwoClick");
  selectdata(0, 1, 3);
  auto* form = run<TcirctwoForm>("MenuItemCircTwoClick");
  // One error for each run, in order: three columns selected, then a second sample with a single
  // value.
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Two columns must be selected", "More than one value must be given"}));
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isVisible());
}

// The pairs of circtwo_test.cpp with a missing value added in each column.
TEST_F(CirctwoWindows, CorrelationTextAndRefusals) {
  // Row 4 lacks x and row 10 lacks y, so ten rows give eight pairs; a missing value drops its
  // whole row.
  filldata(0, QStringLiteral("x"), {"10", "50", "80", "?", "120", "200", "250", "300", "330", "5"});
  filldata(1, QStringLiteral("y"), {"30", "60", "95", "77", "150", "210", "240", "320", "10", "?"});
  selectdata(0, 1, 10);
  auto* form = run<TcirccorrForm>("MenuItemCircCorrClick");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Circular correlation");
  EXPECT_EQ(form->samples->n1, 8);
  const QString text = form->text->markup();
  EXPECT_TRUE(text.contains(QStringLiteral("<b><i>N</i>:</b><ind x=\"100\">8<br>")));
  EXPECT_TRUE(text.contains(
      QStringLiteral("<b>Circular correlation coefficient <i>R</i> :</b><ind x=\"250\">0.79732<br><br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<b><i>T</i> :</b><ind x=\"100\">1.9681<ind x=\"200\">")));

  // Each column has two values, but only row 3 has both. Pairs are what count, so one pair is
  // refused, and the earlier text and samples stay.
  filldata(3, QStringLiteral("u"), {"1", "?", "3"});
  filldata(4, QStringLiteral("v"), {"?", "2", "4"});
  selectdata(3, 4, 3);
  run<TcirccorrForm>("MenuItemCircCorrClick");
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"More than one value pair must be given"}));
  EXPECT_EQ(form->text->markup(), text);
  EXPECT_EQ(form->samples->n1, 8);
}

// The command issued again during a run raises the window and leaves the
// run's selection; the axial box changed during the run recomputes once it
// has ended, so that the text is that of the last setting.
TEST_F(CirctwoWindows, ChangesDuringARunAreNotLost) {
  twosamples();
  auto* form = run<TcirctwoForm>("MenuItemCircTwoClick");
  ASSERT_TRUE(form);
  form->orientationsCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  const QString axial = form->text->markup();
  // Back to plain angles, so that the run below starts with the box unchecked and the later change
  // is a real one.
  form->orientationsCheck->setChecked(false);
  ASSERT_TRUE(test::finishwork(60000));

  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCircTwoClick")));
  // Without a run still in progress the steps below would prove nothing, hence the assertion.
  ASSERT_TRUE(form->busy->processing());
  EXPECT_FALSE(form->orientationsCheck->isEnabled());
  selectdata(0, 0, 7);  // one column: refused, were it taken
  EXPECT_TRUE(runcommand(QStringLiteral("MenuItemCircTwoClick")));
  // A disabled box refuses the user's clicks, but setChecked still changes it and sends its
  // signal.
  form->orientationsCheck->setChecked(true);
  ASSERT_TRUE(test::finishwork(60000));
  ASSERT_TRUE(form->samples);
  EXPECT_EQ(form->samples->n2, 6);
  EXPECT_EQ(form->text->markup(), axial);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

}  // namespace
}  // namespace vemra
