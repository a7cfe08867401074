#pragma once
// The about window: the program's name, version, origin and citation, with the
// program's picture fading in over ten seconds.

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;

namespace vemra {

class TmarkupText;

class TaboutForm : public QWidget {
  Q_OBJECT

 public:
  explicit TaboutForm(QWidget* owner);
  void execute();
  double pictureopacity() const;

 private:
  void closeButtonClick();

  TmarkupText* HTMLText;
  QLabel* picture;
  QGraphicsOpacityEffect* opacity;
  QPropertyAnimation* fadein;
};

// The markup of the about text.
QString abouttext();

}  // namespace vemra
