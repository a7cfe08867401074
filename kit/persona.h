#pragma once
// The help persona of the windows that give a plain-language verdict: a
// small picture that opens a pop-up note (400 x 100 pixels, result markup on
// a light yellow gradient) when clicked. A window puts the picture into its
// layout and either sets the note whenever its results change, or gives a
// note source that a click asks (the note of the tab in front).
//
//   persona = new Tpersona(this);
//   buttonsrow->addWidget(persona);
//   persona->setnote(QStringLiteral("<i>Oltra says:</i> ..."));

#include <QString>
#include <QToolButton>

#include <functional>

class QFrame;

namespace vemra {

class TmarkupText;

class Tpersona : public QToolButton {
  Q_OBJECT

 public:
  explicit Tpersona(QWidget* parent = nullptr);

  // The note that the pop-up shows (result markup).
  void setnote(const QString& markup);
  // When set, a click first takes the note from here.
  std::function<QString()> notesource;

  QFrame* oltraPopup;
  TmarkupText* oltraHTMLText;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showpopup();
};

}  // namespace vemra
