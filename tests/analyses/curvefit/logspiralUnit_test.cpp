#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include <analyses/curvefit/logspiralUnit.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "../../support/helprecorder.h"
#include "curvefitwindows.h"

namespace vemra {
namespace {

class SpiralWindow : public test::CurveFitWindowTest {
 protected:
  // r = 1.5 e^(0.2 theta) about (2, -1), theta = 0.3, 0.7, ..., 5.9, with
  // a row missing its y in the middle.
  void fillspiral() {
    QStringList xs, ys;
    for (int i = 0; i < 15; ++i) {
      const double t = 0.3 + 0.4 * i, r = 1.5 * std::exp(0.2 * t);
      xs << QString::number(2 + r * std::cos(t), 'g', 17);
      ys << (i == 7 ? QStringLiteral("?") : QString::number(-1 + r * std::sin(t), 'g', 17));
    }
    filldata(0, QStringLiteral("px"), xs);
    filldata(1, QStringLiteral("py"), ys);
  }
  TlogspiralForm* run() { return CurveFitWindowTest::run<TlogspiralForm>("MenuItemSpiralClick"); }
};

TEST_F(SpiralWindow, FitsAndWritesTheNumbers) {
  fillspiral();
  selectdata(0, 1, 15);
  TlogspiralForm* form = run();
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Fit spiral");
  EXPECT_EQ(form->pairs.n, 14);
  EXPECT_NEAR(form->fit.xc, 2, 1e-6);
  EXPECT_NEAR(form->fit.yc, -1, 1e-6);
  const QString text = form->stat_HTMLText->markup();
  EXPECT_TRUE(text.startsWith("<b>Scale <i>a</i>:</b><ind x=\"130\">1.5<br>"
                              "<b>Exponent <i>b</i>:</b><ind x=\"130\">0.2<br>"
                              "<b>Expansion ratio <i>W</i>:</b><ind x=\"130\">3.5136<br>"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("<b>Angle (degrees):</b><ind x=\"130\">320.86<br>")) << text.toStdString();
  EXPECT_EQ(form->wLabel->text(), "3.5136");
  EXPECT_EQ(form->frame.grc->xlabeltext, "x");

  form->archimedesRadioButton->setChecked(true);
  ASSERT_TRUE(test::finishwork(20000));
  EXPECT_TRUE(form->stat_HTMLText->markup().startsWith("<b>Inner radius <i>a</i>:</b><ind x=\"130\">"));
  EXPECT_EQ(form->wLabel->text(), mainForm->myfloat(std::fabs(form->fit.b), 5, 2));

  test::takehelppages();
  form->frame.buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"logspiral.html"});
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

// x and y pair row by row: a blank last y or a blank first x leaves that
// row out of the fit, as any row with a missing value. The points: r = 2
// e^(0.2 theta) about (3, -1), theta = 0.3, 0.55, ..., 6.3, to two
// decimals. The reference is SciPy's Nelder-Mead on the window's criterion
// (the rms radial residual of the log-linear fit about the centre):
// minimize(crit, [3.1, -0.9], method='Nelder-Mead', xatol=1e-12,
// fatol=1e-15) over the 24 complete rows.
TEST_F(SpiralWindow, PairsRowByRowWhereACellIsBlank) {
  const QStringList xs = {"5.03", "4.90", "4.64", "4.23", "3.69", "3.06", "2.35", "1.61", "0.89",
                          "0.24", "-0.30", "-0.67", "-0.82", "-0.73", "-0.38", "0.24", "1.11", "2.20",
                          "3.46", "4.82", "6.20", "7.51", "8.65", "9.53", "10.05"};
  const QStringList ys = {"-0.37", "0.17", "0.68", "1.14", "1.50", "1.73", "1.79", "1.67", "1.36",
                          "0.86", "0.17", "-0.66", "-1.61", "-2.62", "-3.62", "-4.55", "-5.33", "-5.90",
                          "-6.20", "-6.18", "-5.80", "-5.06", "-3.96", "-2.55", "-0.88"};
  const struct {
    const char* blank;
    double a, b, xc, yc, mse;
  } cases[] = {
      {"last y", 1.998840727, 0.2001026029, 3.000635397, -0.998342781, 6.005338944e-06},
      {"first x", 1.998457901, 0.2001427877, 3.000206222, -0.9981620952, 5.804195985e-06},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blank);
    const bool lasty = c.blank == std::string("last y");
    filldata(0, QStringLiteral("px"), lasty ? xs : QStringList{""} + xs.mid(1));
    filldata(1, QStringLiteral("py"), lasty ? ys.mid(0, 24) + QStringList{""} : ys);
    selectdata(0, 1, 25);
    TlogspiralForm* form = run();
    ASSERT_TRUE(form);
    EXPECT_TRUE(scope.dialogs.errors().isEmpty());
    EXPECT_EQ(form->pairs.n, 24);
    EXPECT_NEAR(form->fit.a, c.a, 1e-4);
    EXPECT_NEAR(form->fit.b, c.b, 1e-5);
    EXPECT_NEAR(form->fit.xc, c.xc, 1e-4);
    EXPECT_NEAR(form->fit.yc, c.yc, 1e-4);
    EXPECT_NEAR(form->fit.rms * form->fit.rms, c.mse, 1e-9);
  }
}

TEST_F(SpiralWindow, RefusalsKeepTheOpenWindow) {
  fillspiral();
  filldata(2, QStringLiteral("c"), {"1", "?", "3", "4"});
  filldata(3, QStringLiteral("d"), {"1", "2", "?", "5"});
  // Two distinct points, back and forth: no centre (the fit read MSE INF).
  filldata(4, QStringLiteral("e"), {"0", "1", "0", "1"});
  filldata(5, QStringLiteral("f"), {"0", "0", "0", "0"});
  // Points on a line have their centre at infinity: y = x in tenths, and y
  // of one value within rounding (the fit ran off to a centre at 8E5).
  filldata(6, QStringLiteral("g"), {"0.5", "1.2", "0.2", "0.9"});
  filldata(7, QStringLiteral("h"), {"0.5", "1.2", "0.2", "0.9"});
  filldata(8, QStringLiteral("k"), {"0.3", "0.30000000000000004", "0.3", "0.30000000000000004"});
  selectdata(0, 1, 15);
  TlogspiralForm* form = run();
  ASSERT_TRUE(form);
  const Tcolumns* held = form->columns.get();
  const QString text = form->stat_HTMLText->markup();
  const struct {
    int left, right, rows;
    const char* message;
  } refusals[] = {
      {0, 0, 15, "Two columns must be selected"},
      {2, 3, 4, "Need at least 3 rows"},
      {4, 5, 4, "Need at least 3 distinct points"},
      {6, 7, 4, "Need at least 3 points not on a straight line"},
      {7, 8, 4, "Need at least 3 points not on a straight line"},
  };
  for (const auto& r : refusals) {
    expectrefused("MenuItemSpiralClick", form, r.left, r.right, r.rows, r.message);
    EXPECT_EQ(form->columns.get(), held);
    EXPECT_TRUE(form->computed);
    EXPECT_EQ(form->stat_HTMLText->markup(), text);
  }
}

}  // namespace
}  // namespace vemra
