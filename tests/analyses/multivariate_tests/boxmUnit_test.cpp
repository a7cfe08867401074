/*
 * Drives the Box's M window through its menu command, from sheet contents to displayed text, error
 * dialogs and help page. A fixture fills the sheet with labelled rows and opens the form; the
 * tests then read the form and the recorded dialogs. The sheet must be filled before each opening,
 * since the command works on what is selected then.
 */
#include <QPushButton>
#include <gtest/gtest.h>

#include <analyses/multivariate_tests/boxmUnit.h>
#include <kit/windowkit.h>
#include <numerics/random.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "multitestwindow.h"

namespace vemra {
namespace {

class BoxmWindow : public test::MultitestWindow {
 protected:
  TboxmForm* open() { return MultitestWindow::open<TboxmForm>("MenuItemBoxMClick"); }
  void fillcrossed(std::vector<std::int32_t> groups = test::crossedA) {
    QStringList labels;
    // Group numbers become letters, so 1 gives "A" and 4 gives "D"; numbers must start at 1.
    for (std::int32_t g : groups) labels << QString(QChar('A' + g - 1));
    fillgrouped(labels, test::crossedrows());
  }
};

// M, F and p of boxm_test.cpp.
TEST_F(BoxmWindow, ShowsTheTestAndKeepsItsTextWhenStopped) {
  fillcrossed();
  seedrandom(5);
  TboxmForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Box's M test for equal var-covar");
  const QString text = form->resultText->markup();
  // The compared prefix stops before the Monte Carlo p, which depends on the random shuffles.
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("<b>Box\u00B4s <i>M</i> test</b><br><br><b>Box\u00B4s <i>M</i>:</b><ind "
                                     "x=\"150\">29.695<br>"
                                     "<b><i>F</i>:</b><ind x=\"150\">1.7325<br><b><i>df1; df2</i>:</b><ind "
                                     "x=\"150\">12; 1090.4<br>"
                                     "<b><i>p</i> (equal var-covar):</b><ind x=\"150\">0.055137<br><b>Monte "
                                     "Carlo <i>p</i>:</b><ind x=\"150\">")))
      << text.toStdString();
  EXPECT_TRUE(form->buttons->closeButton->isEnabled());
  EXPECT_FALSE(form->busy->processing());
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"boxm.html"});

  // A group of one row: the determinant's message, the earlier text kept.
  std::vector<std::int32_t> lonely = test::crossedA;
  // Index 17 is the eighteenth row. Label 4 is new: with three columns, df1 = 12 = 6 * (3 - 1)
  // means the groups were 1 to 3.
  lonely[17] = 4;
  fillcrossed(lonely);
  open();
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Singular covariance matrix"});
  EXPECT_EQ(form->resultText->markup(), text);
}

TEST_F(BoxmWindow, Refusals) {
  // Four rows of two columns just meet the size minimum, so the cases using them get as far as the
  // group checks.
  const std::vector<std::vector<double>> four = {{1, 2}, {3, 4}, {5, 7}, {7, 8}};
  expectrefusals("MenuItemBoxMClick",
                 {
                     {{"A", "A", "B"}, {{1, 2}, {3, 4}, {5, 6}}, "At least 4 rows and 2 columns required"},
                     {{"A", "A", "A", "A"}, four, "At least two groups required"},
                     {{"A", "?", "B", "B"}, four, "Group column can not contain unknown values"},
                 });
}

}  // namespace
}  // namespace vemra
