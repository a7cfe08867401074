/*
 * Imputation changes the record in memory while a dialog opens; the sheet is written later, by
 * writerecordvalues, from the computed matrix.
 */
#include "sheetdialog.h"

#include <QWidget>

#include <cmath>

#include <kit/document.h>
#include <kit/sheetwriter.h>
#include "numerics/records.h"
#include "numerics/series.h"
#include "platform/dialogs.h"

namespace vemra {

void initsheetdialog(QWidget* dialog, const QString& caption) {
  dialog->setWindowFlag(Qt::Window, true);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(caption);
  closewithdocument(dialog);
}

void dropunshown(QWidget* dialog) {
  // deleteLater waits for the event loop, so execute, still running on this dialog, can return
  // first.
  if (!dialog->isVisible()) dialog->deleteLater();
}

bool imputerecord(Tmyarray& a) {
  // A column without any value has no mean, so its cells still hold missingvalue afterwards; the
  // other columns stay filled even when this returns false.
  imputecolmeans(a.arr);
  for (std::int32_t j = 1; j <= a.numcolumns; ++j)
    for (std::int32_t i = 1; i <= a.numrows; ++i)
      if (a.arr[i][j] == missingvalue) {
        // Matrix columns count from 1, colnames from 0.
        dialogs().showerror(QStringLiteral("No valid data in column ") + a.colnames[j - 1]);
        return false;
      }
  return true;
}

void writerecordvalues(int sheet, const Tmyarray& a, const TarrayDD& values, int precision, int digits) {
  Tsheetwriter w(document(), sheet);
  w.setformat(precision, digits);
  w.setnumbers(a, values);
  w.commit();
}

bool isfinitematrix(const TarrayDD& values, std::int32_t rows, std::int32_t cols, std::int32_t firstcol) {
  // NaN and both infinities fail; an empty range passes.
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t j = firstcol; j <= cols; ++j)
      if (!std::isfinite(values[i][j])) return false;
  return true;
}

QString nonfiniterefusal() {
  return QStringLiteral("The results include values that are not finite numbers; nothing was written");
}

}  // namespace vemra
