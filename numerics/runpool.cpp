#include "runpool.h"

#include <QThreadPool>

namespace vemra {

QThreadPool& runpool() {
  // A new pool's maxThreadCount is QThread::idealThreadCount(), at least one.
  static QThreadPool pool;
  return pool;
}

}  // namespace vemra
