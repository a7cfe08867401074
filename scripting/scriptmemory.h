#pragma once
// The memory budget of scripts. What the texts and arrays of scripts hold on
// this thread is counted from the creation of each to its release, together
// with the working memory that a host routine reserves while it runs; a run
// sets a limit on the total. Memory that would take the total past the limit
// is refused before it is allocated, and the run ends with a message naming
// the limit, which no `except` catches. Released memory goes back to the
// budget at once.

#include <cstdint>

namespace vemra::script {

// Bytes counted now on this thread.
std::int64_t memoryheld();

// Ends the run (Tstopped) when `bytes` more would take the total past the
// limit; counts nothing.
void needmemory(std::int64_t bytes);
// needmemory, then counts the bytes as held.
void holdmemory(std::int64_t bytes);
void releasememory(std::int64_t bytes);

// While it lives, the total on this thread may not pass `bytes` (0: no limit).
class Tmemorylimit {
 public:
  explicit Tmemorylimit(std::int64_t bytes);
  ~Tmemorylimit();
  Tmemorylimit(const Tmemorylimit&) = delete;
  Tmemorylimit& operator=(const Tmemorylimit&) = delete;

 private:
  std::int64_t previous_;
};

// The working memory of a host routine, held while the routine runs.
class Tworkmemory {
 public:
  explicit Tworkmemory(std::int64_t bytes) : bytes_(bytes) { holdmemory(bytes); }
  ~Tworkmemory() { releasememory(bytes_); }
  Tworkmemory(const Tworkmemory&) = delete;
  Tworkmemory& operator=(const Tworkmemory&) = delete;

 private:
  std::int64_t bytes_;
};

}  // namespace vemra::script
