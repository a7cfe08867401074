#pragma once
// One-way analysis of covariance (Sokal and Rohlf, Biometry, section 14.9):
// the means of a response y compared among k groups after adjusting for a
// covariate x by the pooled within-group regression, with the test of equal
// slopes. The selected columns come in pairs, x then y of each group; a row
// counts where both are present.

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/records.h>

#include "anovaterms.h"

namespace vemra {

struct Tancovagroup {
  QString name;                     // the name of the group's y column
  std::int32_t nall = 0, n = 0;     // rows of the columns, complete rows
  double meanx = 0, meany = 0;      // over the complete rows
  double adjmean = 0;               // meany - bwg (meanx - grand mean of x)
  double slope = 0, intercept = 0;  // the group's own least-squares line
  double xmin = 0, xmax = 0;        // present x of the group, complete or not
};

struct Tancova {
  QString refusal;            // empty when the analysis ran; none of the numbers below otherwise
  std::int32_t k = 0, N = 0;  // groups, complete rows of all groups
  std::vector<Tancovagroup> groups;
  double bwg = 0;           // the pooled within-group slope Wxy / Wxx
  Tanovaterm means, error;  // adjusted means (with F and p) and adjusted error
  double adjtotal = 0;      // adjusted total SS, df N - 2
  Tanovaterm slopes;        // H with Fs and ps (no test when N - 2k = 0)
};

// With W the pooled within-group and T the total sums of squares and
// products about the means: adjusted total SS = Tyy - Txy^2/Txx (df N - 2),
// adjusted error SS = Wyy - Wxy^2/Wxx (df N - k - 1), adjusted means SS their
// difference (df k - 1), F = MS means / MS error. Slopes: H = sum over the
// groups of Wxy(g)^2/Wxx(g) - Wxy^2/Wxx, Fs = (H/(k - 1)) / ((adjusted error
// SS - H)/(N - 2k)). p values from incbeta. Each group's line by linefit.
// The x and y columns of each group are read lined up row by row
// (lineuprows with width 2). Refuses, with the text in refusal: "At least
// four columns required", "Even number of columns required", "At least
// three points are required in each group" (also for a group without a
// complete row), "Group contains all equal x values", "Group contains all
// equal y values" (no error left about the common-slope lines, within
// rounding of Tyy; a group whose own y are all equal is analysed). Sums of
// squares within rounding of 0 relative to Tyy read 0.
Tancova ancova(const Tcolumns& columns);

}  // namespace vemra
