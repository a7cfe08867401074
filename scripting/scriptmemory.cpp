/*
 * Keeps a byte count per thread and checks requests against a limit that scopes set and restore.
 */
#include "scriptmemory.h"

#include <utility>

#include "scriptvalue.h"

namespace vemra::script {

namespace {
struct Tmeter {
  std::int64_t held = 0;
  std::int64_t limit = 0;
};
thread_local Tmeter meter;
}  // namespace

std::int64_t memoryheld() { return meter.held; }

void needmemory(std::int64_t bytes) {
  // With limit 100 and held 90, 10 more bytes pass and 11 throw.
  if (meter.limit > 0 && bytes > meter.limit - meter.held)
    throw Tstopped{QStringLiteral("The script needs more than %1 MB for its texts and arrays").arg(meter.limit >> 20)};
}

void holdmemory(std::int64_t bytes) {
  // Throws before the count changes, so a refused request must not be released.
  needmemory(bytes);
  meter.held += bytes;
}

void releasememory(std::int64_t bytes) { meter.held -= bytes; }

// A nested limit replaces the outer one, even when larger.
Tmemorylimit::Tmemorylimit(std::int64_t bytes) : previous_(std::exchange(meter.limit, bytes)) {}
Tmemorylimit::~Tmemorylimit() { meter.limit = previous_; }

}  // namespace vemra::script
