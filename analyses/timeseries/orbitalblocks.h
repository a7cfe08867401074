#pragma once
// The Earth's orbital elements as the insolation computation takes them:
// blocks of 100 records read from the orbital parameters file.

#include <array>
#include <cstdint>
#include <vector>

namespace vemra {

// One block of records, [column][row]: column 1 time (kyr), 2 eccentricity,
// 3 obliquity (radians), 4 cosine and 5 sine of the longitude of perihelion;
// row 1 the oldest record, row 100 the youngest. Index 0 holds nothing.
using Torbitalblock = std::array<std::array<double, 101>, 6>;

// The blocks of the last read, binfile[1..n-1], and at index n the header:
// column 1, rows 1 to 3 hold the start and end (millions of years) and the
// step (years) of that read. numbinfile = n + 1 (0 before the first read).
struct Torbitalblocks {
  std::vector<Torbitalblock> binfile;
  std::int32_t numbinfile = 0;
};

}  // namespace vemra
