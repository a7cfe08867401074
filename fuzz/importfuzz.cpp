// A libFuzzer target for the text-import window: the first input byte picks
// the layout (what the rows and the columns contain, the separator), the rest
// is the file, imported into the current sheet through "Import".

#include <QRadioButton>

#include <cstdint>

#include <app/importfileUnit.h>
#include <app/mainUnit.h>
#include <platform/findform.h>

#include "fuzzprogram.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vemra::fuzz::program();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vemra;
  if (size == 0) return 0;
  const QString path = fuzz::program().dir.filePath(QStringLiteral("f.txt"));
  fuzz::writefile(path, fuzz::input(data + 1, size - 1));
  mainForm->dirtyflag = false;
  // A file that is no text opens no window.
  if (!mainForm->readtextfile(path)) return 0;
  TimportfileForm* form = existingform<TimportfileForm>(mainForm);
  const unsigned layout = data[0];
  QRadioButton* rows[] = {form->norowRadio, form->rownameRadio, form->rowsymRadio, form->rowcolorRadio};
  QRadioButton* cols[] = {form->nocolumnRadio, form->columnnameRadio, form->columntypeRadio};
  QRadioButton* separators[] = {form->tabRadio, form->whitespaceRadio, form->commaRadio};
  rows[layout % 4]->setChecked(true);
  cols[layout / 4 % 3]->setChecked(true);
  separators[layout / 12 % 3]->setChecked(true);
  form->okButtonClick();
  delete form;
  return 0;
}
