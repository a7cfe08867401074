/*
 * Defines the shared chart pointer, which starts null, so callers test it.
 */
#include "stratchartstore.h"

namespace vemra {

Tstratchartstore* stratchartstore = nullptr;

}  // namespace vemra
