#pragma once
// The diversity window ("Diversity and rates"): an occurrence table of
// levels (rows, youngest first) by taxa, its richness, origination and
// extinction per level (stratdiversity.h) plotted against the level ("Plot"
// tab) and listed from the bottom level upward ("Numbers" tab). The series
// are computed on the window's background task.

#include <QWidget>

#include <functional>
#include <memory>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "stratdiversity.h"

class QCheckBox;
class QRadioButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;

class TstratdiversityForm : public QWidget {
  Q_OBJECT

 public:
  explicit TstratdiversityForm(QWidget* owner = nullptr);
  ~TstratdiversityForm() override;

  // Takes the selection when it has at least 4 rows and computes on the
  // run; the hand-back shows the results and the window. A refused
  // selection keeps the window as it was.
  void execute();
  // The three series of the held selection with the chosen options on the
  // run once no other run goes on, then the plot and the table.
  void compute();
  void columnsplot();
  void filltable();

  std::shared_ptr<const Tmyarray> arr;
  std::int32_t M = 0, N = 0;
  Tdiversityseries series;

  Tresultarea* results;
  QCheckBox* rangethroughCheck;
  QCheckBox* halfcountCheck;
  QRadioButton* simpleRadio;
  QRadioButton* threetimerRadio;
  QRadioButton* gapfillerRadio;
  QRadioButton* countsRadio;
  QRadioButton* ratiosRadio;
  QRadioButton* ratesRadio;
  QCheckBox* richnessCheck;
  QCheckBox* originationCheck;
  QCheckBox* extinctionCheck;
  QCheckBox* lineCheck;
  QCheckBox* pointsCheck;
  QCheckBox* silhouetteCheck;
  QCheckBox* labelsCheck;
  QCheckBox* flipCheck;
  TpaintBox* plotBox;
  Tgrid* diversityGrid;
  Tstandardbuttons* buttons;
  Tbusystate* busy;
  Tbackgroundtask* task;
  grcontextP grc;

 private:
  // The series of `selection` with the chosen options on the run; the
  // hand-back takes the selection with them and shows them.
  void start(std::shared_ptr<const Tmyarray> selection);
  Tdiversityoptions options() const;
  // Row names of the levels, level 1 first.
  QStringList levelnames() const;
  // A radio button's handler: runs `interlock` and recomputes once, however
  // many buttons the interlock switches.
  void onchecked(QRadioButton* radio, std::function<void()> interlock);
  bool updating_ = false;
};

}  // namespace vemra
