#pragma once
// The Earth's orbital elements for the insolation window: the orbital
// parameters text file the user names (a header line, then one record per
// thousand years going back in time: time in kyr, eccentricity, obliquity and
// longitude of perihelion in radians), read into blocks of 100 records, and
// the program's own table for the first hundred thousand years after the
// present.

#include <QIODevice>
#include <QString>

#include <cstdint>

#include "orbitalblocks.h"

namespace vemra {

// The blocks a range from start S to end E (whole millions of years,
// -249 <= S <= E <= 0) needs, with 100 kyr of margin on each side: file
// blocks A..B (block k holds the times 100k + 1 .. 100k + 100 kyr) and table
// blocks 0..Q (Q = -1: none); block k is stored at index k - A + 1 and the
// header at n = 10 (E - S) + 3 for whole numbers.
struct Torbitalplan {
  std::int32_t ideb = 0, ifin = 0;  // range in kyr with the margins
  std::int32_t A = 0, B = 0, Q = -1, n = 0;
};
Torbitalplan orbitalplan(double S, double E);

// Whether blocks read for the range S..E are stored (the header of the last
// read names the same range).
bool orbitalstored(const Torbitalblocks& stored, double S, double E);

// Reads the records the range needs from an open orbital parameters file:
// the header line and the lines younger than the range's end are skipped as
// whole lines, then the numbers are read as one stream (blanks and line ends
// both separate them). On success the new blocks (table blocks included,
// header at n) and the step in years replace `blocks` and `step`; false
// when a token is no number or the file ends before the oldest needed record,
// with `blocks` and `step` untouched.
bool readorbitalblocks(QIODevice& file, double S, double E, Torbitalblocks& blocks, double& step);

// The blocks for the range in `stored`, read from the file at path unless
// the same range is stored already (the file is then not opened). The error
// text on failure ("La04 orbital file not found" when the file cannot be
// opened, "Error reading orbital parameters file" when it is malformed or
// short), `stored` then untouched; empty on success.
QString transbin(double S, double E, const QString& path, Torbitalblocks& stored, double& step);

}  // namespace vemra
