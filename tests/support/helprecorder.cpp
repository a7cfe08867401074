/*
 * Help requests add their page to one list that lasts between calls, and taking the pages empties
 * it.
 */
#include "helprecorder.h"

#include <platform/help.h>

namespace vemra::test {

namespace {
QStringList& pages() {
  static QStringList p;
  return p;
}
}  // namespace

void installhelprecorder() {
  sethelpopener([](QWidget*, const QString& page) { pages().append(page); });
}

QStringList takehelppages() { return std::exchange(pages(), QStringList()); }

}  // namespace vemra::test
