#pragma once
// Flate compression (RFC 1950 zlib stream of RFC 1951 deflate data) for PDF
// streams with the /FlateDecode filter.

#include <QByteArray>

namespace vemra {

// The zlib stream of data at zlib's default level. Blocks of 1 MB are
// deflated on all cores, each on its own (each block but the last ends with a
// sync flush, so that the blocks join byte-aligned into one deflate stream),
// so the bytes do not depend on the number of threads.
QByteArray flatecompress(const QByteArray& data);

}  // namespace vemra
