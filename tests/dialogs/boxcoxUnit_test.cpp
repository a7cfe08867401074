#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <kit/persona.h>
#include <kit/windowkit.h>
#include <dialogs/boxcoxUnit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/markuptext.h>
#include <platform/print.h>

#include "../plots/plottesting.h"
#include "../support/helprecorder.h"
#include "sheetdialogtesting.h"

namespace vemra {
namespace {

const char* const boxcoxhandler = "MenuItemBoxcoxClick";

class BoxcoxWindow : public test::SheetDialogTest {
 protected:
  TboxcoxForm* open() { return SheetDialogTest::open<TboxcoxForm>(boxcoxhandler); }

  // Twenty values with a long right tail in two columns, the first starting
  // a row below the selection, the second with a missing cell; grid row 8 is
  // switched off and holds values that are no part of the sample.
  void putskewed() {
    putdata({"|5.2", "0.8|26", "1.5|3.1", "12.6|?", "1.2|4.0", "1000|1000", "9.1|2.3", "19.3|1.9", "6.8|3.4",
             "2.6|15.0", "4.4|5.9", "7.7|10.5"});
    switchcolumn(6, {8});
    select(4, 3, 5, 14);
  }
  // A lambda typed by the user.
  static void typelambda(TboxcoxForm* form, double lambda) { form->lambdaEdit->setValue(lambda); }
  static const grobject& marker(const TboxcoxForm* form) { return *test::objectsof(*form->grc, otype::Line).at(0); }
};

// The optimum of the log-likelihood (scipy, see boxcox_test.cpp), the curve
// and the marker; a typed lambda of 0.5 written to each value's own row,
// R: sprintf("%.15g", (v^0.5 - 1)/0.5); the window writes into the sheet it
// was opened on, as one undo step of that sheet.
TEST_F(BoxcoxWindow, OptimumPlotAndTransform) {
  putskewed();
  const Tdocument before = saved();
  TboxcoxForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "Box-Cox transformation");
  EXPECT_TRUE(scope.dialogs.shown().empty());
  EXPECT_EQ(form->criterionLabel->text(), "Log likelihood");
  EXPECT_EQ(form->loglikeLabel->text(), "-30.3277");
  EXPECT_NEAR(form->lambdaval, 0.02897652919493015, 1e-7);
  EXPECT_EQ(form->lambdaEdit->value(), 0.029);
  EXPECT_EQ(document(), before);

  const grcontext& g = *form->grc;
  EXPECT_EQ(g.xlabeltext, "Lambda");
  EXPECT_EQ(g.ylabeltext, "Log likelihood");
  EXPECT_EQ(g.xscalestart, -4);
  EXPECT_EQ(g.xscaleend, 4);
  const auto curves = test::objectsof(g, otype::Polyline);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(vertexcount(*curves[0]), 81);
  EXPECT_EQ(curves[0]->Color, 0xFF000000u);
  EXPECT_EQ(curves[0]->tag, 1);
  const grobject& line = marker(form);
  EXPECT_EQ(line.Color, 0xFFFF0000u);
  EXPECT_EQ(line.tag, 1);
  EXPECT_EQ(line.x1, form->lambdaval);
  EXPECT_EQ(line.x2, form->lambdaval);
  EXPECT_EQ(line.y2, form->maxll);
  EXPECT_LT(line.y1, form->maxll);

  typelambda(form, 0.5);
  EXPECT_EQ(form->lambdaval, 0.5);
  EXPECT_EQ(form->loglikeLabel->text(), "-32.2262");  // scipy: boxcox_llf(0.5, x) - 10 log(20/19)
  EXPECT_EQ(marker(form).x1, line.x1);

  mainForm->setcurrentsheet(2);
  const int states2 = mainForm->undopt2;
  form->computeButton->click();
  flush();
  EXPECT_FALSE(existingform<TboxcoxForm>(mainForm));
  EXPECT_EQ(mainForm->undopt2, states2);
  mainForm->setcurrentsheet(1);
  EXPECT_EQ(takedata(2, 12), (QStringList{"|2.56070170039655",
                                          "-0.211145618000168|8.19803902718557",
                                          "0.449489742783178|1.5213633723318",
                                          "5.09929573971954|?",
                                          "0.190890230020664|2",
                                          "1000|1000",
                                          "4.03324125159934|1.03315017762062",
                                          "6.78635305459552|0.756809750418044",
                                          "3.21536192416212|1.68781778291716",
                                          "1.22490309931942|5.74596669241483",
                                          "2.19523539268061|2.85798312059645",
                                          "3.54977477020464|4.48074069840786"}));
  EXPECT_TRUE(mainForm->dirtyflag);
  EXPECT_EQ(states(), before.pointer1 + 1);
  EXPECT_EQ(undo(), before.sheet);
}

// A minimum of -2 adds 3 to every value, read and written; a lambda typed as
// 0 writes ln(v + 3).
TEST_F(BoxcoxWindow, ZeroAndNegativeValuesAreShifted) {
  putdata({"-2", "0", "4", "?", "-1"});
  select(4, 3, 4, 7);
  TboxcoxForm* form = open();
  ASSERT_TRUE(form);
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("warning")),
            QStringList{"Adding 3 to avoid zero or negative input values"});
  typelambda(form, 0);
  form->computeButton->click();
  // R: sprintf("%.15g", log(c(1, 3, 7, 2)))
  EXPECT_EQ(takedata(1, 5), (QStringList{"0", "1.09861228866811", "1.94591014905531", "?", "0.693147180559945"}));
}

