#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

#include <platform/combotrackbar.h>

namespace vemra {
namespace {

// Whole numbers 0..100 by default: the edit and the bar follow each other,
// each change reported once.
TEST(Combotrackbar, EditAndBarShowOneValue) {
  Tcombotrackbar box;
  QSignalSpy changes(&box, &Tcombotrackbar::valueChanged);
  EXPECT_EQ(box.track->minimum(), 0);
  EXPECT_EQ(box.track->maximum(), 100);
  box.edit->setValue(37);
  EXPECT_EQ(box.track->value(), 37);
  box.track->setValue(80);
  EXPECT_EQ(box.value(), 80.0);
  box.setvalue(250);  // beyond the range: its end
  EXPECT_EQ(box.value(), 100.0);
  EXPECT_EQ(changes.count(), 3);
}

// With decimals the bar moves in steps of the last decimal, and a narrower
// range moves the value inside it.
TEST(Combotrackbar, RangeWithDecimals) {
  Tcombotrackbar box;
  box.setvalue(50);
  box.setrange(0.5, 5, 1);
  EXPECT_EQ(box.value(), 5.0);
  EXPECT_EQ(box.track->minimum(), 5);
  EXPECT_EQ(box.track->maximum(), 50);
  EXPECT_EQ(box.track->value(), 50);
  box.track->setValue(12);
  EXPECT_DOUBLE_EQ(box.value(), 1.2);
}

}  // namespace
}  // namespace vemra
