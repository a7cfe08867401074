#include "stratchartUnit.h"

namespace vemra {

TstratchartForm* stratchartForm = nullptr;

TstratchartForm::TstratchartForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Stratigraphic chart"));
}

}  // namespace vemra