// The criterion radios optimise again and replot; the programme's writes into
// the number box keep the optimum whole. R's optimum of W, see boxcox_test.cpp.
TEST_F(BoxcoxWindow, TheCriterionChanges) {
  putskewed();
  TboxcoxForm* form = open();
  ASSERT_TRUE(form);
  form->shapiroRadio->setChecked(true);
  EXPECT_EQ(form->criterionLabel->text(), "Shapiro-Wilk:");
  EXPECT_EQ(form->grc->ylabeltext, "Shapiro-Wilk");
  EXPECT_NEAR(form->lambdaval, 0.0260631636283087, 1e-6);
  EXPECT_NE(form->lambdaval, form->lambdaEdit->value());
  EXPECT_EQ(form->loglikeLabel->text(), "0.990226");
  EXPECT_EQ(marker(form).x1, form->lambdaval);
  EXPECT_EQ(marker(form).y2, form->maxll);

  form->likelihoodRadio->setChecked(true);
  EXPECT_EQ(form->criterionLabel->text(), "Log likelihood:");
  EXPECT_EQ(form->grc->ylabeltext, "Log likelihood");
  EXPECT_EQ(form->loglikeLabel->text(), "-30.3277");
  // A new run keeps the criterion and names it without the colon.
  form->shapiroRadio->setChecked(true);
  run(boxcoxhandler);
  EXPECT_EQ(form->criterionLabel->text(), "Shapiro-Wilk");
  EXPECT_EQ(form->loglikeLabel->text(), "0.990226");
}

// Selections that are refused open no window and leave the document as it
// was; an open window keeps its sample and plot.
TEST_F(BoxcoxWindow, RefusedSelections) {
  const std::pair<QStringList, const char*> cases[] = {
      {{"1", "2"}, "Box-Cox needs at least three values that are not all equal"},
      {{"-3", "-3", "?", "-3"}, "Box-Cox needs at least three values that are not all equal"},
      {{"1", "x", "2"}, "Invalid value \"x\" in row 2 column A"},
  };
  for (const auto& [rows, message] : cases) {
    mainForm->initializeGrid(1);
    putdata(rows);
    select(4, 3, 4, 6);
    const Tdocument before = saved();
    scope.dialogs.clear();
    EXPECT_FALSE(open()) << message;
    flush();
    EXPECT_FALSE(existingform<TboxcoxForm>(mainForm));
    EXPECT_EQ(scope.dialogs.errors(), QStringList{message});
    EXPECT_EQ(document(), before);
  }

  mainForm->initializeGrid(1);
  putdata({"1", "2", "4"});
  select(4, 3, 4, 5);
  TboxcoxForm* form = open();
  ASSERT_TRUE(form);
  const Tcolumns* held = form->columns.get();
  const double lambda = form->lambdaval;
  const std::size_t objects = form->grc->grobjects.size();
  scope.dialogs.clear();
  select(4, 3, 4, 4);
  run(boxcoxhandler);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Box-Cox needs at least three values that are not all equal"});
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->columns.get(), held);
  EXPECT_EQ(form->lambdaval, lambda);
  EXPECT_EQ(form->grc->grobjects.size(), objects);
}

TEST_F(BoxcoxWindow, ButtonsAndNote) {
  putskewed();
  TboxcoxForm* form = open();
  ASSERT_TRUE(form);
  QGuiApplication::clipboard()->clear();
  form->buttons->copyButton->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32),
            form->criterionBox->bitmap.convertToFormat(QImage::Format_ARGB32));

  test::takehelppages();
  form->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"boxcox.html"});
  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("boxcox.pdf")));
  form->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("boxcox.pdf"))));
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));

  form->graphsetButton->click();
  ASSERT_TRUE(form->grc->prefForm);
  EXPECT_TRUE(form->grc->prefForm->isVisible());

  form->persona->click();
  EXPECT_TRUE(form->persona->oltraPopup->isVisible());
  EXPECT_EQ(form->persona->oltraHTMLText->markup(),
            "<i>Oltra says:</i> The Box-Cox transform is a family of transformations designed to make the sample "
            "more normally distributed (Gaussian). It is controlled by a parameter lambda. Vemra tries to find the "
            "best lambda for your data, according to either a maximum-likelihood or a Shapiro-Wilk criterion. I do "
            "not have any opinion on which is best. The graph shows how the criterion varies with lambda. Do not "
            "worry about that, just click Transform.");
  form->persona->oltraPopup->close();

  form->buttons->closeButton->click();
  flush();
  EXPECT_FALSE(existingform<TboxcoxForm>(mainForm));
}

}  // namespace
}  // namespace vemra
