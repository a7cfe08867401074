#pragma once
// The help window: shows one page of the local help folder. A page that is
// not there shows a short note instead.

#include <QWidget>

class QTextBrowser;

namespace vemra {

class ThelpForm : public QWidget {
  Q_OBJECT

 public:
  explicit ThelpForm(QWidget* owner);
  // Shows the window on the base address followed by the page name.
  void execute(const QString& url);
  QString address() const { return address_; }

 private:
  QTextBrowser* pageBrowser;
  QString address_;
};

// Installs the help opener that makes a new help window, owned by the asking
// window, for every request.
void installhelpwindows();

}  // namespace vemra
