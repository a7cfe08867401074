/*
 * Writes and reads single values as a tag byte plus payload over a QIODevice. The writer picks the
 * tag from the value, and the reader lets the tag it finds decide how many bytes to take. Both
 * funnel their numbers through little, which fixes the byte order whatever the machine. Failures
 * travel as Tfileerror; readvaluefile turns one thrown while reading into a returned text. Nothing
 * in the stream names a value, so reads must come in the order of the writes.
 */
#include "valuestream.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <limits>

#include <platform/textfile.h>
#include <platform/cp1252.h>

namespace vemra {

namespace {

enum Tvaluetag : std::uint8_t {
  tagint8 = 2,
  tagint16 = 3,
  tagint32 = 4,
  tagshortstring = 6,
  tagfalse = 8,
  tagtrue = 9,
  taglongstring = 12,
  tagsingle = 15,
  tagwidestring = 18,
  tagint64 = 19,
  tagutf8string = 20,
  tagdouble = 21,
};

[[noreturn]] void endofstream() { throw Tfileerror{QLatin1String(streamreaderror)}; }

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass as
// ASCII.
bool plainascii(const QByteArray& bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 128) return false;
  return true;
}

}  // namespace

void invalidvalue() { throw Tfileerror{QLatin1String(invalidpropertyvalue)}; }

// Writing

void Tvaluewriter::raw(const char* data, qint64 size) {
  // A short write counts as a failure too, since a value cut in half would shift every later read.
  if (size > 0 && device_.write(data, size) != size) throw Tfileerror{device_.errorString()};
}

void Tvaluewriter::tag(std::uint8_t t) { raw(reinterpret_cast<const char*>(&t), 1); }

template <class T>
void Tvaluewriter::little(T value) {
  const T le = qToLittleEndian(value);
  raw(reinterpret_cast<const char*>(&le), sizeof le);
}

// 127 takes tag 2 and one byte; 128 no longer fits a signed byte and takes tag 3 with the bytes 80
// 00.
void Tvaluewriter::write(std::int32_t value) {
  if (value >= -128 && value <= 127) {
    tag(tagint8);
    little(static_cast<std::int8_t>(value));
  } else if (value >= -32768 && value <= 32767) {
    tag(tagint16);
    little(static_cast<std::int16_t>(value));
  } else {
    tag(tagint32);
    little(value);
  }
}

void Tvaluewriter::writelong(std::int64_t value) {
  // Small values get the same tags as a 32-bit integer, so 5 written here can be read by
  // readinteger; 3000000000 gets tag 19, which readinteger rejects.
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
    write(static_cast<std::int32_t>(value));
    return;
  }
  tag(tagint64);
  little(value);
}

// Floating-point values travel as their bits.
template <class Bits, class F>
void Tvaluewriter::floating(std::uint8_t t, F value) {
  static_assert(sizeof(Bits) == sizeof(F));
  tag(t);
  Bits bits;
  // Copying the bits keeps infinities, NaNs and the sign of zero, and avoids reading a float
  // through an integer pointer.
  std::memcpy(&bits, &value, sizeof bits);
  little(bits);
}

void Tvaluewriter::write(double value) { floating<std::uint64_t>(tagdouble, value); }

void Tvaluewriter::write(float value) { floating<std::uint32_t>(tagsingle, value); }

void Tvaluewriter::write(bool value) { tag(value ? tagtrue : tagfalse); }

// UTF-8 when it is shorter than twice the UTF-16 length (as 6 or 12 when it
// is plain ASCII), else UTF-16.
void Tvaluewriter::write(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  // An accented letter alone is 2 bytes in UTF-8, not below 2 x 1, and goes out as UTF-16; with an
  // ASCII letter beside it, 3 bytes are below 4 and UTF-8 wins. The empty string fails the test as
  // 0 < 0.
  if (utf8.size() < 2 * text.size()) {
    if (!plainascii(utf8)) {
      tag(tagutf8string);
      little(static_cast<std::int32_t>(utf8.size()));
    } else if (utf8.size() <= 255) {
      tag(tagshortstring);
      little(static_cast<std::uint8_t>(utf8.size()));
    } else {
      tag(taglongstring);
      little(static_cast<std::int32_t>(utf8.size()));
    }
    raw(utf8.constData(), utf8.size());
    return;
  }
  tag(tagwidestring);
  little(static_cast<std::int32_t>(text.size()));
  for (const QChar c : text) little(static_cast<std::uint16_t>(c.unicode()));
}

void Tvaluewriter::writeblock(const QByteArray& bytes) {
  writelong(bytes.size());
  raw(bytes.constData(), bytes.size());
}

