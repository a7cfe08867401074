// A libFuzzer target for the orbital parameters file of the insolation
// window: the first input byte picks the range (0, 1 or 2 million years back
// to the present), the rest is the file, read into blocks.

#include <QBuffer>

#include <cstdint>

#include <analyses/timeseries/orbitalfile.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vemra;
  if (size == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  QBuffer file(&bytes);
  file.open(QIODevice::ReadOnly);
  Torbitalblocks blocks;
  double step = 0;
  readorbitalblocks(file, -(data[0] % 3), 0, blocks, step);
  return 0;
}
