/*
 * Connects the landmark regression to the 2D deformation tab, which calls back for the shape
 * predicted at the score box's value and receives a new source after each regression.
 */
#include "landlinregUnit.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include <kit/plotpage.h>
#include <kit/windowkit.h>

#include "deformationtab.h"

namespace vemra {

namespace {

// Grey vectors of width 3; expansion factors whenever the grid is drawn.
Tdeformationstyle landregstyle() {
  Tdeformationstyle style;
  style.vectors = 0xFF808080u;
  style.vectorwidth = 3.0;
  style.expansionwhenequal = true;
  return style;
}

}  // namespace

TlandlinregForm::TlandlinregForm(QWidget* owner) : Tlandregwindow(owner, true) {
  deformations = new Tdeformationtab(this, landregstyle(), false);
  indvarLabel = deformations->scoreLabel;
  indvarLabel->setText(QStringLiteral("Indvar"));
  deformations->scoreSpin->setDecimals(3);
  deformations->targets = [this] { return predictedlandmarks(); };
  results->addpage(deformations, QStringLiteral("Deformations"), [this] { return deformations->picture(); });
  finish(QStringLiteral("landlinreg.html"));
  deformations->busy = busy;
  followplotinfront(buttons, results, [this] { return currentgraph(); });
}

QString TlandlinregForm::refusal(const Tmyarray& a) const {
  if (a.numrows < 3 || a.numcolumns < 3) return QStringLiteral("At least 3 rows and 3 columns required");
  // An even count leaves half a pair: 5 columns are x and two landmarks, 6 leave five coordinates.
  if (a.numcolumns % 2 == 0) return QStringLiteral("Odd number of columns required (1 indep. + xy pairs)");
  return {};
}

void TlandlinregForm::showdeformation() {
  // The range is set first because predictedlandmarks reads this box, whose value may still belong
  // to the last regression.
  setscorerange(deformations->scoreSpin);
  deformations->newsource(reg.meanshape, reg.N - 1, reg.score);
}

Tlandmarks TlandlinregForm::predictedlandmarks() const {
  // Passes the number of coordinates, not of landmarks.
  return landmarkpairs(reg.predicted(deformations->scoreSpin->value()), reg.N - 1);
}

grcontext* TlandlinregForm::currentgraph() const {
  const QWidget* page = results->currentWidget();
  if (page == deformations) return deformations->grc2.get();
  // The regression plot is recognised by its position, so it has to stay the first page.
  if (page == results->widget(0)) return grc.get();
  return nullptr;
}

}  // namespace vemra
