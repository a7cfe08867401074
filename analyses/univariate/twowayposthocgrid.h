#pragma once
// The "Tukey's post-hoc" table of the two-way ANOVA window, filled from the
// comparisons of twowayposthoc.h.

#include <QStringList>

#include "twowayanova.h"

namespace vemra {

class Tgrid;

// The items of the window's post-hoc list, in order.
enum class Tposthocview { factorAp, factorAq, factorBp, factorBq, interactions };

// The post-hoc grid of the view: a symmetric level table of p or Q values, or
// the interaction view's rows (cell names "A level-B level", Q and p; only p
// marked). anames and bnames are the level names of A and B.
void fillposthocgrid(Tgrid& g, const Ttwowayanova& t, const QStringList& anames, const QStringList& bnames,
                     Tposthocview view);

}  // namespace vemra
