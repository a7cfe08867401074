#pragma once
// Fixtures for the tests of the dialogs that rewrite a sheet: opening one by
// its menu handler, letting a closed one go, and the state of the document
// that a refusal must leave as it was.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <platform/findform.h>

#include "../sheet/sheettesting.h"

namespace vemra::test {

class SheetDialogTest : public SheetCommandTest {
 protected:
  // Runs the menu command and returns the dialog it opened (nullptr: none).
  template <class T>
  T* open(const char* handler) {
    run(handler);
    T* form = existingform<T>(mainForm);
    return form && form->isVisible() ? form : nullptr;
  }
  // Opens the dialog on the selection, checks a choice (a radio button) and
  // presses its compute button, after which the dialog must have closed.
  template <class T, class Tchoice>
  void choose(const char* handler, Tchoice* T::*choice) {
    T* form = open<T>(handler);
    ASSERT_TRUE(form);
    (form->*choice)->setChecked(true);
    form->computeButton->click();
    flush();
    EXPECT_FALSE(existingform<T>(mainForm));
  }
  // Frees the dialogs that were closed.
  static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // The sheet, the dirty flag and the undo and redo lists of both sheets.
  struct Tdocument {
    QStringList sheet;
    bool dirty = false;
    std::size_t states1 = 0, states2 = 0;
    int pointer1 = 0, pointer2 = 0;
    bool operator==(const Tdocument&) const = default;
  };
  Tdocument document() const {
    return {sheet(), mainForm->dirtyflag, mainForm->undostatelist1.size(), mainForm->undostatelist2.size(),
            mainForm->undopt1, mainForm->undopt2};
  }
  // Records the sheet as the test made it and marks the document saved, as
  // before a dialog runs.
  Tdocument saved() {
    mainForm->undosave(false);
    mainForm->dirtyflag = false;
    return document();
  }
};

}  // namespace vemra::test
