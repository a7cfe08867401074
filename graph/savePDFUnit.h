#pragma once
// The Save as PDF dialog: asked for by the graph preferences window once the
// user has chosen a PDF file name, it asks how fonts are to be handled and
// writes the document. Not modal; it frees itself when closed, and closing it
// without "OK" writes nothing.

#include <QString>
#include <QWidget>

class QPushButton;
class QRadioButton;

namespace vemra {

class TgraphprefForm;

class TsavePDFForm : public QWidget {
  Q_OBJECT

 public:
  explicit TsavePDFForm(QWidget* owner);

  // Remembers the path and the preferences window whose graph is written,
  // and shows the dialog.
  void execute(const QString& path, TgraphprefForm* form);

  QString filename;
  TgraphprefForm* pform = nullptr;
  QRadioButton* truetypeRadio;    // "TrueType (honors font setting)", chosen at first
  QRadioButton* postscriptRadio;  // "Postscript (maximum compatibility)": Helvetica
  QPushButton* okButton;

 private:
  // Writes the PDF document of the graph with the chosen font handling,
  // shows an error in a message box, and closes the dialog.
  void okButtonClick();
};

}  // namespace vemra
