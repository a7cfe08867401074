#include "basketUnit.h"

namespace vemra {

TbasketForm* basketForm = nullptr;

TbasketForm::TbasketForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Graphic basket"));
  resize(640, 385);
}

}  // namespace vemra
