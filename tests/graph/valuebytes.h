#pragma once
// The bytes of typed values, for the tests of the files written in them.

#include <QBuffer>
#include <QByteArray>

#include <functional>

#include <graph/valuestream.h>

namespace vemra::test {

// What `write` puts through a value writer.
inline QByteArray valuebytes(const std::function<void(Tvaluewriter&)>& write) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  Tvaluewriter out(buffer);
  write(out);
  return buffer.data();
}

}  // namespace vemra::test
