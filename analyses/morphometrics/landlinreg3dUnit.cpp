/*
 * Connects the landmark regression to the 3D view: the view calls back for the shape predicted at
 * the score box's value, and each new regression gives it a new mean shape and score range.
 */
#include "landlinreg3dUnit.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include <kit/document.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>

#include "landmark3dview.h"

namespace vemra {

Tlandlinreg3dForm::Tlandlinreg3dForm(QWidget* owner) : Tlandregwindow(owner, false) {
  view = new Tlandmark3dview(false, true);
  indvarLabel = view->scoreLabel;
  indvarLabel->setText(QStringLiteral("Indvar"));
  view->scoreSpin->setDecimals(3);
  view->targets = [this] { return predictedlandmarks(); };
  results->addpage(view, QStringLiteral("Deformations"), [this] { return view->picture(); });
  finish(QStringLiteral("landlinreg3d.html"));
  buttons->setgraphsettings(graphsettings(grc));
}

QString Tlandlinreg3dForm::refusal(const Tmyarray& a) const {
  // Four columns are the independent variable and one x, y, z triple.
  if (a.numrows < 3 || a.numcolumns < 4) return QStringLiteral("At least 3 rows and 4 columns required");
  return {};
}

void Tlandlinreg3dForm::showdeformation() {
  // The new range can change the box's value before plotpoints has supplied the new shape, so the
  // flag is up meanwhile.
  view->computing = true;
  setscorerange(view->scoreSpin);
  view->computing = false;
  view->plotpoints(landmarktriples(reg.meanshape, landmarkcount()), document().landmarklinks());
}

Tlandmarks3d Tlandlinreg3dForm::predictedlandmarks() const {
  return landmarktriples(reg.predicted(view->scoreSpin->value()), landmarkcount());
}

}  // namespace vemra
