#include "arrays.h"

#include <cstdio>
#include <cstdlib>

namespace vemra {

#ifdef VEMRA_CHECK_BOUNDS
void boundsfailure(std::ptrdiff_t index, std::ptrdiff_t length) {
  std::fprintf(stderr, "array index %td outside 0..%td\n", index, length - 1);
  std::abort();
}
#endif

}  // namespace vemra
