#pragma once
// What the Edit and Transform dialogs that rewrite a sheet share, besides
// the writer (kit/sheetwriter.h): the window frame of such a dialog, the
// filling of missing cells, and the rule that a result holding a value that
// is not a finite number is never written.
//
// A dialog's life:
//
//   TxxxForm::TxxxForm(QWidget* owner) : QWidget(owner) {
//     initsheetdialog(this, QStringLiteral("Caption"));
//     ...
//   }
//   void TxxxForm::execute() {
//     TmyarrayP fresh = fetcharray();                 // kit/windowkit.h
//     if (!fresh || !imputerecord(*fresh)) return dropunshown(this);
//     arr = std::move(fresh);
//     sheet = document().currentsheet();
//     show();
//   }
//   void TxxxForm::computeButtonClick() {
//     const Txxx result = xxx(arr->arr, options);     // every value first
//     if (!result.refusal.isEmpty()) return dialogs().showerror(result.refusal);
//     writerecordvalues(sheet, *arr, result.values, 7, 2);
//     close();
//   }

#include <QString>

#include <cstdint>

#include "numerics/arrays.h"

class QWidget;

namespace vemra {

struct Tmyarray;

// A dialog that writes into a sheet: a window of its own with the caption,
// freed when closed, and closed before the document is replaced
// (closewithdocument).
void initsheetdialog(QWidget* dialog, const QString& caption);
// After execute refused a selection: a dialog that was never shown goes
// away; one already showing keeps the selection it holds.
void dropunshown(QWidget* dialog);

// Fills every missing cell of the record's matrix with the mean of its
// column (imputecolmeans). False, after the message "No valid data in
// column " and the column's name, when a column has no value at all.
bool imputerecord(Tmyarray& a);

// Writes values[i][j] into the cell of every record value (i, j) of the
// sheet, numbers in the general format with `precision` significant digits
// and at least `digits` exponent digits, as one undo step (Tsheetwriter).
void writerecordvalues(int sheet, const Tmyarray& a, const TarrayDD& values, int precision, int digits);

// Whether values[1..rows][firstcol..cols] are all finite.
bool isfinitematrix(const TarrayDD& values, std::int32_t rows, std::int32_t cols, std::int32_t firstcol = 1);
// The message of a result that is not finite throughout.
QString nonfiniterefusal();

}  // namespace vemra
