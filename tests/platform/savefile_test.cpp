#include <QIODevice>
#include <gtest/gtest.h>

#include <platform/savefile.h>

#include <algorithm>

namespace vemra {
namespace {

// A device with room for a fixed number of bytes, which takes what fits of a
// write and refuses one when it is full, as a disk does.
class Tsmalldevice : public QIODevice {
 public:
  explicit Tsmalldevice(qint64 room) : room_(room) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    setErrorString(QStringLiteral("the device is full"));
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 size) override {
    const qint64 taken = std::min(size, room_);
    room_ -= taken;
    return taken > 0 ? taken : -1;
  }

 private:
  qint64 room_;
};

// Every byte goes in, or the reason: a device that takes part of the bytes
// is out of room, one that refuses them gives its own reason.
TEST(WriteAll, GivesTheReasonWhenNotEveryByteWentIn) {
  const struct {
    qint64 room;
    QString reason;
  } cases[] = {{10, ""}, {5, "No space left on the disk"}, {0, "the device is full"}};
  for (const auto& c : cases) {
    Tsmalldevice device(c.room);
    EXPECT_EQ(writeall(device, "ten bytes."), c.reason) << c.room;
  }
}

}  // namespace
}  // namespace vemra
