#pragma once
// Nonlinear ordination of rows in a plane from their distance matrix: the
// spectral embedding (Laplacian eigenmap of the nearest-neighbour graph;
// Belkin and Niyogi 2003) and its refinement by UMAP (McInnes, Healy and
// Melville 2018) with a fixed number of full gradient steps on the cross
// entropy between the data's fuzzy neighbour graph and the embedding's own
// similarities. Deterministic: no random draws, every pair in every step.
// Matrices are used from index 1, (n + 1) x (n + 1).

#include <QStringList>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

namespace vemra {

enum class Tumapmethod { spectral, umap };

struct Tumapoptions {
  Tumapmethod method = Tumapmethod::spectral;
  std::int32_t embedneighbours = 50;  // neighbours of the spectral graph
  bool kernel = false;                // heat-kernel edge weights
  std::int32_t umapneighbours = 15;   // target neighbour count of the fuzzy graph
  double mindist = 0.2;
  std::int32_t iterations = 100;
};

struct Tumapresult {
  TarrayDD yfinal;  // (n + 1) x 3: row r's coordinates in columns 1 and 2
  double a = 0, b = 0;  // the embedding's similarity curve (UMAP only)
  QStringList warnings;  // "Jacobi did not converge" of the spectral embedding: its last estimates are kept
};

// The fuzzy memberships of a row: p[j] := exp(-max(0, dist[row][j] - rho) /
// sigma), j = 1..n (the row itself gets 1).
void prob_high_dim(const TarrayDD& dist, std::int32_t n, std::int32_t row, double rho, double sigma, TarrayD& p);
// The sigma whose memberships of the row make 2^(sum of p) equal target:
// bisection of [0, 1000] in at most 20 passes, stopping early within 1e-5;
// the result is the midpoint tried last.
double sigma_binary_search(const TarrayDD& dist, std::int32_t n, std::int32_t row, double rho, double target);
// Least-squares fit (levmarfit, model 99, from a = b = 1) of 1 / (1 + a x^(2b))
// to the curve 1 for x < min_dist, exp(min_dist - x) beyond, at x = 0, 0.01,
// ..., 9.99.
void find_ab(double& a, double& b, double min_dist);
// The Laplacian eigenmap: the graph joining each row to its `neighbours`
// nearest rows (foreachnearest), weighted 1 or, with kernel,
// exp(-dist / (0.02 m)) for m the largest entry below the diagonal; the
// symmetric normalised Laplacian I - D^-1/2 A D^-1/2; y[r][c] := the
// eigenvector of its (c + 1)-th smallest eigenvalue, c = 1, 2 (0 where there
// is none), its components within rounding of 0 exactly 0
// (clearvectorresidues). Rows without an edge make it undefined (NaN). False when the
// eigenanalysis did not converge (symeigensorted; the last estimates kept).
bool SpectralEmbedding(const TarrayDD& dist, std::int32_t n, TarrayDD& y, std::int32_t neighbours, bool kernel);
// One gradient of the cross entropy at the embedding Y (columns 1, 2):
// with D the squared distances between the rows of Y, W = 1 / (a D^b + 1),
// Z = 1 / (D + 0.001), Q = (1 - P) Z with a zero diagonal and each row
// divided by its sum, F = a P (D + 1e-8)^(b - 1) - Q:
// grad[i][d] = 2 b sum_j F W (Y[i][d] - Y[j][d]). Each Q[i][j] is summed in
// ascending order of l by one thread, so the result does not depend on the
// number of threads; rows are worked on in parallel, one block at a time,
// without n x n planes of D, W or F.
void CE_gradient(TarrayDD& grad, const TarrayDD& P, const TarrayDD& Y, std::int32_t n, double a, double b);

// The whole computation on the distances dist[1..n][1..n], which are
// squared in place (the spanning tree of the plot uses them so), those
// beyond 2^-64 .. 2^64 in their power-of-two unit (ordinaryunitscale). progress
// gets the percent of the gradient steps done.
Tumapresult umap(TarrayDD& dist, std::int32_t n, const Tumapoptions& o, const std::function<void(int)>& progress);

}  // namespace vemra
