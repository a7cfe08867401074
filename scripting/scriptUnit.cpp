#include "scriptUnit.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <app/mainUnit.h>

#include "scriptoutputUnit.h"

namespace vemra {

TscriptForm* scriptForm = nullptr;

TscriptForm::TscriptForm(QWidget* parent) : QWidget(parent, Qt::Window), TMSFNCMemo1(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Scripting"));
  resize(586, 440);
  QFont font(QStringLiteral("Consolas"));
  font.setStyleHint(QFont::Monospace);
  TMSFNCMemo1->setFont(font);
  TMSFNCMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TMSFNCMemo1);
  if (mainForm && !mainForm->startup_scriptname.isEmpty()) {
    QFile file(mainForm->startup_scriptname);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
      TMSFNCMemo1->setPlainText(QString::fromLocal8Bit(file.readAll()));
  }
}

void TscriptForm::runscript() {
  if (scriptoutputForm) scriptoutputForm->show();
}

}  // namespace vemra
