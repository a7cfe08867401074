/*
 * The mark is a dynamic Qt property on the widget itself, so no list of controls is kept; a
 * control never marked gives an invalid QVariant, which reads as false.
 */
#include "displayonly.h"

#include <QVariant>
#include <QWidget>

namespace vemra {

namespace {

const char* const displayonlyproperty = "displayonly";

}  // namespace

void setdisplayonly(std::initializer_list<QWidget*> controls) {
  for (QWidget* control : controls) control->setProperty(displayonlyproperty, true);
}

bool isdisplayonly(const QWidget* control) { return control->property(displayonlyproperty).toBool(); }

}  // namespace vemra
