/*
 * Drives a graph's preferences window through its own widgets and compares the graph's fields, its
 * viewport and the texts shown. Setting a widget emits its signal at once, so its handler has run
 * by the time the next check reads the graph. Two probes tell what a handler did: lastrender()
 * changes with a render pass, and a counter in plotcallback counts rebuilds. Data also flows the
 * other way, from the graph into the widgets through init() and setviewport(), and there the
 * handlers must stay silent. Resizing and showing need processEvents() before sizes are read.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <kit/windowkit.h>
#include <graph/symbols.h>
#include <numerics/numbertext.h>

#include "graphpreffixture.h"

namespace vemra {
namespace {

using test::GraphPrefTest;

// The fields are assigned directly, which draws nothing, so a handler set off while init() fills
// the widgets would show up as a new render, a rebuild or a changed field.
TEST_F(GraphPrefTest, InitShowsTheGraphWithoutRunningAnyHandler) {
  int rebuilds = 0;
  g->plotcallback = [&rebuilds] { ++rebuilds; };
  g->penwidth = 2;
  g->symbolsize = 1.5;
  g->grid = true;
  g->frame = false;
  g->mintick2 = 7;
  g->xmargin = 60;
  g->title = QStringLiteral("Scores");
  g->colorscalemin = -2.5;
  g->contourspace = 0.25;
  g->discretecolorscheme = 2;
  g->fontsize = 13;  // not among the standard sizes
  g->font = QStringLiteral("Arial");
  const qint64 before = lastrender();
  form->init();

  EXPECT_TRUE(form->thickCheck->isChecked());
  // The box shows twice the stored symbolsize: 1.5 appears as 3.0, and typing 4.0 in a later test
  // stores 2.
  EXPECT_EQ(form->symbolsizeSpin->value(), 3.0);
  EXPECT_TRUE(form->gridCheck->isChecked());
  EXPECT_FALSE(form->frameCheck->isChecked());
  EXPECT_EQ(form->ytickSpinBox->value(), 7);
  EXPECT_EQ(form->xmarginNumberBox->value(), 60);
  EXPECT_EQ(form->titleEdit->text(), QStringLiteral("Scores"));
  EXPECT_EQ(form->colorminEdit->text(), QStringLiteral("-2.5"));
  EXPECT_EQ(form->contourspaceEdit->text(), QStringLiteral("0.25"));
  EXPECT_EQ(form->schemeCombo->currentIndex(), 2);
  EXPECT_EQ(form->fontSizeCombo->currentText(), QStringLiteral("13"));
  EXPECT_EQ(form->fontNameCombo->currentText(), g->font);  // its own name, not a substitute
  EXPECT_EQ(form->widthNumberBox->value(), 428);
  EXPECT_EQ(form->heightNumberBox->value(), 428);
  // Nothing changed, redrawn or rebuilt.
  EXPECT_EQ(g->xmargin, 60);
  EXPECT_EQ(lastrender(), before);
  EXPECT_EQ(rebuilds, 0);
}

// At its opening size the window fits a 1600 x 1000 screen and shows its
// label fields whole.
TEST_F(GraphPrefTest, OpensWholeInsideTheScreen) {
  // Only the x label is set, but both edits are measured against the same text, with 8 pixels to
  // spare beyond its width.
  g->xlabeltext = QStringLiteral("Component 1");
  showgraphsettings(*g);
  QCoreApplication::processEvents();
  const QSize frame = form->frameGeometry().size();
  EXPECT_LE(frame.width(), 1600);
  EXPECT_LE(frame.height(), 1000);
  for (QLineEdit* edit : {form->xlabelEdit, form->ylabelEdit})
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("Component 1")) + 8);
}

// The pen is made thick before init() so that the check box starts checked; setChecked(false)
// emits a signal only if the state really changes.
TEST_F(GraphPrefTest, EachOptionSetsItsMemberAndRedraws) {
  g->penwidth = 2;
  form->init();
  qint64 before = lastrender();
  form->thickCheck->setChecked(false);
  EXPECT_EQ(g->penwidth, 1);
  EXPECT_NE(lastrender(), before);

  form->symbolsizeSpin->setValue(4.0);
  EXPECT_EQ(g->symbolsize, 2);
  form->reverseyCheck->setChecked(true);
  EXPECT_TRUE(g->reversey);
  form->ellipseSpin->setValue(90);
  EXPECT_EQ(g->ellipselevel, 90);
  form->colorCombo->setCurrentIndex(5);
  EXPECT_EQ(g->colorscheme, 5);
  form->ylabelEdit->setText(QStringLiteral("Depth (m)"));
  EXPECT_EQ(g->ylabeltext, QStringLiteral("Depth (m)"));
  // The signal is emitted directly because it stands for a user's pick; changing the combo's
  // current text from code would not emit textActivated.
  form->fontSizeCombo->textActivated(QStringLiteral("16"));
  EXPECT_EQ(g->fontsize, 16.0f);
  // Picking a family sets it, also when it is the one shown.
  for (const QString& family : {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}) {
    // Reset on both passes, so the first pick replaces Arial with another family and the second
    // picks the family already in use.
    g->font = QStringLiteral("Arial");
    form->fontNameCombo->textActivated(family);
    EXPECT_EQ(g->font, family);
  }

  // Margins rescale: the plot area follows at once.
  before = lastrender();
  form->xmarginNumberBox->setValue(100);
  EXPECT_EQ(g->xmargin, 100);
  // The margin is taken off both sides: 428 - 2 * 100 leaves 228 pixels.
  EXPECT_EQ(g->width, 428 - 200);
  EXPECT_NE(lastrender(), before);
}

TEST_F(GraphPrefTest, SchemeFilledRegionsAndContoursRebuildThroughTheCallback) {
  int rebuilds = 0;
  g->plotcallback = [&rebuilds] { ++rebuilds; };
  form->schemeCombo->setCurrentIndex(3);
  form->filledregionsCheck->setChecked(true);
  form->contourminEdit->setText(QStringLiteral("-5"));
  form->contourspaceEdit->setText(QStringLiteral("0.5"));
  // One rebuild for each of the four edits. setText replaces the whole text in one step, so "-5"
  // counts once and not once per key.
  EXPECT_EQ(rebuilds, 4);
  EXPECT_EQ(g->discretecolorscheme, 3);
  EXPECT_TRUE(g->filledpoly);
  EXPECT_EQ(g->contourmin, -5);
  EXPECT_EQ(g->contourspace, 0.5);

  // Without a callback the member changes and nothing is redrawn.
  g->plotcallback = nullptr;
  const qint64 before = lastrender();
  form->filledregionsCheck->setChecked(false);
  EXPECT_FALSE(g->filledpoly);
  EXPECT_EQ(lastrender(), before);
}

// Refused text leaves the last good value in place: 10 from the fixture's viewport and 1 from the
// graph's defaults. The list covers unfinished numbers, words that parse as infinity or NaN,
// 1e999, which overflows a double, and a text with both a comma and a point.
TEST_F(GraphPrefTest, NumberEditsApplyOnlyCompleteFiniteNumbers) {
  int rebuilds = 0;
  g->plotcallback = [&rebuilds] { ++rebuilds; };
  for (const char* text : {"2.", ".", "", "abc", "inf", "NAN", "-INF", "1e999", "2,", "1,000.5"}) {
    form->xendEdit->setText(QString::fromLatin1(text));
    EXPECT_EQ(g->xscaleend, 10) << text;
    form->colormaxEdit->setText(QString::fromLatin1(text));
    EXPECT_EQ(g->colorscalemax, 1) << text;
  }
  form->xendEdit->setText(QStringLiteral("2.5"));
  EXPECT_EQ(g->xscaleend, 2.5);
  // Pixels per unit follow the new bound at once: 268 pixels over the range 0 to 2.5 give 107.2.
  EXPECT_EQ(g->scalex, 268 / 2.5);
  form->xstartEdit->setText(QStringLiteral("0,5"));  // either decimal mark, whatever the locale
  EXPECT_EQ(g->xscalestart, 0.5);

  // Typing 2.05 key by key: "2.0" applies 2 and stays as typed.
  for (const char* text : {"2", "2.", "2.0", "2.05"}) form->xendEdit->setText(QString::fromLatin1(text));
  EXPECT_EQ(g->xscaleend, 2.05);
  EXPECT_EQ(form->xendEdit->text(), QStringLiteral("2.05"));

  // A contour spacing of zero or below is refused at the edit.
  for (const char* text : {"0", "-1", "-0.5"}) form->contourspaceEdit->setText(QString::fromLatin1(text));
  // The spacing keeps its default of 1. The counter has run since the start of the test, so it
  // also shows that changing the x bounds does not call the rebuild callback.
  EXPECT_EQ(g->contourspace, 1);
  EXPECT_EQ(rebuilds, 0);
}

TEST_F(GraphPrefTest, UpdatescaleShowsTheViewportInTheEdits) {
  setviewport(*g, -1.5, 2e-7, 100, 1234567.25);
  EXPECT_EQ(form->xstartEdit->text(), QStringLiteral("-1.5"));
  EXPECT_EQ(form->xendEdit->text(), QStringLiteral("2E-7"));
  EXPECT_EQ(form->ystartEdit->text(), QStringLiteral("100"));
  EXPECT_EQ(form->yendEdit->text(), QStringLiteral("1234567.25"));
  // Written without running the handlers: the viewport is as set.
  EXPECT_EQ(g->xscaleend, 2e-7);
  zoomin(*g);  // the wheel
  // The expected text is derived from the graph after the zoom, so this check does not depend on
  // the step zoomin takes.
  EXPECT_EQ(form->xstartEdit->text(), floattostr(g->xscalestart));
}

TEST_F(GraphPrefTest, ABoundTooLongForItsBoxIsShownRoundedFromItsStart) {
  const double xend = 313.7241234567891;
  setviewport(*g, 0, xend, 0, 1);
  const QString shown = form->xendEdit->text();
  EXPECT_LE(form->xendEdit->fontMetrics().horizontalAdvance(shown), form->xendEdit->contentsRect().width());
  EXPECT_TRUE(shown.startsWith(QStringLiteral("313.7"))) << shown.toStdString();
  // A line edit scrolls to keep its cursor visible, so a cursor at 0 keeps the leading digits in
  // view.
  EXPECT_EQ(form->xendEdit->cursorPosition(), 0);
  EXPECT_EQ(g->xscaleend, xend);  // only the text is rounded
}

// With the range 0 to 10 a pan or a zoom in moves a bound by a tenth of the range, here 1. The
// checks build on each other, since each click starts from the viewport the previous one left.
TEST_F(GraphPrefTest, PanAndZoomThroughTheEdits) {
  form->zoominButton->click();
  EXPECT_EQ(g->xscalestart, 1);
  EXPECT_EQ(g->xscaleend, 9);
  EXPECT_EQ(g->yscalestart, 1);
  EXPECT_EQ(g->yscaleend, 9);
  EXPECT_EQ(form->yendEdit->text(), QStringLiteral("9"));
  // Zooming out undoes zooming in: the range is now 8 wide, and 1 is added at each end to return
  // to 0 and 10, an eighth of the current range and not a tenth.
  form->zoomoutButton->click();
  EXPECT_EQ(g->xscalestart, 0);
  EXPECT_EQ(g->xscaleend, 10);
  EXPECT_EQ(g->yscaleend, 10);

  form->leftpanButton->click();
  EXPECT_EQ(g->xscalestart, -1);
  EXPECT_EQ(g->xscaleend, 9);
  form->uppanButton->click();
  EXPECT_EQ(g->yscalestart, 1);
  EXPECT_EQ(g->yscaleend, 11);
  form->downpanButton->click();
  form->rightpanButton->click();
  EXPECT_EQ(g->xscalestart, 0);
  EXPECT_EQ(g->yscaleend, 10);

  // The bounds travel through the edits at full precision: panning a third
  // back and forth a hundred times stays on the same range.
  setviewport(*g, 0, 1.0 / 3, 0, 1.0 / 3);
  // A tenth of 1/3 has no exact binary form, so the 200 pans may gather rounding error. The
  // tolerance of 1e-13 allows for that, but not for bounds cut to the few digits a box can show.
  for (int i = 0; i < 100; ++i) {
    form->rightpanButton->click();
    form->leftpanButton->click();
  }
  EXPECT_NEAR(g->xscalestart, 0, 1e-13);
  EXPECT_NEAR(g->xscaleend, 1.0 / 3, 1e-13);
}

TEST_F(GraphPrefTest, EqualAxesWidenTheNarrowerRange) {
  window.resize(560, 360);  // plot area 400 x 200
  QCoreApplication::processEvents();
  // The expected ranges below are worked out from this size, with 80 pixels of margin on each
  // side, so the test stops here if the resize was not carried out.
  ASSERT_EQ(box->size(), QSize(560, 360));
  setviewport(*g, 0, 10, 0, 10);
  form->equalButton->click();
  // x has 400 / 10 = 40 pixels per unit and y has 200 / 10 = 20. Matching them takes an x range of
  // 20, widened evenly about its centre 5, which gives -5 to 15.
  EXPECT_EQ(g->xscalestart, -5);
  EXPECT_EQ(g->xscaleend, 15);
  EXPECT_EQ(g->yscalestart, 0);
  EXPECT_EQ(g->yscaleend, 10);
  EXPECT_EQ(g->scalex, g->scaley);

  setviewport(*g, 0, 40, 0, 10);  // x already wider than the plot area's shape
  form->equalButton->click();
  EXPECT_EQ(g->xscaleend, 40);
  // Now x has 400 / 40 = 10 pixels per unit, so y needs 200 / 10 = 20 units about its centre 5.
  EXPECT_EQ(g->yscalestart, -5);
  EXPECT_EQ(g->yscaleend, 15);

  // No plot area: nothing to match.
  g->xmargin = 300;
  // Two margins of 300 exceed the width of 560, so the plot area would be -40 pixels wide.
  setviewport(*g, 0, 10, 0, 10);
  form->equalButton->click();
  EXPECT_EQ(g->xscalestart, 0);
  EXPECT_EQ(g->xscaleend, 10);
}

TEST_F(GraphPrefTest, SizeBoxesResizeTheOwningWindow) {
  form->widthNumberBox->setValue(500);
  QCoreApplication::processEvents();
  EXPECT_EQ(box->width(), 500);
  // The bitmap takes its new size when the paint box handles the resize, hence the processEvents()
  // before this check.
  EXPECT_EQ(g->bitmap->width(), 500);
  EXPECT_EQ(g->width, 500 - 160);
  form->heightNumberBox->setValue(300);
  QCoreApplication::processEvents();
  EXPECT_EQ(box->height(), 300);

  g->scrollbox = true;
  // With scrollbox set, the size boxes must leave the window alone, so its size is kept for
  // comparison.
  const QSize size = window.size();
  form->widthNumberBox->setValue(700);
  form->heightNumberBox->setValue(700);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.size(), size);
}

TEST_F(GraphPrefTest, LogAxisFitsTheXRangeAgain) {
  // The dots must be present before the log axis is switched on, because the new x range is fitted
  // to them.
  adddot(*g, 1, 0.5, 2, 0xFF000000u);
  adddot(*g, 1000, 0.7, 2, 0xFF000000u);
  form->logxCheck->setChecked(true);
  EXPECT_TRUE(g->logx);
  EXPECT_EQ(g->xscalestart, 0);  // log10 of 1 and 1000, rounded out
  EXPECT_EQ(g->xscaleend, 4);
  EXPECT_EQ(form->xendEdit->text(), QStringLiteral("4"));
}

TEST_F(GraphPrefTest, GraphSettingsButtonOpensThePreferencesOfTheCurrentGraph) {
  grcontextP held;  // a window's graph field, empty until its first plot
  Tstandardbuttons buttons(&window, nullptr, QStringLiteral("demo.html"));
  // The handler is made while held is still empty and later finds the graph moved into it, so it
  // must look at the variable on each click and not keep the value it had here.
  buttons.setgraphsettings(graphsettings(held));
  buttons.graphButton->click();  // no graph yet: nothing

  held = std::move(g);
  held->title = QStringLiteral("Biplot");
  buttons.graphButton->click();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Graph preferences"));
  EXPECT_EQ(form->titleEdit->text(), QStringLiteral("Biplot"));
  form->closeButton->click();
  EXPECT_FALSE(form->isVisible());
  // Handed back so that the graph outlives this test body: the fixture's paint box still points to
  // it.
  g = std::move(held);
}

TEST(GraphPrefLifetime, TheWindowGoesWithTheGraphOrWithItsOwner) {
  QWidget owner;
  QImage bitmap(200, 200, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, &owner);
  // QPointer turns null when its object is destroyed, so the form's deletion can be checked
  // without touching freed memory.
  QPointer<TgraphprefForm> form = g->prefForm;
  ASSERT_TRUE(form);
  EXPECT_EQ(form->parentWidget(), &owner);
  EXPECT_EQ(form->mygrc, g.get());
  freegraph(g);
  EXPECT_TRUE(form.isNull());

  // Held by a unique_ptr so that the owner can be destroyed while the graph lives on. Qt deletes
  // the form as its child, and the graph's own pointer to it must then read null.
  auto ownerfirst = std::make_unique<QWidget>();
  g = newgraph(&bitmap, nullptr, ownerfirst.get());
  ownerfirst.reset();
  EXPECT_TRUE(g->prefForm.isNull());
  updatescale(*g);  // no window to show the viewport in
  EXPECT_FALSE(newgraph(&bitmap, nullptr, nullptr)->prefForm);
}

}  // namespace
}  // namespace vemra
