#pragma once
// Multivariate normality of the rows of a selection: Mardia's multivariate
// skewness (also with its small-sample correction) and kurtosis, and the
// Doornik-Hansen omnibus test, on the data or on the residuals from the
// group means.

#include <QString>
#include <QStringList>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

// The working data X (n x p, from index 1): each value minus the mean of its
// column or, within groups, of its group's rows in that column (rows of no
// group 0), exactly 0 where those values are equal within rounding
// (labeldeviations); then every column centred on its mean over all rows.
// varies[1..p]: whether column j has spread (within some group), read from
// its values by that rule: a hundred values 0.7 have none, though their
// mean is 2E-15 off their value.
struct Tmultinormdata {
  TarrayDD X;
  TarrayBool varies;
};
Tmultinormdata multinormdata(const Tmyarray& a, bool withingroups);

struct Tmultinorm {
  // The words of the boxes of the run in the order met; `computed` false when the
  // last of them stopped the test (zero variance, rank, singular covariance).
  QStringList warnings;
  bool computed = false;
  // Mardia (Mardia 1970): skewness b1p, its statistic A = n b1p / 6 and the
  // small-sample corrected A' with their chi-square p values on
  // df = p(p + 1)(p + 2)/6; kurtosis b2p, its normal z and two-sided p.
  double b1p = 0, A = 0, Acorrected = 0, df = 0, pA = 0, pAcorrected = 0;
  double b2p = 0, z = 0, pz = 0;
  // Doornik and Hansen (2008): E_p and its chi-square p on 2p degrees of
  // freedom, when every variable could be transformed (`omnibus`).
  bool omnibus = false;
  double Ep = 0, pEp = 0;
};

// Both tests on the centred data (n x p), each column taken in the unit of
// the power of two that brings its largest into [0.5, 1) (unitscalefor);
// refused for a column that does not vary (data.varies). With more columns
// than rows the rank refusal is found from the rows' n x n products, in a
// moment. The long loops end at a stop asked for through the thread's check
// (numerics/interrupt.h).
Tmultinorm multinormtest(const Tmultinormdata& data, std::int32_t n, std::int32_t p);

}  // namespace vemra
