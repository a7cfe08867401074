/*
 * Copies widget values into a list of pairs, each a control's address and a QVariant, and writes
 * them back later. take() and show() walk the same declared list, and the typed getters go through
 * of(), which finds a value by the address. The controls are not owned here, so they must be alive
 * whenever take() or show() runs.
 */
#include "runoptions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>

namespace vemra {
namespace {

// A combo box's current index, a push button's nothing, any other control's
// user property.
QVariant controlvalue(const QWidget* control) {
  // Tested first because a combo box's user property is its text, which does not tell two equal
  // items apart.
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentIndex();
  // The invalid QVariant of a push button makes setcontrolvalue skip it, so show() can walk the
  // whole list.
  if (const auto* button = qobject_cast<const QAbstractButton*>(control); button && !button->isCheckable())
    return {};
  return control->metaObject()->userProperty().read(control);
}

void setcontrolvalue(QWidget* control, const QVariant& value) {
  if (!value.isValid()) return;
  const QSignalBlocker quiet(control);
  if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(value.toInt());
  else control->metaObject()->userProperty().write(control, value);
}

}  // namespace

Trunoptions::Trunoptions(QList<QWidget*> controls) : controls_(std::move(controls)) {}

Trunoptions::Tsnapshot Trunoptions::take() const {
  Tsnapshot snapshot;
  for (const QWidget* control : controls_) snapshot.values_.emplace_back(control, controlvalue(control));
  return snapshot;
}

void Trunoptions::show(const Tsnapshot& snapshot) const {
  for (QWidget* control : controls_) setcontrolvalue(control, snapshot.of(control));
}

// The reference points into values_ and lasts no longer than the snapshot. qFatal does not return,
// so no value follows it.
const QVariant& Trunoptions::Tsnapshot::of(const QWidget* control) const {
  for (const auto& [declared, value] : values_)
    if (declared == control) return value;
  qFatal("An option a run reads is not among the options declared for its window: %s",
         qPrintable(control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                    : control->objectName()));
}

int Trunoptions::Tsnapshot::value(const QSpinBox* control) const { return of(control).toInt(); }

double Trunoptions::Tsnapshot::value(const QDoubleSpinBox* control) const { return of(control).toDouble(); }

int Trunoptions::Tsnapshot::index(const QComboBox* control) const { return of(control).toInt(); }

bool Trunoptions::Tsnapshot::checked(const QAbstractButton* control) const { return of(control).toBool(); }

QString Trunoptions::Tsnapshot::text(const QLineEdit* control) const { return of(control).toString(); }

}  // namespace vemra
