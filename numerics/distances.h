#pragma once
// Distance and similarity matrices between the rows of a data matrix.
//
// A builder takes the data rows 1..M with the columns 1..N, sizes the result
// to (M + 1) x (M + 1) (keeping the elements it had) and writes result[i][j]
// for every i and j in 1..M. Cells holding missingvalue are skipped: a pair
// uses the k columns known in both rows (its shared columns). A cell is a
// presence when it is greater than 0. err is only ever set (to the code of
// the failure, distfailures.h), so callers set it to 0 first. A builder that
// fails stops at the first failing pair in row order (i outer, j inner),
// leaves the entries not yet written as they were and shows nothing: the
// caller shows or returns distfailuretext(err). Builders
// whose err is marked "not used" never fail: their undefined cases get the
// fixed values stated.
//
// A similarity wrapper takes its builder's arguments, calls it and, when err
// is then 0, replaces every entry by its negation (-d) or by 1 - d.
//
// The list that windows offer, and which builder serves each item, is in
// distancelist.h.

#include <cstdint>
#include <vector>

#include "arrays.h"

namespace vemra {

// The distances d(i, j), 1 <= i < j <= n, of a symmetric matrix with a zero
// diagonal, packed row by row: half the memory of the full matrix.
class Tdisttriangle {
 public:
  Tdisttriangle() = default;
  // The storage of n points (zeros).
  explicit Tdisttriangle(std::int32_t n) : n_(n), d_(offset(n, n) + 1) {}
  std::int32_t size() const { return n_; }
  // d(i, j) for i < j.
  double operator()(std::int32_t i, std::int32_t j) const { return d_.get()[offset(i, j)]; }
  // Where row i begins: d(i, j) at row(i)[j - i - 1].
  double* row(std::int32_t i) { return d_.get() + offset(i, i + 1); }

