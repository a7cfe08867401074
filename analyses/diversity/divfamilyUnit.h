#pragma once
// The "Diversity profiles" window: Hill numbers of each sample against their
// order alpha (divfamily.h), bootstrap limits on request, and the "Numbers"
// table.

#include <QWidget>

#include <kit/plotframe.h>
#include <numerics/records.h>

class QCheckBox;

namespace vemra {

class Tgrid;

class TdivfamilyForm : public QWidget {
  Q_OBJECT

 public:
  explicit TdivfamilyForm(QWidget* owner = nullptr);

  // Takes the selection (missing cells by column means; a refusal keeps the
  // earlier one and its results), computes and shows the window.
  void execute();
  // The bootstrap limits of the held selection, once per selection.
  void bootdivfamily();
  void columnsplot();
  void fillgrid();

  TmyarrayP arr;
  std::int32_t m = 0, n = 0;
  TarrayDD dxy, bootlo, boothi;
  bool computed = false, haveboot = false;

  Tplotframe frame;
  QCheckBox* bootCheck;
  Tgrid* profileGrid;
};

}  // namespace vemra
