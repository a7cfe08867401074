// The similarity wrappers and the user-supplied matrices.

#include "distances.h"
#include "distpairs.h"

namespace vemra {

namespace {

using Tbuilder = void (*)(const TarrayDD&, TarrayDD&, std::int32_t, std::int32_t, std::int32_t&);
using Ttransform = void (*)(TarrayDD&, std::int32_t);

// Builds the distances and turns them into similarities in place. After a failure the transform is
// skipped, so result stays as the builder left it.
void wrap(Tbuilder build, Ttransform transform, const TarrayDD& data, TarrayDD& result, std::int32_t M,
          std::int32_t N, std::int32_t& err) {
  build(data, result, M, N, err);
  if (err == 0) transform(result, M);
}

// result[i][j] := sign * data[i][j] + offset for the cells the data have,
// missingvalue for the others.
void usermatrix(const TarrayDD& data, TarrayDD& result, std::int32_t M, double sign, double offset) {
  detail::sizedistresult(result, M);
  // Index 0 is unused, so length() is one more than the number of rows: data of length 4 with M =
  // 5 fill rows 1 to 3, and rows 4 and 5 become missingvalue.
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j)
      result[i][j] = i < data.length() && j < data.cols() ? sign * data[i][j] + offset : missingvalue;
}

}  // namespace

// Reverses the order, so that the smallest distance becomes the largest similarity; the diagonal
// is changed too.
void negatedistances(TarrayDD& result, std::int32_t M) {
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) result[i][j] = -result[i][j];
}

// A distance of 0 becomes a similarity of 1, and 0.2 becomes 0.8.
void complementdistances(TarrayDD& result, std::int32_t M) {
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) result[i][j] = 1.0 - result[i][j];
}

void userdistance(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t) {
  usermatrix(data, result, M, 1.0, 0.0);
}

void distusersimilarity(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t) {
  // Cell (1, 1) serves as the largest similarity: with 1 there, a similarity of 0.3 becomes the
  // distance 0.7. Empty data have no such cell; 0 is then used, and usermatrix fills result with
  // missingvalue.
  const double largest = data.length() > 1 && data.cols() > 1 ? data[1][1] : 0.0;
  usermatrix(data, result, M, -1.0, largest);
}

void usersimilarity(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t) {
  usermatrix(data, result, M, 1.0, 0.0);
}

void simuserdistance(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t) {
  usermatrix(data, result, M, -1.0, 0.0);
}

// Defines a similarity function with the same parameters as its builder, so that callers can treat
// both alike. builder and transform must match Tbuilder and Ttransform.
#define VEMRA_WRAPPED(name, builder, transform)                                                             \
  void name(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err) {    \
    wrap(builder, transform, data, result, M, N, err);                                                      \
  }
#define VEMRA_NEGATED(name, builder) VEMRA_WRAPPED(name, builder, negatedistances)

// A distance of 0 gives 0 under negatedistances and 1 under complementdistances, so the transform
// chosen here fixes the scale of each similarity.
VEMRA_NEGATED(simeuclidean, disteuclidean)
VEMRA_NEGATED(simmanhattan, distmanhattan)
VEMRA_NEGATED(simmahalanobis, distmahalanobis)
VEMRA_WRAPPED(simgower, distgower, negatedistances)
VEMRA_WRAPPED(simchord, distchord, negatedistances)
VEMRA_WRAPPED(simhamming, disthamming, negatedistances)
VEMRA_WRAPPED(simjukescantor, distjukescantor, negatedistances)
VEMRA_WRAPPED(simkimura, distkimura, negatedistances)
VEMRA_WRAPPED(simtajimanei, disttajimanei, negatedistances)
VEMRA_WRAPPED(simbraycurtis, distbraycurtis, complementdistances)
VEMRA_WRAPPED(simcosine, distcosine, complementdistances)
VEMRA_WRAPPED(simmorisita, distmorisita, complementdistances)
VEMRA_WRAPPED(simhorn, disthorn, complementdistances)
VEMRA_WRAPPED(simcorrelation, distcorrelation, complementdistances)
VEMRA_WRAPPED(simrho, distrho, complementdistances)
VEMRA_WRAPPED(simdice, distdice, complementdistances)
VEMRA_WRAPPED(simjaccard, distjaccard, complementdistances)
VEMRA_WRAPPED(simochiai, distochiai, complementdistances)
VEMRA_WRAPPED(simkulczynski, distkulczynski, complementdistances)
VEMRA_WRAPPED(simsimpson, distsimpson, complementdistances)
VEMRA_WRAPPED(simraupcrick, distraupcrick, complementdistances)

#undef VEMRA_NEGATED
#undef VEMRA_WRAPPED

}  // namespace vemra
