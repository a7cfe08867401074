#pragma once
// The typed-value stream of the graph settings file and the graphics basket
// file: a plain sequence of values, each one tag byte followed by its payload,
// multi-byte numbers little-endian.
//
//   2, 3, 4  integer in 1, 2 or 4 signed bytes, the smallest that holds it
//   19       integer in 8 signed bytes (long integers beyond 32 bits)
//   21       double, 8 bytes          15  single, 4 bytes
//   8, 9     false, true
//   6        ASCII string of at most 255 bytes: 1-byte length, the bytes
//   12       longer ASCII string: 4-byte length, the bytes
//   20       string whose UTF-8 form is shorter than twice its UTF-16 length
//            and not plain ASCII: 4-byte byte count, the UTF-8 bytes
//   18       any other string, the empty one included: 4-byte count of UTF-16
//            code units, the UTF-16LE units
//
// A block is a long integer n followed by n raw bytes without a tag.
//
// Reading takes an integer (tags 2, 3, 4 and 19) where a double or a single
// is expected, tag 19 for a block's size but not for an integer, and strings
// of tags 6 and 12 in Windows-1252. Any other tag stops with Tfileerror
// "Invalid property value", and a value that runs past the end of the device
// with "Stream read error". Every count is checked against the bytes left
// before anything is allocated for it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

#include <platform/fileerror.h>

class QIODevice;

namespace vemra {

inline constexpr char invalidpropertyvalue[] = "Invalid property value";
inline constexpr char streamreaderror[] = "Stream read error";

// Stops reading with "Invalid property value".
[[noreturn]] void invalidvalue();

class Tvaluewriter {
 public:
  explicit Tvaluewriter(QIODevice& device) : device_(device) {}

  void write(std::int32_t value);
  void write(double value);
  void write(float value);
  void write(bool value);
  void write(const QString& text);
  // As an integer within the 32-bit range, else with tag 19.
  void writelong(std::int64_t value);
  // The size as a long integer, then the bytes.
  void writeblock(const QByteArray& bytes);

 private:
  void tag(std::uint8_t t);
  template <class T>
  void little(T value);
  template <class Bits, class F>
  void floating(std::uint8_t t, F value);
  void raw(const char* data, qint64 size);

  QIODevice& device_;
};

class Tvaluereader {
 public:
  explicit Tvaluereader(QIODevice& device) : device_(device) {}

  void read(std::int32_t& value);
  void read(double& value);
  void read(float& value);
  void read(bool& value);
  void read(QString& text);
  std::int32_t readinteger();
  bool readbool();
  QByteArray readblock();

  // The bytes not read yet.
  qint64 remaining() const;
  // Stops with "Stream read error" unless `count` items of at least
  // `bytesper` bytes each can still follow; a negative count is invalid.
  void needcount(std::int64_t count, std::int64_t bytesper) const;

 private:
  std::uint8_t tag();
  template <class T>
  T little();
  template <class Bits, class F>
  void floating(std::uint8_t own, F& value);
  QByteArray bytes(std::int64_t size);
  // The integer of tags 2, 3, 4 and, where allowed, 19; any other tag is
  // invalid.
  std::int64_t integer(std::uint8_t t, bool longallowed);

  QIODevice& device_;
};

// A file of typed values written by `write` into memory, then replacing the
// file only once complete: an empty text, or the error to show.
QString writevaluefile(const QString& path, const std::function<void(QIODevice&)>& write);
// The file opened and handed to `read`: an empty text, or the error to show
// (the file cannot be opened, or the Tfileerror that reading threw).
QString readvaluefile(const QString& path, const std::function<void(QIODevice&)>& read);

}  // namespace vemra
