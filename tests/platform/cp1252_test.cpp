/*
 * Checks that text converts to Windows-1252 and back without loss, and that characters outside the
 * code page are replaced and counted.
 */
#include <gtest/gtest.h>

#include <platform/cp1252.h>

namespace vemra {
namespace {

TEST(Cp1252, RoundTripAndLosses) {
  const QString text = QStringLiteral("Zürich µm 5° € “q” – ß");
  const QByteArray bytes = tocp1252(text);
  EXPECT_EQ(bytes.size(), text.size());
  EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.indexOf('5') + 1]), 0xB0);
  // Each character becomes one byte, so an index into the text also finds its byte.
  EXPECT_EQ(static_cast<unsigned char>(bytes.at(text.indexOf(QChar(0x20AC)))), 0x80);
  EXPECT_EQ(fromcp1252(bytes), text);

  int lost = 0;
  // Alpha and the Chinese character each become '?', giving a loss count of 2.
  EXPECT_EQ(tocp1252(QStringLiteral("a\u03B1b\u4E2D"), '?', &lost), QByteArray("a?b?"));
  EXPECT_EQ(lost, 2);
  EXPECT_FALSE(incp1252(QChar(0x03B1)));
  EXPECT_TRUE(incp1252(QChar(0x2026)));
  // Every byte reads as a character that writes back to the same byte.
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(tocp1252(fromcp1252(all)), all);
}

}  // namespace
}  // namespace vemra
