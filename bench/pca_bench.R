# The peer figures for pca_bench: R's prcomp on matrices of the same shapes
# (5000 x 200 with and without scaling, 200 x 2000), best of 3, and dist()
# of the 5000 rows for the distance matrix the program computes as well.
set.seed(1)
make <- function(M, N) {
  f <- matrix(rnorm(3 * M), M, 3)
  j <- seq_len(N)
  outer(f[, 1], sin(j)) + 0.5 * outer(f[, 2], cos(0.3 * j)) + 0.2 * f[, 3] + matrix(rnorm(M * N), M, N)
}
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
x <- make(5000, 200)
y <- make(200, 2000)
cat(sprintf("prcomp 5000 x 200:               %6.0f ms\n", best(function() prcomp(x))))
cat(sprintf("prcomp 5000 x 200, scale. = TRUE: %6.0f ms\n", best(function() prcomp(x, scale. = TRUE))))
cat(sprintf("prcomp 200 x 2000:               %6.0f ms\n", best(function() prcomp(y))))
cat(sprintf("dist 5000 x 200:                 %6.0f ms\n", best(function() dist(x))))
