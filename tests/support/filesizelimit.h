#pragma once
// A limit on the size of the files the process writes, while the object
// lives: the write that crosses it is cut short and the next one refused,
// just as when the disk fills up (the signal the system would send for it is
// ignored). The limit is on the offset written to, so files already larger
// stay readable and untouched.

#include <sys/resource.h>

#include <csignal>

namespace vemra::test {

class Tfilesizelimit {
 public:
  explicit Tfilesizelimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~Tfilesizelimit() { setrlimit(RLIMIT_FSIZE, &previous_); }
  Tfilesizelimit(const Tfilesizelimit&) = delete;
  Tfilesizelimit& operator=(const Tfilesizelimit&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace vemra::test
