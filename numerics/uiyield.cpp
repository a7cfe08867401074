/*
 * Processes pending events after testing for an application object, whose thread is compared
 * first.
 */
#include "uiyield.h"

#include <QCoreApplication>
#include <QThread>

namespace vemra::detail {

void processpendingevents() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr && QThread::currentThread() == app->thread()) QCoreApplication::processEvents();
}

}  // namespace vemra::detail
