#include "uithread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace vemra {

bool isuithread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void onuithread(const std::function<void()>& fn) {
  if (isuithread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

}  // namespace vemra
