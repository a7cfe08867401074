/*
 * Runs the sample rarefaction command on seven taxa in four samples and checks the grid, the
 * plotted objects and the refusal of too small a selection. The sheet is filled and selected
 * first, the command opens the form, and the later steps act on that same form, so each one starts
 * from the settings left by the step before.
 */
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include <analyses/diversity/samprarefactUnit.h>
#include <kit/commands.h>
#include <kit/windowkit.h>
#include <graph/grcontext.h>
#include <platform/alphacolors.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra {
namespace {

class SamprarefactWindow : public test::ProgramTest {
 protected:
  test::TdialogScope scope;

  // Gives null when the command or its work fails to finish, otherwise the form found under
  // mainForm; after a refusal that is the one already open.
  TsamprarefactForm* run() {
    if (!(runcommand(QStringLiteral("MenuItemMaotauClick")) && test::finishwork(60000))) return nullptr;
    return existingform<TsamprarefactForm>(mainForm);
  }
};

TEST_F(SamprarefactWindow, GridPlotAndRefusal) {
  filldata(0, "a", {"1", "3", "0", "1", "0", "0", "2"});
  filldata(1, "b", {"0", "2", "0", "1", "2", "0", "0"});
  filldata(2, "c", {"0", "0", "5", "1", "2", "0", "0"});
  filldata(3, "d", {"0", "1", "0", "1", "?", "4", "0"});
  selectdata(0, 3, 7);
  TsamprarefactForm* form = run();
  ASSERT_TRUE(form && form->isVisible());
  const Tgrid& g = *form->rarefactionGrid;
  // A header and 4H rows: H = 4 observed samples, then 3H = 12 extrapolated ones.
  EXPECT_EQ(g.rowcount(), 17);
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_EQ(g.cells(0, 0), "Samples");
  EXPECT_EQ(g.cells(1, 0), "Taxa");
  EXPECT_EQ(g.cells(2, 0), "Std.err 1s");
  // The samples hold 4, 3, 3 and 3 taxa, the ? in d counting as an absence: 13 / 4 = 3.25.
  EXPECT_EQ(g.cells(1, 1), mainForm->myfloat(3.25, 5, 2));
  EXPECT_EQ(g.cells(2, 4), mainForm->myfloat(1.7974340685458343, 5, 2));
  EXPECT_EQ(g.cells(0, 16), "16");
  EXPECT_EQ(g.cells(1, 16), mainForm->myfloat(12.0563959965330092, 5, 2));
  EXPECT_EQ(g.cells(2, 5), "");
  form->gridCombo->setCurrentIndex(2);
  EXPECT_EQ(g.colcount(), 2);

  const grcontext& gr = *form->frame.grc;
  EXPECT_EQ(gr.xlabeltext, "Samples");
  EXPECT_EQ(gr.ylabeltext, "Taxa (95% confidence)");
  // Searches the object list anew on every call, so it sees the latest drawing; -1 means there is
  // no red polyline.
  auto polylinelength = [&] {
    for (const grobject& o : gr.grobjects)
      if (o.otyp == otype::Polyline && o.Color == claRed) return o.pointlistx.length();
    return std::ptrdiff_t(-1);
  };
  EXPECT_EQ(polylinelength(), 4);
  form->extraCheck->setChecked(true);
  EXPECT_EQ(polylinelength(), 16);
  // Filled regions off: the limits are two blue lines on the curve's layer.
  form->frame.grc->filledpoly = false;
  form->columnsplot();
  std::vector<int> limitlayers;
  for (const grobject& o : gr.grobjects)
    if (o.otyp == otype::Polyline && o.Color == claBlue) limitlayers.push_back(o.tag);
  EXPECT_EQ(limitlayers, (std::vector<int>{2, 2}));
  form->confCheck->setChecked(false);
  EXPECT_EQ(gr.ylabeltext, "Taxa");
  for (const grobject& o : gr.grobjects) EXPECT_NE(o.otyp, otype::Polygon);

  // A refused selection keeps the earlier results.
  selectdata(0, 0, 7);
  EXPECT_EQ(run(), form);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Need at least two rows (taxa) and two columns (samples)"});
  EXPECT_EQ(form->result.H, 4);
  // The extrapolation was still switched on; the redraw uses the kept result, one point per
  // sample.
  form->extraCheck->setChecked(false);
  EXPECT_EQ(polylinelength(), 4);
}

}  // namespace
}  // namespace vemra
