#include "flate.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include <numerics/parallel.h>

namespace vemra {

namespace {

constexpr qsizetype flateblock = 1 << 20;

// The raw deflate data of one block; last ends the deflate stream.
QByteArray deflateblock(const char* data, qsizetype size, bool last) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(size))) + 16, Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(static_cast<qsizetype>(z.total_out));
  deflateEnd(&z);
  return out;
}

}  // namespace

QByteArray flatecompress(const QByteArray& data) {
  const qsizetype n = data.size();
  const qsizetype blocks = std::max<qsizetype>((n + flateblock - 1) / flateblock, 1);
  std::vector<QByteArray> parts(static_cast<std::size_t>(blocks));
  parallelfor(0, blocks - 1, [&](std::int64_t b) {
    const qsizetype start = b * flateblock;
    parts[static_cast<std::size_t>(b)] =
        deflateblock(data.constData() + start, std::min(flateblock, n - start), b == blocks - 1);
  });
  // The zlib header (deflate, 32 KB window, default level), the blocks and
  // the Adler-32 checksum of the data, most significant byte first.
  QByteArray out("\x78\x9C", 2);
  for (const QByteArray& part : parts) out += part;
  const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()),
                              static_cast<uInt>(n));
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xFF);
  return out;
}

}  // namespace vemra
