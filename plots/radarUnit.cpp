#include "radarUnit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <kit/windowkit.h>

#include "radar.h"

namespace vemra {

namespace {

Tframetraits radartraits() {
  Tframetraits t(QStringLiteral("Radar chart"), QSize(390, 380));
  t.panzoom = false;
  t.newgraph = false;
  t.helppage = QStringLiteral("radar.html");
  return t;
}

}  // namespace

TradarForm::TradarForm(QWidget* owner)
    : QWidget(owner, Qt::Window), frame(this, radartraits(), [this] { columnsplot(); }, setupradar) {
  QVBoxLayout* type = frame.addgroup(QStringLiteral("Grid type"));
  typeNonebutton = new QRadioButton(QStringLiteral("None"));
  typeRadarbutton = new QRadioButton(QStringLiteral("Radar"));
  typePolarbutton = new QRadioButton(QStringLiteral("Polar"));
  typeRadarbutton->setChecked(true);
  QVBoxLayout* density = frame.addgroup(QStringLiteral("Grid density"));
  densityCoarsebutton = new QRadioButton(QStringLiteral("Coarse"));
  densityFinebutton = new QRadioButton(QStringLiteral("Fine"));
  densityCoarsebutton->setChecked(true);
  for (QRadioButton* r : {typeNonebutton, typeRadarbutton, typePolarbutton, densityCoarsebutton, densityFinebutton}) {
    (r == densityCoarsebutton || r == densityFinebutton ? density : type)->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) columnsplot();
    });
  }
  pointsCheck = frame.addoption(QStringLiteral("Show points"));
  frame.optionsColumn->addStretch();
}

void TradarForm::execute() {
  TmyarrayP fresh = fetchaccepted(radarrefusal, true);
  if (!fresh) return;
  arr = std::move(fresh);
  M = arr->numrows;
  N = arr->numcolumns;
  columnsplot();
  frame.showwindow();
}

void TradarForm::columnsplot() {
  if (!arr) return;
  grcontext& g = frame.startgraph();
  Tradaroptions o;
  o.grid = typeNonebutton->isChecked() ? Tradargrid::none
           : typePolarbutton->isChecked() ? Tradargrid::polar
                                          : Tradargrid::radar;
  o.fine = densityFinebutton->isChecked();
  o.points = pointsCheck->isChecked();
  radarplot(g, *arr, o);
  frame.endgraph();
}

}  // namespace vemra
