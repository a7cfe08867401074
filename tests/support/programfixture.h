#pragma once
// A test that runs with the program started (all start-up windows made, no
// arguments unless the test passes some) and ended afterwards.

#include <gtest/gtest.h>

#include <app/mainUnit.h>
#include <app/program/startup.h>

#include "scripteddialogs.h"

namespace vemra::test {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { startprogram(arguments()); }
  void TearDown() override {
    if (mainForm) mainForm->dirtyflag = false;
    endprogram();
  }
  virtual QStringList arguments() const { return {}; }

  Tgrid* sheet1() const { return mainForm->mainGrid; }
};

}  // namespace vemra::test
