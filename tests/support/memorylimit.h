#pragma once
// A limit on the memory the process may take, while the object lives: an
// allocation beyond it fails as std::bad_alloc (which the windows report in
// their message box) instead of filling the machine's memory until the
// system kills a process. Without effect under AddressSanitizer, which
// reserves far more address space for itself.

#include <sys/resource.h>

#include <algorithm>

namespace vemra::test {

class Tmemorylimit {
 public:
  explicit Tmemorylimit(rlim_t bytes) {
#ifndef __SANITIZE_ADDRESS__
    getrlimit(RLIMIT_AS, &previous_);
    const rlimit limit{std::min(bytes, previous_.rlim_cur), previous_.rlim_max};
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)bytes;
#endif
  }
  ~Tmemorylimit() {
#ifndef __SANITIZE_ADDRESS__
    setrlimit(RLIMIT_AS, &previous_);
#endif
  }
  Tmemorylimit(const Tmemorylimit&) = delete;
  Tmemorylimit& operator=(const Tmemorylimit&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace vemra::test
