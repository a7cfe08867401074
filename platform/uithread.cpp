#include "uithread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace vemra {

namespace {
// The object that receives the calls of onuithread from other threads, so
// that they can be told from the other calls queued on the user-interface
// thread. It lives on that thread, as long as the program.
QObject* uithreadcalls() {
  static QObject* calls = [] {
    auto* object = new QObject(QCoreApplication::instance());
    object->moveToThread(QCoreApplication::instance()->thread());
    return object;
  }();
  return calls;
}
}  // namespace

bool isuithread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

void onuithread(const std::function<void()>& fn) {
  if (isuithread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(uithreadcalls(), fn, Qt::BlockingQueuedConnection);
}

void dropuithreadcalls() { QCoreApplication::removePostedEvents(uithreadcalls(), QEvent::MetaCall); }

}  // namespace vemra
