/*
 * Collects one choice, the font handling, and passes it with a remembered path to the PDF export
 * of another window's graph. Showing and writing are separate steps: execute returns at once, and
 * the graph is exported as it stands when the button is clicked.
 */
#include "savePDFUnit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <platform/dialogs.h>

#include "graphprefUnit.h"
#include "plot.h"

namespace vemra {

TsavePDFForm::TsavePDFForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The window deletes itself on closing, so it must be created with new and not be touched after
  // close().
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Save as PDF"));
  auto* fonts = new QGroupBox(QStringLiteral("Font handling"), this);
  truetypeRadio = new QRadioButton(QStringLiteral("TrueType (honors font setting)"), fonts);
  postscriptRadio = new QRadioButton(QStringLiteral("Postscript (maximum compatibility)"), fonts);
  truetypeRadio->setChecked(true);
  auto* radios = new QVBoxLayout(fonts);
  radios->addWidget(truetypeRadio);
  radios->addWidget(postscriptRadio);
  okButton = new QPushButton(QStringLiteral("OK"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts);
  layout->addWidget(okButton, 0, Qt::AlignHCenter);
  resize(295, 128);
  connect(okButton, &QPushButton::clicked, this, &TsavePDFForm::okButtonClick);
}

void TsavePDFForm::execute(const QString& path, TgraphprefForm* form) {
  filename = path;
  pform = form;
  show();
}

void TsavePDFForm::okButtonClick() {
  if (pform && pform->mygrc) {
    grcontext& g = *pform->mygrc;
    // The choice is stored in the graph itself and stays there after the export.
    g.truetypes = truetypeRadio->isChecked();
    const QString error = exportgraph(g, filename, Tdocumentkind::pdf);
    if (!error.isEmpty()) dialogs().showerror(error);
  }
  close();
}

}  // namespace vemra
