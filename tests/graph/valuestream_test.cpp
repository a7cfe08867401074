/*
 * Checks the binary form of typed values in both directions: the exact bytes a writer puts out,
 * and what a reader makes of given bytes, good or bad. Each value is a tag byte followed by its
 * content, low byte first. Writing goes through the shared valuebytes helper into memory; reading
 * goes through readerror, which turns a thrown Tfileerror into its message so that a test can
 * compare it. Readback builds on that and expects no error, and the round trip tests feed one
 * direction into the other.
 */
#include <QBuffer>

#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include <graph/valuestream.h>

#include "valuebytes.h"

namespace vemra {
namespace {

// The error that reading the bytes through `read` stops with (empty when none).
QString readerror(const QByteArray& bytes, const std::function<void(Tvaluereader&)>& read) {
  // QBuffer works on a non-const QByteArray that it doesn't own, so the bytes are copied into a
  // local that outlives both the buffer and the reader.
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  Tvaluereader in(buffer);
  try {
    read(in);
  } catch (const Tfileerror& e) {
    return e.message;
  }
  return QString();
}

// A failed read is recorded without stopping the test; the caller then gets whatever value holds,
// starting from a value-initialized T.
template <class T>
T readback(const QByteArray& bytes) {
  T value{};
  EXPECT_EQ(readerror(bytes, [&](Tvaluereader& in) { in.read(value); }), QString());
  return value;
}

TEST(ValueStream, NumbersTakeTheirTagAndTheSmallestIntegerForm) {
  struct Tcase {
    std::function<void(Tvaluewriter&)> write;
    QByteArray bytes;
  };
  // The integer form follows the signed range: 90 and -1 fit one byte (tag 02), 200 is above 127
  // and takes two (03, c8 00), and 100000 = 0x186a0 takes four (04, a0 86 01 00). Writelong picks
  // from the same forms and needs tag 13 with eight bytes only beyond them, as for 2^40. A block
  // is its size as such an integer, then the raw bytes.
  const Tcase cases[] = {
      {[](Tvaluewriter& w) { w.write(1.0); }, QByteArray::fromHex("15000000000000f03f")},
      {[](Tvaluewriter& w) { w.write(std::int32_t(90)); }, QByteArray::fromHex("025a")},
      {[](Tvaluewriter& w) { w.write(std::int32_t(-1)); }, QByteArray::fromHex("02ff")},
      {[](Tvaluewriter& w) { w.write(std::int32_t(200)); }, QByteArray::fromHex("03c800")},
      {[](Tvaluewriter& w) { w.write(std::int32_t(100000)); }, QByteArray::fromHex("04a0860100")},
      {[](Tvaluewriter& w) { w.write(11.0f); }, QByteArray::fromHex("0f00003041")},
      {[](Tvaluewriter& w) { w.write(false); }, QByteArray::fromHex("08")},
      {[](Tvaluewriter& w) { w.write(true); }, QByteArray::fromHex("09")},
      {[](Tvaluewriter& w) { w.writelong(255); }, QByteArray::fromHex("03ff00")},
      {[](Tvaluewriter& w) { w.writelong(std::int64_t(1) << 40); }, QByteArray::fromHex("130000000000010000")},
      {[](Tvaluewriter& w) { w.writeblock("ab"); }, QByteArray::fromHex("02026162")},
  };
  for (const Tcase& c : cases) EXPECT_EQ(test::valuebytes(c.write).toHex(' '), c.bytes.toHex(' '));
}

TEST(ValueStream, StringsAreUtf8WhenShorterThanTwiceTheirUtf16Length) {
  const QString ascii300(300, QLatin1Char('x'));
  struct Tcase {
    QString text;
    QByteArray start;  // the tag and the length
    int size;          // of the whole value
  };
  // Tag 12 counts UTF-16 units, the others bytes. The empty string takes tag 12 because 0 is not
  // less than 0. ASCII text has a one-byte length under tag 06 and a four-byte one under 0c: 300
  // is 2c 01 00 00, giving 1 + 4 + 300 = 305 bytes.
  const Tcase cases[] = {
      {QStringLiteral("Arial"), QByteArray::fromHex("0605417269616c"), 7},
      {QStringLiteral("Plot"), QByteArray::fromHex("0604"), 6},
      {QString(), QByteArray::fromHex("1200000000"), 5},
      {QStringLiteral("\u00e9"), QByteArray::fromHex("1201000000e900"), 7},        // 2 UTF-8 bytes: not shorter
      {QStringLiteral("caf\u00e9"), QByteArray::fromHex("1405000000636166c3a9"), 10},  // 5 bytes < 8
      {ascii300, QByteArray::fromHex("0c2c010000"), 305},
      {QString(256, QLatin1Char('y')), QByteArray::fromHex("0c00010000"), 261},
  };
  for (const Tcase& c : cases) {
    const QByteArray bytes = test::valuebytes([&](Tvaluewriter& w) { w.write(c.text); });
    EXPECT_TRUE(bytes.startsWith(c.start)) << c.text.left(8).toStdString() << ": " << bytes.left(8).toHex(' ').data();
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(readback<QString>(bytes), c.text);
  }
}

TEST(ValueStream, ValuesComeBackBitForBit) {
  // Compared by memcmp, since == would fail for NaN and would accept 0.0 for -0.0.
  const double values[] = {0.1, -0.0, 1e-310, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (const double v : values) {
    const double back = readback<double>(test::valuebytes([&](Tvaluewriter& w) { w.write(v); }));
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
  EXPECT_EQ(readback<float>(test::valuebytes([](Tvaluewriter& w) { w.write(0.1f); })), 0.1f);
  // Values at the borders of the one-byte and two-byte forms: 127 and -32768 still fit, -129 and
  // 32768 need the next size.
  for (const std::int32_t v : {-129, 127, -32768, 32768, std::numeric_limits<std::int32_t>::min()})
    EXPECT_EQ(readback<std::int32_t>(test::valuebytes([&](Tvaluewriter& w) { w.write(v); })), v);
}

TEST(ValueStream, ReadingTakesIntegersForNumbersAndCodePage1252ForNarrowStrings) {
  EXPECT_EQ(readback<double>(QByteArray::fromHex("0205")), 5.0);
  EXPECT_EQ(readback<double>(QByteArray::fromHex("13ffffffffffffffff")), -1.0);
  EXPECT_EQ(readback<float>(QByteArray::fromHex("03c800")), 200.0f);
  // Byte 80 is the euro sign in code page 1252 but a control character in Latin-1, so this tells
  // the two apart.
  EXPECT_EQ(readback<QString>(QByteArray::fromHex("0602" "80e9")), QStringLiteral("\u20ac\u00e9"));
  EXPECT_EQ(readback<QString>(QByteArray::fromHex("0c01000000" "9c")), QStringLiteral("\u0153"));
  EXPECT_EQ(readback<bool>(QByteArray::fromHex("09")), true);
  QByteArray block;
  EXPECT_EQ(readerror(QByteArray::fromHex("1302000000000000004142"), [&](Tvaluereader& in) { block = in.readblock(); }),
            QString());
  EXPECT_EQ(block, QByteArray("AB"));
}

TEST(ValueStream, WrongTagsAreInvalidAndShortValuesAReadError) {
  const QString invalid = QStringLiteral("Invalid property value"), ended = QStringLiteral("Stream read error");
  const auto asinteger = [](Tvaluereader& in) { in.readinteger(); };
  const auto asdouble = [](Tvaluereader& in) {
    double v;
    in.read(v);
  };
  const auto asbool = [](Tvaluereader& in) { in.readbool(); };
  const auto asstring = [](Tvaluereader& in) {
    QString s;
    in.read(s);
  };
  const auto asblock = [](Tvaluereader& in) { in.readblock(); };
  struct Tcase {
    const char* hex;
    std::function<void(Tvaluereader&)> read;
    QString error;
  };
  // "Invalid" means the tag or length can't be right; "ended" means the bytes run out, be it
  // before the tag (the empty input) or inside the content (three of a double's eight bytes). The
  // block size 7fffffffffffffff is the largest 64-bit integer, so adding it to a stream position
  // would overflow.
  const Tcase cases[] = {
      {"0201", asbool, invalid},                  // an integer where a Boolean belongs
      {"09", asinteger, invalid},
      {"130100000000000000", asinteger, invalid},  // an integer takes 2, 3 or 4 only
      {"0f00003041", asdouble, invalid},           // a single is no double
      {"0205", asstring, invalid},
      {"07", asdouble, invalid},
      {"", asbool, ended},
      {"15000000", asdouble, ended},
      {"0605414243", asstring, ended},
      {"0cffffff7f41", asstring, ended},          // 2 GB announced, nothing allocated
      {"12ffffff7f", asstring, ended},
      {"0cfeffffff", asstring, invalid},          // a negative length
      {"13ffffffffffffff7f00", asblock, ended},   // a block running past the end
      {"02ff", asblock, invalid},                 // a negative block size
  };
  for (const Tcase& c : cases) EXPECT_EQ(readerror(QByteArray::fromHex(c.hex), c.read), c.error) << c.hex;
}

}  // namespace
}  // namespace vemra
