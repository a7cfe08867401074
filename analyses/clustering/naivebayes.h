#pragma once
// The naive Bayes window's computation: the rows whose group is "?" are
// classified by a naive Bayes model of the columns trained on the rows whose
// group is known, and each training row by the model trained on the others
// (leave-one-out).

#include <QString>

#include <cstdint>
#include <vector>

#include <numerics/records.h>

#include "classifierdata.h"

namespace vemra {

// The model of the columns, with the term that column j adds to the score of
// group k for a row whose value is x (n_k training rows in group k):
// gaussian: -0.5 ln(2 pi v) - (x - mu)^2 / (2 v), mu the group's mean and v
//   its variance (divisor n_k - 1); when the group's values are equal
//   (within rounding), or it has a single row, v is 0.1 times the column's
//   variance over all rows (divisor m - 1);
// multinomial: x ln p, p = (S_kj + 1) / (S_k + n), S_kj the group's sum of the
//   column and S_k the sum of S_kj over the n columns (Laplace smoothing);
// bernoulli: ln p when x > 0, else ln(1 - p), p = (c_kj + 1) / (n_k + 2),
//   c_kj the group's rows with a value above 0.
// The score of group k is ln(prior) plus the terms of all columns, the prior
// being 1 with a flat prior, else n_k / m (m the rows of the selection) and
// n_k / (m - 1) in the leave-one-out; a group without training rows scores
// minus infinity. The largest score wins, the first group on a tie.
enum class Tnaivebayesmodel { gaussian, multinomial, bernoulli };

// The checks that follow classifiercheck: "Missing values not supported", then
// "One or more variables has zero variance" (a column whose values are all
// equal over all rows, within rounding). Empty when the selection can be used.
QString naivebayescheck(const Tmyarray& a);

struct Tnaivebayes {
  std::vector<Tclassified> classifications;  // the "?" rows in row order
  double jackknife = 0.0;                    // % of training rows classified into their own group
};

// The computation on a selection that passed both checks; the leave-one-out
// models are trained on all cores when parallel is set, with the same result
// as on one.
Tnaivebayes naivebayes(const Tmyarray& a, Tnaivebayesmodel model, bool flatprior, bool parallel = true);

}  // namespace vemra