 private:
  std::size_t offset(std::int32_t i, std::int32_t j) const {
    const std::int64_t rowstart = (std::int64_t(i) - 1) * n_ - std::int64_t(i) * (i - 1) / 2;
    return static_cast<std::size_t>(std::max<std::int64_t>(rowstart + j - i - 1, 0));
  }
  std::int32_t n_ = 0;
  Tbuffer<double> d_;
};

// sqrt(N s / k), s = sum of squared differences over the k shared columns
// (scaled up to all N columns when cells are missing). k = 0 fails.
void disteuclidean(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// The same distances as the upper triangle d(i, j), i < j, built in parallel;
// result is emptied when the build fails.
void disteuclidean(const TarrayDD& data, Tdisttriangle& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Gower (1971): (sum |x_i - x_j| / R_c) / k over the shared columns, R_c the
// range of column c over its known cells; a column of range 0 adds 0 and still
// counts in k. k = 0 fails.
void distgower(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Chord: the Euclidean distance of the rows scaled to unit length over the
// shared columns; 1 when either has length 0. err not used.
void distchord(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// N sum |x_i - x_j| / k over the shared columns. k = 0 fails.
void distmanhattan(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Bray-Curtis: sum |x_i - x_j| / sum (x_i + x_j) over the shared columns; 0
// when the denominator is 0; at most 1. err not used.
void distbraycurtis(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// 1 - sum x_i x_j / sqrt(sum x_i^2 sum x_j^2) over the shared columns; 1 when
// a row has length 0; at most 1. err not used.
void distcosine(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Morisita-Horn: 1 - 2 C / ((l_i + l_j) X_i X_j), X the row total and
// l = sum x^2 / X^2 over the row's known cells, C = sum x_i x_j over the
// shared columns; 1 when the denominator is 0. err not used. Data beyond
// 2^-64 .. 2^64 are taken in a power-of-two unit (Tunitmatrix, series.h),
// where their squares hold: the distances are those of any unit.
void distmorisita(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Horn's information index over the shared columns: X = the sum of the integer
// parts of the positive cells, H = sum x ln x over them, H_ij = sum (x_i + x_j)
// ln(x_i + x_j) where positive; d = 1 - (H_ij - H_i - H_j) / D with
// D = (X_i + X_j) ln(X_i + X_j) - X_i ln X_i - X_j ln X_j; 1 when X_i < 1,
// X_j < 1 or D <= 0. err not used.
void disthorn(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// sqrt(N Q / k), Q = (x_i - x_j)' S^-1 (x_i - x_j) over the shared columns, S
// the covariance matrix with pairwise deletion inverted by gaussinvert (on
// its failure err is gausssingular or gaussillconditioned and the result is
// not resized).
// k = 0 fails. For two complete rows Q is the squared Euclidean distance of
// the rows whitened by the Cholesky factor L of S (z = L^-1 x, O(N^2) per row
// instead of per pair); the same value to rounding. Data beyond 2^-64 ..
// 2^64 are taken in a power-of-two unit (Tunitmatrix, series.h), where their
// covariances hold: the distances are those of any unit.
void distmahalanobis(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// 1 - r, r Pearson's correlation of the two rows over their k shared columns
// (about the pair's means); 1 when k < 2 or a row is constant; 0 on the
// diagonal. err not used.
void distcorrelation(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// 1 - r_s, Spearman's rank correlation (spearman) of the two rows over all N
// columns, each row's missing cells replaced by the mean of its known cells.
// err not used.
void distrho(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);

// Binary measures from a (shared columns with a presence in both rows), b (in
// row i only) and c (in row j only); 1 where the denominator is 0. err not used.
// Dice: 1 - 2a / (2a + b + c).
void distdice(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Jaccard: 1 - a / (a + b + c).
void distjaccard(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Ochiai: 1 - a / sqrt((a + b)(a + c)).
void distochiai(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Kulczynski: 1 - (a / (a + b) + a / (a + c)) / 2.
void distkulczynski(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Simpson: 1 - a / min(a + b, a + c).
void distsimpson(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Raup-Crick (Raup and Crick 1979): for each pair of the lower triangle,
// mirrored, 1 - the share of 1000 random pairs of rows with the pair's numbers
// of presences (columns drawn without replacement, weighted by the column
// frequencies of presence) that share fewer presences than the pair does, ties
// counted half; 0 on the diagonal. Presences are known cells above 0. Draws
// from the program's generator in a fixed order, so it repeats only from the
// same position of the stream. err not used.
void distraupcrick(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);

// Sequence measures; cells hold the codes 1 = A, 2 = T (U), 3 = C, 4 = G.
// Hamming (p-distance): the share of the k shared columns that differ. k = 0 fails.
void disthamming(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Jukes and Cantor (1969): -3/4 ln(1 - 4p/3); p >= 0.75 fails. k = 0 fails.
void distjukescantor(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Kimura (1980) two-parameter: -1/2 ln(1 - 2P - Q) - 1/4 ln(1 - 2Q), P and Q
// the shares of transitions and transversions; 1 where undefined. k = 0 fails.
void distkimura(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Tajima and Nei (1984): -b ln(1 - p/b), b from the pair's nucleotide and
// nucleotide-pair frequencies. Fails on a code outside 1..4, a pair without
// shared columns, a nucleotide absent from a pair, or p/b >= 1.
void disttajimanei(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Tamura (1992): -C ln(1 - P/C - Q) - (1 - C)/2 ln(1 - 2Q), C = 2 t (1 - t), t
// the pair's G+C content; 1 where undefined. Fails on a code outside 1..4, a
// pair without shared columns, or C = 0.
void disttamura(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);

// User-supplied matrices: data[1..M][1..M] taken as the matrix (N not used;
// cells the data do not have become missingvalue).
// result := data (a distance matrix).
void userdistance(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N);
// result := data[1][1] - data (a similarity matrix with its largest value first).
void distusersimilarity(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N);
// result := data (a similarity matrix).
void usersimilarity(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N);
// result := -data.
void simuserdistance(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N);

// Distance in metres along the WGS84 ellipsoid between rows holding latitude
// (column 1) and longitude (column 2) in degrees, by Vincenty's (1975) inverse
// formula; N is not used. A pair that has not converged within 99 updates of
// lambda gets NaN and sets err (notconverged, a failure without words); the
// other pairs are computed.
void geodesicdist(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);

// Similarity wrappers: -d.
void simeuclidean(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simgower(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simchord(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simmanhattan(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simmahalanobis(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simhamming(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simjukescantor(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simkimura(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simtajimanei(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
// Similarity wrappers: 1 - d.
void simbraycurtis(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simcosine(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simmorisita(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simhorn(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simcorrelation(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simrho(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simdice(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simjaccard(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simochiai(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simkulczynski(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simsimpson(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);
void simraupcrick(const TarrayDD& data, TarrayDD& result, std::int32_t M, std::int32_t N, std::int32_t& err);

// Per column c = 1..N of the data rows 1..M (entry c; entry 0 unused):
// whether two of its known values differ in binary but are equal within
// rounding (rangewithinrounding, roundingzero.h). Only in such a column
// does valuedifference, which the builders take, differ from x - y.
std::vector<char> roundingtiecolumns(const TarrayDD& data, std::int32_t M, std::int32_t N);

// Replaces result[1..M][1..M] by -d, or by 1 - d.
void negatedistances(TarrayDD& result, std::int32_t M);
void complementdistances(TarrayDD& result, std::int32_t M);

}  // namespace vemra
