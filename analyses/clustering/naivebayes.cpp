#include "naivebayes.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <numerics/descriptive.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

namespace vemra {

QString naivebayescheck(const Tmyarray& a) {
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    for (std::int32_t j = 1; j <= a.numcolumns; ++j)
      if (a.arr[i][j] == missingvalue) return QStringLiteral("Missing values not supported");
  // Values equal within rounding (0.3 beside 0.1 + 0.2) are equal: their
  // variance would be one of rounding.
  for (std::int32_t j = 1; j <= a.numcolumns; ++j)
    if (columnequalwithinrounding(a.arr, a.numrows, j))
      return QStringLiteral("One or more variables has zero variance");
  return {};
}

namespace {

// A trained model: per group k (1..G) its number of rows and, per column j,
// the model's two figures at (k - 1) * n + j - 1: mean and variance
// (Gaussian), ln p (multinomial), ln p and ln(1 - p) (Bernoulli).
struct Tbayesfit {
  std::vector<std::int32_t> count;
  std::vector<double> a, b;
};

class Tbayestrainer {
 public:
  Tbayestrainer(const Tmyarray& data, Tnaivebayesmodel model, const std::vector<std::int32_t>& training)
      : x_(data), model_(model), training_(training), G_(data.numgroups1), n_(data.numcolumns),
        colvar_(static_cast<std::size_t>(n_) + 1) {
    const std::int32_t m = data.numrows;
    for (std::int32_t j = 1; j <= n_; ++j) {
      double mean = 0.0;
      for (std::int32_t i = 1; i <= m; ++i) mean += x_.arr[i][j];
      mean /= m;
      double ss = 0.0;
      for (std::int32_t i = 1; i <= m; ++i) ss += (x_.arr[i][j] - mean) * (x_.arr[i][j] - mean);
      colvar_[j] = ss / (m - 1);
    }
  }

  // The model of the training rows other than row skip (0: all of them).
  Tbayesfit train(std::int32_t skip) const;
  // The group of row r under the model; priordivisor is m or m - 1, 0 for a
  // flat prior.
  std::int32_t classify(const Tbayesfit& fit, std::int32_t r, double priordivisor) const;

 private:
  std::size_t at(std::int32_t k, std::int32_t j) const {
    return static_cast<std::size_t>(k - 1) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(j - 1);
  }
  void gaussian(Tbayesfit& fit, std::int32_t skip) const;

