/*
 * Opens the elliptic Fourier coefficient window on synthetic outlines and checks its table, its
 * redrawn outline, its refusals and what it keeps after a failure. Outlines are sheet rows of x, y
 * pairs; the command computes the coefficients, which fill the grid and feed the plot. Changing
 * rotCheck starts a new computation, so the tests wait with finishwork before they read the grid,
 * while a new number of modes is read back at once.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <analyses/morphometrics/efacoeffUnit.h>
#include <app/mainUnit.h>
#include <kit/windowkit.h>
#include <graph/paintbox.h>

#include "efawindowtesting.h"

namespace vemra {
namespace {

class EfacoeffWindow : public test::EfaWindowTest {
 protected:
  // The form returned may be hidden when the selection was refused, so callers check isVisible()
  // as well as the pointer.
  TefacoeffForm* run() { return open<TefacoeffForm>("MenuItemEFA2Click"); }
};

TEST_F(EfacoeffWindow, TableShapesAndInvariance) {
  fillstandard(3, 12);
  TefacoeffForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_TRUE(errors().isEmpty());
  EXPECT_EQ(form->windowTitle(), "Elliptic Fourier shape coefficients");
  const Tgrid& g = *form->coeffGrid;
  // Row label, size and 4 coefficients for each of 30 harmonics: 1 + 1 + 120 = 122. Coefficient j
  // is therefore in column j + 1, as in the check of coefficient 120 below.
  EXPECT_EQ(g.colcount(), 122);
  EXPECT_EQ(g.rowcount(), 4);
  EXPECT_EQ(g.cells(1, 0), "Size");
  EXPECT_EQ(g.cells(2, 0), "cosx 1");
  EXPECT_EQ(g.cells(121, 0), "siny 30");
  EXPECT_EQ(g.cells(0, 2), "o2");
  // Every cell is its number through myfloat(6, 2).
  EXPECT_EQ(g.cells(1, 3), mainForm->myfloat(form->coefficients.size[3], 6, 2));
  EXPECT_EQ(g.cells(121, 3), mainForm->myfloat(form->coefficients.coeffs[3][120], 6, 2));
  const QString size2 = g.cells(1, 2);

  // The first outline drawn from 5 harmonics: 100 points, both spans equal.
  ASSERT_TRUE(form->grc);
  EXPECT_EQ(items(form->shapeCombo), (QStringList{"o1", "o2", "o3"}));
  EXPECT_EQ(form->modesSpin->value(), 5);
  const grobject* outline = outlineobject(*form->grc);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->pointlistx.length(), 100);
  EXPECT_EQ(outline->Color, 0xFF0000FFu);
  EXPECT_FALSE(form->grc->axes);
  EXPECT_NEAR(form->grc->xscaleend - form->grc->xscalestart, form->grc->yscaleend - form->grc->yscalestart, 1e-9);
  // Copied as a number, because the next change redraws the plot and the object behind outline may
  // not outlive that; the new outline is looked up again.
  const double firstx = outline->pointlistx[0];
  form->modesSpin->setValue(1);
  EXPECT_NE(outlineobject(*form->grc)->pointlistx[0], firstx);

  const QString unrotated = g.cells(3, 1);
  form->rotCheck->setChecked(true);
  EXPECT_TRUE(test::finishwork(60000));
  // The invariant form fixes the first three coefficients at 1, 0 and 0 for every outline. The
  // zeros carry rounding residue, so they are compared as numbers with a tolerance, not as text.
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(g.cells(2, r), "1");
    EXPECT_LT(std::abs(g.cells(3, r).toDouble()), 1e-12);
    EXPECT_LT(std::abs(g.cells(4, r).toDouble()), 1e-12);
  }
  // Size is reported apart from the coefficients and must not depend on the setting.
  EXPECT_EQ(g.cells(1, 2), size2);

  // Turned off again while the invariant coefficients are computed: the
  // table ends with the coefficients of the last setting.
  form->rotCheck->setChecked(false);
  form->rotCheck->setChecked(true);
  form->rotCheck->setChecked(false);
  EXPECT_TRUE(test::finishwork(60000));
  // The invariant setting would leave a value near 0 here, so equality with the saved text shows
  // that the last setting won.
  EXPECT_EQ(g.cells(3, 1), unrotated);

  form->results->setCurrentIndex(1);
  form->results->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->shapeBox->bitmap.size());
}

TEST_F(EfacoeffWindow, RefusalsLeaveNewWindowHidden) {
  // 19 columns are both too few and odd, and the expected message shows that the minimum is tested
  // before evenness.
  const struct {
    int columns;
    bool missing;
    const char* message;
  } cases[] = {{19, false, "At least 20 columns required (10 x,y pairs)"},
               {21, false, "Even number of columns required (x/y)"},
               {20, true, "Missing values not supported"}};
  for (const auto& c : cases) {
    fillstandard(2, 11);
    // Empties the fifth value of the second outline, inside the 20 columns and 2 rows selected
    // below.
    if (c.missing) sheet1()->setcell(firstdatacol + 4, firstdatarow + 1, QString());
    selectdata(0, c.columns - 1, 2);
    TefacoeffForm* form = run();
    EXPECT_FALSE(form && form->isVisible()) << c.message;
    // value() gives an empty string for an index out of range, so a case without any message fails
    // the comparison instead of reading outside the list.
    EXPECT_EQ(errors().value(errors().size() - 1), c.message);
  }
}

TEST_F(EfacoeffWindow, FailedOutlineKeepsAnOpenWindowWhole) {
  // A single row of ten points is accepted.
  fillstandard(1, 10);
  TefacoeffForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  EXPECT_EQ(form->coeffGrid->rowcount(), 2);
  const QString size = form->coeffGrid->cells(1, 1);

  // Two outlines, the second closed by repeating its first point.
  std::vector<double> closed = test::efaoutlinerow(2, 10);
  closed.push_back(closed[0]);
  closed.push_back(closed[1]);
  std::vector<double> first = test::efaoutlinerow(1, 10);
  // One extra point brings this row to 11 points, the same 22 values as the closed outline.
  first.insert(first.end(), {50, 60});
  filloutlines({first, closed});
  EXPECT_EQ(run(), form);
  EXPECT_EQ(errors(), QStringList{"Consecutive points identical - can not compute"});
  // The refused selection had two rows; one row here means that the form still holds the earlier
  // data.
  EXPECT_EQ(form->arr->numrows, 1);
  EXPECT_EQ(form->coeffGrid->rowcount(), 2);
  EXPECT_EQ(form->coeffGrid->cells(1, 1), size);
  form->rotCheck->setChecked(true);  // recomputes the held selection
  EXPECT_TRUE(test::finishwork(60000));
  // The held outline is valid, so recomputing it adds no message to the one above.
  EXPECT_EQ(errors().size(), 1);
  form->close();
  // Carries out the deletion that closing left pending, so that the next run has to make a new
  // window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A new window stays hidden.
  TefacoeffForm* fresh = run();
  // The sheet still holds the closed outline, so this run fails as before and adds the second
  // message.
  EXPECT_FALSE(fresh && fresh->isVisible());
  EXPECT_EQ(errors().size(), 2);
}

}  // namespace
}  // namespace vemra
