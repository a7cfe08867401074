/*
 * Classifies a selection, sets the options that suit it and draws the matching diagram. execute
 * stores the layout and what follows from it (numsets, haveoutside) together with the data, and
 * columnsplot relies on these agreeing when it picks the counting and plotting functions. The
 * check boxes are adjusted between the two, before the drawing reads them.
 */
#include "vennUnit.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <graph/paintbox.h>
#include <kit/windowkit.h>

#include "vennplot.h"

namespace vemra {

namespace {

Tframetraits venntraits() {
  Tframetraits t(QStringLiteral("Venn diagram"), QSize(424, 424));
  t.panzoom = false;
  t.newgraph = false;
  t.square = true;
  t.helppage = QStringLiteral("venn.html");
  return t;
}

void setupvenn(grcontext& g) {
  g.axes = false;
  g.frame = false;
  g.filledpoly = true;
  g.discretecolorscheme = 1;
}

}  // namespace

TvennForm::TvennForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(this, venntraits(), [this] { columnsplot(); }, setupvenn) {
  proportionalCheck = frame.addoption(QStringLiteral("Proportional"), true);
  outsideboxCheck = frame.addoption(QStringLiteral("Show \"none\" box"));
  numbersCheck = frame.addoption(QStringLiteral("Numbers"), true);
  frame.optionsColumn->addStretch();
}

void TvennForm::execute() {
  Tvennlayout found = Tvennlayout::refused;
  TmyarrayP fresh = fetchaccepted([&found](const Tmyarray& a) {
    found = vennlayout(a);
    return found == Tvennlayout::refused ? QStringLiteral("Incorrect data format for Venn diagram - see manual")
                                         : QString();
  });
  if (!fresh) return;
  // The check above left its layout in the local found; the members change only from here on, so a
  // refusal leaves them describing the selection still held.
  layout = found;
  numsets = vennsets(layout);
  // Needs fresh, so it must come before the move into arr.
  haveoutside = vennhaveoutside(layout, *fresh);
  arr = std::move(fresh);
  {
    // Signals are held back while the boxes change, so their handlers cannot redraw halfway;
    // columnsplot below then draws once with the final options.
    const QSignalBlocker quietbox(outsideboxCheck), quietproportional(proportionalCheck);
    if (!haveoutside) outsideboxCheck->setChecked(false);
    outsideboxCheck->setEnabled(haveoutside);
    // Four sets have no proportional form. The box is not checked again when a later selection has
    // two or three sets.
    if (numsets == 4) proportionalCheck->setChecked(false);
    proportionalCheck->setEnabled(numsets != 4);
  }
  columnsplot();
  frame.showwindow();
}

void TvennForm::columnsplot() {
  if (!arr) return;
  grcontext& g = frame.startgraph();
  Tvennoptions options;
  options.proportional = proportionalCheck->isChecked();
  options.box = outsideboxCheck->isChecked() && haveoutside;
  options.numbers = numbersCheck->isChecked();
  // Only the two-set drawing reports whether it drew anything; on false the names are left out and
  // the hint explains the blank plot.
  bool drawn = true;
  if (numsets == 2) {
    drawn = plot2(g, venn2counts(layout, *arr), options);
  } else if (numsets == 3) {
    counts3 = venn3counts(layout, *arr);
    plot3(g, counts3, options);
  } else {
    plot4(g, venn4counts(*arr), options);
  }
  // Raw data have one column per set: its name names the set.
  const bool raw = layout == Tvennlayout::raw2 || layout == Tvennlayout::raw3 || layout == Tvennlayout::raw4;
  if (raw && drawn) namesets(g, arr->colnames.mid(0, numsets));
  frame.plotBox->hint = drawn ? QString() : QStringLiteral("No item is in either set");
  frame.endgraph();
}

}  // namespace vemra
