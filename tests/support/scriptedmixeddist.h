#pragma once
// The mixed-distance dialog in tests: a scope answers it with fixed positions
// of the four drop-downs (as a user would choose and close it) and records
// each showing; outside a scope the dialog fails the test and closes at once.

#include <gtest/gtest.h>

#include <QComboBox>

#include <kit/mixeddistUnit.h>

namespace vemra::test {

inline void unscriptedmixeddist(TmixeddistForm&) { ADD_FAILURE() << "Unscripted mixed distance dialog"; }

class TmixeddistScope {
 public:
  // The positions chosen in the continuous, ordinal, nominal and binary drop-downs.
  explicit TmixeddistScope(Tmixedchoice answer) {
    previous_ = setmixeddistrunner([this, answer](TmixeddistForm& form) {
      ++shown;
      owner = form.parentWidget();
      enabled = {form.contCombo->isEnabled(), form.ordinalCombo->isEnabled(), form.nominalCombo->isEnabled(),
                 form.binaryCombo->isEnabled()};
      form.contCombo->setCurrentIndex(answer.contindex);
      form.ordinalCombo->setCurrentIndex(answer.ordindex);
      form.nominalCombo->setCurrentIndex(answer.nomindex);
      form.binaryCombo->setCurrentIndex(answer.binindex);
    });
  }
  ~TmixeddistScope() { setmixeddistrunner(previous_); }

  int shown = 0;                    // times the dialog was shown
  QWidget* owner = nullptr;         // its owner the last time
  std::vector<bool> enabled;        // which drop-downs were enabled the last time

 private:
  Tmixeddistrunner previous_;
};

}  // namespace vemra::test
