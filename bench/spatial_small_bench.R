# Base-R peers of spatial_small_bench, written as a user without spatial
# packages would: the quadrat-count permutation test (9999 redistributions
# of Sx = 1e5 individuals over 100 quadrats by replicate, sample.int and
# tabulate, with Morisita's index of each) and a Moran's I correlogram of
# n = 5000 points in 100 distance classes (the distance matrix once, then a
# binary weight matrix per class with I and its randomisation variance as
# moran.test computes them). One run each, elapsed ms. Run by hand
# (Rscript bench/spatial_small_bench.R); CI never runs it.
set.seed(1)

nq <- 100
counts <- tabulate(sample.int(nq, 1e5, TRUE), nq)
morisita <- function(x) {
  s <- sum(x)
  length(x) * (sum(x^2) - s) / (s^2 - s)
}
quadrats <- function() {
  sx <- sum(counts)
  observed <- abs(morisita(counts) - 1)
  perm <- replicate(9999, tabulate(sample.int(nq, sx, TRUE), nq))
  (sum(abs(apply(perm, 2, morisita) - 1) > observed) + 1) / 10000
}

n <- 5000
xy <- cbind(100 * runif(n), 60 * runif(n))
z <- xy[, 1] / 50 + rnorm(n)
correlogram <- function(bins = 100) {
  d <- as.matrix(dist(xy))
  zc <- z - mean(z)
  s2 <- sum(zc^2)
  b2 <- n * sum(zc^4) / s2^2
  w <- max(d) / bins
  sapply(seq_len(bins), function(j) {
    W <- (d >= (j - 1.5) * w & d < (j - 0.5) * w) * 1
    diag(W) <- 0
    S0 <- sum(W)
    if (S0 == 0) return(c(NA, NA))
    I <- n / S0 * sum(zc * (W %*% zc)) / s2
    S1 <- 0.5 * sum((W + t(W))^2)
    S2 <- sum((rowSums(W) + colSums(W))^2)
    V <- n * ((n^2 - 3 * n + 3) * S1 - n * S2 + 3 * S0^2) / ((n - 1) * (n - 2) * (n - 3) * S0^2) -
      b2 * ((n^2 - n) * S1 - 2 * n * S2 + 6 * S0^2) / ((n - 1) * (n - 2) * (n - 3) * S0^2) - 1 / (n - 1)^2
    c(I, V)
  })
}
ms <- function(f) system.time(f())[["elapsed"]] * 1000
cat(sprintf("R %s quadrat permutations (9999 x 1e5 on 100): %8.0f ms\n", getRversion(), ms(quadrats)))
cat(sprintf("R %s Moran correlogram (n = 5000, 100 classes): %8.0f ms\n", getRversion(), ms(correlogram)))
