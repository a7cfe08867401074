/*
 * Judges and reads typed numbers through editnumber; text that is no number leaves the box's value
 * as it was.
 */
#include "numberbox.h"

#include <QRegularExpression>

#include <numerics/numbertext.h>

namespace vemra {

QValidator::State Tnumberbox::validate(QString& text, int&) const {
  double value = 0;
  if (editnumber(text, value))
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
  // Each part is optional, so "", "-", "1," and "2E" all match and typing can go on.
  static const QRegularExpression partial(QStringLiteral(R"(^\s*[+-]?\d*[.,]?\d*([eE][+-]?\d*)?\s*$)"));
  return partial.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

double Tnumberbox::valueFromText(const QString& text) const {
  double value = 0;
  return editnumber(text, value) ? value : this->value();
}

}  // namespace vemra
