/*
 * Builds the column of options for a permutation test window and formats the lines of its result
 * text.
 */
#include "permutationpanel.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "distancecombo.h"

namespace vemra {

Tpermutationpanel permutationpanel(int minimum, int maximum, const QString& buttoncaption) {
  Tpermutationpanel p;
  // The panel is made without a parent, so the caller has to place it in a window that takes
  // ownership; the other widgets belong to the panel.
  p.panel = new QWidget;
  p.column = new QVBoxLayout(p.panel);
  p.column->addWidget(new QLabel(QStringLiteral("Similarity index"), p.panel));
  p.corrCombo = new Tdistancecombo(p.panel);
  p.column->addWidget(p.corrCombo);
  p.column->addWidget(new QLabel(QStringLiteral("Permutation N:"), p.panel));
  p.nNumber = new QSpinBox(p.panel);
  p.nNumber->setRange(minimum, maximum);
  // The range has to be set first, since a spin box clamps its value: with a maximum of 5000 this
  // gives 5000.
  p.nNumber->setValue(9999);
  p.column->addWidget(p.nNumber);
  p.recomputeButton = new QPushButton(buttoncaption, p.panel);
  p.column->addWidget(p.recomputeButton);
  p.column->addStretch();
  return p;
}

QString resultline(const QString& label, const QString& value, int tab) {
  return QStringLiteral("<b>%1:</b><ind x=\"%2\">%3<br>").arg(label).arg(tab).arg(value);
}

}  // namespace vemra