  const Tmyarray& x_;
  const Tnaivebayesmodel model_;
  const std::vector<std::int32_t>& training_;
  const std::int32_t G_, n_;
  std::vector<double> colvar_;
};

Tbayesfit Tbayestrainer::train(std::int32_t skip) const {
  Tbayesfit fit;
  fit.count.assign(static_cast<std::size_t>(G_) + 1, 0);
  fit.a.assign(static_cast<std::size_t>(G_) * static_cast<std::size_t>(n_), 0.0);
  fit.b.assign(fit.a.size(), 0.0);
  // Sums (Gaussian, multinomial) or rows above 0 (Bernoulli), in row order.
  for (const std::int32_t r : training_) {
    if (r == skip) continue;
    const std::int32_t k = x_.group1nums[r];
    ++fit.count[k];
    for (std::int32_t j = 1; j <= n_; ++j)
      fit.a[at(k, j)] += model_ == Tnaivebayesmodel::bernoulli ? (x_.arr[r][j] > 0.0 ? 1.0 : 0.0) : x_.arr[r][j];
  }
  switch (model_) {
    case Tnaivebayesmodel::gaussian: gaussian(fit, skip); break;
    case Tnaivebayesmodel::multinomial:
      for (std::int32_t k = 1; k <= G_; ++k) {
        double Sk = 0.0;
        for (std::int32_t j = 1; j <= n_; ++j) Sk += fit.a[at(k, j)];
        for (std::int32_t j = 1; j <= n_; ++j) fit.a[at(k, j)] = std::log((fit.a[at(k, j)] + 1.0) / (Sk + n_));
      }
      break;
    case Tnaivebayesmodel::bernoulli:
      for (std::int32_t k = 1; k <= G_; ++k)
        for (std::int32_t j = 1; j <= n_; ++j) {
          const double p = (fit.a[at(k, j)] + 1.0) / (fit.count[k] + 2.0);
          fit.a[at(k, j)] = std::log(p);
          fit.b[at(k, j)] = std::log(1.0 - p);
        }
      break;
  }
  return fit;
}

// Means from the sums, then the variances about them in a second pass. A
// group's values in a column that are equal within rounding have no
// variance (their mean, 2.1 / 3 for 0.7 three times, rounds off their value
// and would leave one of 1E-32): they take a tenth of the column's variance.
void Tbayestrainer::gaussian(Tbayesfit& fit, std::int32_t skip) const {
  for (std::int32_t k = 1; k <= G_; ++k)
    for (std::int32_t j = 1; j <= n_; ++j) fit.a[at(k, j)] /= fit.count[k];
  std::vector<Troundingspread> spread(fit.a.size());
  for (const std::int32_t r : training_) {
    if (r == skip) continue;
    const std::int32_t k = x_.group1nums[r];
    for (std::int32_t j = 1; j <= n_; ++j) {
      const double dev = x_.arr[r][j] - fit.a[at(k, j)];
      fit.b[at(k, j)] += dev * dev;
      spread[at(k, j)].add(x_.arr[r][j]);
    }
  }
  for (std::int32_t k = 1; k <= G_; ++k)
    for (std::int32_t j = 1; j <= n_; ++j) {
      double& v = fit.b[at(k, j)];
      v = spread[at(k, j)].none() ? 0.1 * colvar_[j] : v / (fit.count[k] - 1);
    }
}

std::int32_t Tbayestrainer::classify(const Tbayesfit& fit, std::int32_t r, double priordivisor) const {
  std::vector<double> score(static_cast<std::size_t>(G_) + 1, 0.0);
  for (std::int32_t k = 1; k <= G_; ++k) {
    if (fit.count[k] == 0) {
      score[k] = -std::numeric_limits<double>::infinity();
      continue;
    }
    double s = priordivisor > 0.0 ? std::log(fit.count[k] / priordivisor) : 0.0;
    for (std::int32_t j = 1; j <= n_; ++j) {
      const double x = x_.arr[r][j];
      const std::size_t c = at(k, j);
      switch (model_) {
        case Tnaivebayesmodel::gaussian: {
          const double v = fit.b[c], dev = x - fit.a[c];
          s += -0.5 * std::log(2.0 * std::numbers::pi * v) - dev * dev / (2.0 * v);
          break;
        }
        case Tnaivebayesmodel::multinomial: s += x * fit.a[c]; break;
        case Tnaivebayesmodel::bernoulli: s += x > 0.0 ? fit.a[c] : fit.b[c]; break;
      }
    }
    score[k] = s;
  }
  return firstlargest(score.data(), G_);
}

}  // namespace

Tnaivebayes naivebayes(const Tmyarray& a, Tnaivebayesmodel model, bool flatprior, bool parallel) {
  const Tclassifierrows rows = classifierrows(a);
  const Tbayestrainer trainer(a, model, rows.training);
  const double m = a.numrows;
  Tnaivebayes result;
  const Tbayesfit all = trainer.train(0);
  for (const std::int32_t r : rows.unknown)
    result.classifications.push_back({r, trainer.classify(all, r, flatprior ? 0.0 : m), 0.0});

  const auto T = static_cast<std::int64_t>(rows.training.size());
  std::vector<char> hit(static_cast<std::size_t>(T), 0);
  parallelfor(
      0, T - 1,
      [&](std::int64_t i) {
        const std::int32_t r = rows.training[i];
        const Tbayesfit fit = trainer.train(r);
        hit[i] = trainer.classify(fit, r, flatprior ? 0.0 : m - 1.0) == a.group1nums[r];
      },
      parallel);
  std::int64_t hits = 0;
  for (const char h : hit) hits += h;
  result.jackknife = static_cast<double>(hits) * 100.0 / static_cast<double>(T);
  return result;
}

}  // namespace vemra
