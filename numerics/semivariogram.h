#pragma once
// The semivariogram of the modern analogue technique: the environmental
// variable's semivariance against the compositional dissimilarity of every
// pair of modern samples, averaged in equal dissimilarity bins, with the four
// models and their least-squares fit over a grid of ranges. No widgets.

#include <cstdint>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// The items of "Model:", in their order.
enum class Tsemimodel { spherical, exponential, gaussian, cubic };
inline constexpr int semimodelcount = 4;

struct Tsemipairs {
  TarrayD d;  // [1..pairs] dissimilarity of the pair
  TarrayD s;  // [1..pairs] its semivariance, (env_k - env_l)^2 / 2
  double maxx = 0;  // the largest dissimilarity
};
// The pairs k = 1..nmod, l = 1..k - 1 in that order.
Tsemipairs semipairs(const TarrayDD& moddist, const TarrayD& env, std::int32_t nmod);

struct Tsemibins {
  // The non-empty bins in order: their mean dissimilarity and mean
  // semivariance, [1..count]. An empty bin has no point.
  TarrayD d, s;
  std::int32_t count = 0;
};
// numbins bins of width maxx / numbins from 0: bin j takes the pairs with
// (j - 1) maxx / numbins <= d < j maxx / numbins, the last bin its upper
// edge as well.
Tsemibins semibins(const Tsemipairs& pairs, std::int32_t numbins);

// The same bins filled one pair at a time, for pairs that are computed on
// the way instead of stored (add them in the order their sums should take).
class Tsemibinsums {
 public:
  Tsemibinsums(double maxx, std::int32_t numbins);
  void add(double d, double s);
  Tsemibins bins() const;

 private:
  double maxx_;
  std::int32_t numbins_;
  std::vector<double> sumd_, sums_;
  std::vector<std::int64_t> count_;
};

struct Tsemiparameters {
  Tsemimodel model = Tsemimodel::spherical;
  double nugget = 0, scale = 0, range = 0;
};
// The model's value at dissimilarity h, with r = h / range:
//   spherical    c0 + c (1.5 r - 0.5 r^3) for h <= range, c0 + c beyond
//   exponential  c0 + c (1 - exp(-r))
//   gaussian     c0 + c (1 - exp(-r^2))
//   cubic        c0 + c (7 r^2 - 8.75 r^3 + 3.5 r^5 - 0.75 r^7) for h <= range, c0 + c beyond
// (c0 the nugget, c the scale; the forms of gstat's Sph, Exp and Gau).
double semimodel(double h, const Tsemiparameters& p);
// Sum over the bins of (mean semivariance - model at the mean dissimilarity)^2.
double semisserror(const Tsemibins& bins, const Tsemiparameters& p);

// The starting model: nugget 0, range 0.8 maxx, scale the largest bin mean
// semivariance (0 without bins).
Tsemiparameters semistart(const Tsemibins& bins, double maxx, Tsemimodel model);

struct Tsemioptimum {
  Tsemiparameters parameters;
  bool toofew = false;  // 2 bins or fewer: the fits had no F
  bool failed = false;  // a decomposition did not converge
};
// "Optimize": for each model in order and each range maxx / 2 + j maxx / 1000
// (j = 0..1000), the least-squares fit of nugget + scale * shape(h / range)
// to the bins (svdfit); the smallest sum of squared residuals wins,
// the first one on ties. The sums are compared in a power-of-two unit of
// the semivariances, so that the same fit wins in any unit.
Tsemioptimum semioptimize(const Tsemibins& bins, double maxx);

}  // namespace vemra
