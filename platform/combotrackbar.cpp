/*
 * Keeps a number box and a slider on one value, which the box holds; the slider stands at that
 * value times ten to the number of decimals. A slider move is written to the box, and a change of
 * the box sets the slider and emits valueChanged.
 */
#include "combotrackbar.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "numberbox.h"

namespace vemra {

Tcombotrackbar::Tcombotrackbar(QWidget* parent) : QWidget(parent) {
  edit = new Tnumberbox(this);
  track = new QSlider(Qt::Horizontal, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(edit);
  column->addWidget(track);
  setrange(0, 100, 0);
  connect(edit, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    // Without the blocker the slider would answer by writing its rounded position back into the
    // box.
    const QSignalBlocker blocker(track);
    // Rounds because 0.29 * 100 falls just below 29 and a plain cast would give 28.
    track->setValue(static_cast<int>(std::nearbyint(v * stepscale())));
    emit valueChanged(v);
  });
  connect(track, &QSlider::valueChanged, this, [this](int position) { edit->setValue(position / stepscale()); });
}

double Tcombotrackbar::stepscale() const { return std::pow(10.0, edit->decimals()); }

void Tcombotrackbar::setrange(double minimum, double maximum, int decimals) {
  const QSignalBlocker blocker(track);
  // Decimals come first, since stepscale reads them for the step and the bar's range.
  edit->setDecimals(decimals);
  edit->setSingleStep(1.0 / stepscale());
  edit->setRange(minimum, maximum);
  track->setRange(static_cast<int>(std::nearbyint(minimum * stepscale())),
                  static_cast<int>(std::nearbyint(maximum * stepscale())));
  track->setValue(static_cast<int>(std::nearbyint(edit->value() * stepscale())));
}

double Tcombotrackbar::value() const { return edit->value(); }

void Tcombotrackbar::setvalue(double v) { edit->setValue(v); }

}  // namespace vemra
