#include "scriptoutputUnit.h"

#include <app/mainUnit.h>

#include "scriptUnit.h"

namespace vemra {

TscriptoutputForm* scriptoutputForm = nullptr;

TscriptoutputForm::TscriptoutputForm(QWidget* parent)
    : QWidget(parent, Qt::Window), bitmap_(408, 352, QImage::Format_ARGB32_Premultiplied) {
  setWindowTitle(QStringLiteral("Script output"));
  resize(568, 418);
  bitmap_.fill(Qt::white);
  scriptoutputForm = this;
  if (mainForm && !mainForm->startup_scriptname.isEmpty() && scriptForm) scriptForm->runscript();
}

}  // namespace vemra
