/*
 * Runs the Mantel-Cochran-Haenszel command on two selected columns and checks both outputs, the
 * result text and the note held by the persona. A second run on an odd number of rows must add one
 * error dialog and leave both texts as they were, which is why they are saved after the first run.
 */
#include <QFrame>
#include <gtest/gtest.h>

#include <analyses/univariate/mantelcochranUnit.h>
#include <kit/commands.h>
#include <kit/persona.h>
#include <platform/markuptext.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class MantelcochranWindow : public test::ProgramTest {
 protected:
  TmantelcochranForm* run() {
    EXPECT_TRUE(runcommand(QStringLiteral("MenuItemMantelCochranClick")));
    EXPECT_TRUE(test::finishwork(60000));
    return existingform<TmantelcochranForm>(mainForm);
  }
  test::TdialogScope scope;
};

// Three tables (R's mantelhaen.test gives chi2 8.3107, p 0.0039411, OR
// 3.0959); a selection of three rows is refused and both texts stay.
TEST_F(MantelcochranWindow, TextNoteAndRefusal) {
  // Each two rows form one table: 12 8 / 5 15, 7 3 / 9 11 and 20 10 / 14 18. The common odds ratio
  // is (180/40 + 77/30 + 360/62) / (40/40 + 27/30 + 140/62) = 12.873/4.158 = 3.0959.
  filldata(0, QStringLiteral("yes"), {"12", "5", "7", "9", "20", "14"});
  filldata(1, QStringLiteral("no"), {"8", "15", "3", "11", "10", "18"});
  selectdata(0, 1, 6);
  TmantelcochranForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Mantel-Cochran-Haenszel test");
  const QString text = form->testText->markup();
  EXPECT_TRUE(text.startsWith(QStringLiteral("<b>chi<sup>2</sup><sub>MH</sub></b>:<ind x=\"150\">8.3107<br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<ind x=\"150\">0.0039411<br><b>Common odds ratio</b>:<ind x=\"150\">3.0959<br>")));
  const QString note = form->persona->oltraHTMLText->markup();
  // The note gives the ratio to four significant digits, the result text to five.
  EXPECT_TRUE(note.contains(QStringLiteral("is 3.096. This is significantly different from 1")));
  form->persona->click();
  EXPECT_EQ(form->persona->oltraPopup->size(), QSize(250, 70));
  form->persona->oltraPopup->close();

  // Three rows leave the second table with only one of its rows.
  selectdata(0, 1, 3);
  run();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Two columns, and even number of rows required"});
  EXPECT_EQ(form->testText->markup(), text);
  EXPECT_EQ(form->persona->oltraHTMLText->markup(), note);
}

}  // namespace
}  // namespace vemra