// Reading

qint64 Tvaluereader::remaining() const { return device_.bytesAvailable(); }

void Tvaluereader::needcount(std::int64_t count, std::int64_t bytesper) const {
  if (count < 0) invalidvalue();
  // Dividing what is left avoids the overflow that count * bytesper could have: with 11 bytes left
  // and 2 per item, 5 items pass and 6 do not. bytesper must not be 0.
  if (count > remaining() / bytesper) endofstream();
}

QByteArray Tvaluereader::bytes(std::int64_t size) {
  needcount(size, 1);
  QByteArray out = device_.read(size);
  // The device can still deliver less than it announced, for instance on a read error.
  if (out.size() != size) endofstream();
  return out;
}

std::uint8_t Tvaluereader::tag() { return little<std::uint8_t>(); }

template <class T>
T Tvaluereader::little() {
  T value;
  // An end of data in mid-value and a device error (-1) both differ from the size and stop the
  // read.
  if (device_.read(reinterpret_cast<char*>(&value), sizeof value) != sizeof value) endofstream();
  return qFromLittleEndian(value);
}

std::int64_t Tvaluereader::integer(std::uint8_t t, bool longallowed) {
  switch (t) {
    case tagint8: return little<std::int8_t>();
    case tagint16: return little<std::int16_t>();
    case tagint32: return little<std::int32_t>();
    case tagint64:
      // Where long integers are not allowed, tag 19 falls out of the switch to invalidvalue before
      // its payload is read.
      if (longallowed) return little<std::int64_t>();
      break;
  }
  invalidvalue();
}

// The cast loses nothing: with tag 19 refused, the result has at most 32 bits.
void Tvaluereader::read(std::int32_t& value) { value = static_cast<std::int32_t>(integer(tag(), false)); }

std::int32_t Tvaluereader::readinteger() {
  std::int32_t value;
  read(value);
  return value;
}

// A floating-point value of its own tag, or an integer of any size.
template <class Bits, class F>
void Tvaluereader::floating(std::uint8_t own, F& value) {
  const std::uint8_t t = tag();
  if (t != own) {
    // The tag is already consumed, so it is passed on rather than read again. A stored integer 3
    // becomes 3.0; one beyond 2^53 may be rounded in a double, beyond 2^24 in a single.
    value = static_cast<F>(integer(t, true));
    return;
  }
  const Bits bits = little<Bits>();
  std::memcpy(&value, &bits, sizeof value);
}

void Tvaluereader::read(double& value) { floating<std::uint64_t>(tagdouble, value); }

void Tvaluereader::read(float& value) { floating<std::uint32_t>(tagsingle, value); }

void Tvaluereader::read(bool& value) {
  switch (tag()) {
    case tagfalse: value = false; return;
    case tagtrue: value = true; return;
    default: invalidvalue();
  }
}

bool Tvaluereader::readbool() {
  bool value;
  read(value);
  return value;
}

void Tvaluereader::read(QString& text) {
  switch (tag()) {
    // The one-byte length is unsigned and reaches 255; the four-byte lengths below are signed, and
    // bytes rejects a negative one.
    case tagshortstring: text = fromcp1252(bytes(little<std::uint8_t>())); return;
    case taglongstring: text = fromcp1252(bytes(little<std::int32_t>())); return;
    case tagutf8string: text = QString::fromUtf8(bytes(little<std::int32_t>())); return;
    case tagwidestring: {
      const std::int32_t units = little<std::int32_t>();
      // The count is in units of two bytes, and checking it first keeps a damaged length from
      // making resize allocate gigabytes.
      needcount(units, 2);
      text.resize(units);
      for (QChar& c : text) c = QChar(little<std::uint16_t>());
      return;
    }
    default: invalidvalue();
  }
}

// Accepts any integer tag for the size, matching writelong, which picks the smallest that fits.
QByteArray Tvaluereader::readblock() { return bytes(integer(tag(), true)); }

// Files

QString writevaluefile(const QString& path, const std::function<void(QIODevice&)>& write) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // An exception thrown by write leaves this function here, before the file at path is touched.
  write(buffer);
  QString error;
  writefilesafely(path, buffer.data(), error);
  return error;
}

QString readvaluefile(const QString& path, const std::function<void(QIODevice&)>& read) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
  try {
    read(file);
  } catch (const Tfileerror& e) {
    // Only Tfileerror becomes a text; other exceptions pass to the caller. Whatever read stored
    // before the error stays stored, so the caller must discard or reset it.
    return e.message;
  }
  return QString();
}

}  // namespace vemra
