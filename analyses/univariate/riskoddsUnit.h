#pragma once
// The risk and odds window ("Risk/odds"): risk difference, risk ratio and
// odds ratio of the 2 x 2 table of counts in the selection (riskodds.h), as
// one result text. It keeps no data between commands; a refused selection
// leaves its text as it was.

#include <QWidget>

namespace vemra {

class TmarkupText;
class Tresultarea;
class Tstandardbuttons;

class TriskoddsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TriskoddsForm(QWidget* owner = nullptr);

  // Fetches and checks the selection, computes, writes the text and shows
  // the window.
  void execute();

  Tresultarea* results;
  TmarkupText* riskoddsText;
  Tstandardbuttons* buttons;
};

}  // namespace vemra
