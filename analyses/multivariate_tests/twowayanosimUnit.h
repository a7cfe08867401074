#pragma once
// The two-way ANOSIM windows: "Two-way ANOSIM" (replicated designs,
// twowayanosim.h) and "Two-way ANOSIM without replication" (one row per
// combination, twowayanosimnorep.h). Both compute on execute and on
// "Recompute" and show one result text; factor A is the selection's first
// group column, factor B its second. While a test runs, "Close" and
// "Recompute" are disabled, the window refuses to close and a new execute is
// ignored; a refusal or a failed distance build leaves the earlier text.

#include <functional>

#include <kit/permutationwindow.h>
#include <numerics/distancelist.h>
#include <numerics/records.h>

#include "twowayanosim.h"

namespace vemra {

// What the two windows share; each is a class of its own (one live window
// each), derived from this one.
class Ttwowayanosimwindow : public Tpermutationwindow {
  Q_OBJECT

 public:
  // Both tests on the held selection with the current settings.
  void compute() override;

 protected:
  // What sets the two windows apart.
  struct Tkind {
    QString caption, helppage;
    QString title;        // the result text's bold title
    int minimum, maximum;  // of the permutation count
    bool trailingbreak;    // the text ends with an empty line
    std::function<QString(const Tmyarray&)> refusal;
    std::function<Ttwowayoutcome(const Tmyarray&, Tdistanceitem, std::int32_t, const Tmixedanswers&,
                                 const std::function<void(int)>&, Ttwowayanosim&)>
        test;
  };
  Ttwowayanosimwindow(QWidget* owner, Tkind kind);

 private:
  // The tests' messages, then their text (N permutations) unless they failed.
  void showtests(const Ttwowayoutcome& outcome, const Ttwowayanosim& result, std::int32_t N);

  Tkind kind_;
};

class TtwowayanosimForm : public Ttwowayanosimwindow {
  Q_OBJECT

 public:
  explicit TtwowayanosimForm(QWidget* owner = nullptr);
};

}  // namespace vemra
