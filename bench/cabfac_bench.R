# The peer figure for cabfac_bench: leave-one-out reconstruction of a CABFAC
# transfer function in base R, on the same 200 samples of 60 taxa: for every
# sample, the other samples scaled to unit length, eigen() of their taxa
# cross product, stats::varimax() of the loadings on the first 4
# eigenvectors, the rotated loadings, and lm.fit() of the environmental
# variable on the quadratic design (intercept, squares, cross products,
# linear terms); then the left-out sample predicted. Best of 3. Run with
# OPENBLAS_NUM_THREADS=1: threaded BLAS on 60 x 60 matrices only slows R down.
M <- 200; N <- 60
abundance <- function(r, i) {
  x <- r / 200; optimum <- i / 60
  1 + 40 * exp(-(x - optimum)^2 / 0.02) + 2 * sin(0.7 * r + 1.3 * i) + 2
}
taxa <- outer(1:M, 1:N, abundance)
env <- 2 + 25 * (1:M) / M
design <- function(F) {
  f <- ncol(F)
  cross <- do.call(cbind, lapply(1:(f - 1), function(i) F[, i] * F[, (i + 1):f, drop = FALSE]))
  cbind(1, F^2, cross, F)
}
loo <- function() {
  unit <- taxa / sqrt(rowSums(taxa^2))
  sapply(1:M, function(g) {
    W <- unit[-g, ]
    e <- eigen(crossprod(W), symmetric = TRUE)
    keep <- min(10, sum(e$values >= 1e-4))
    L <- W %*% e$vectors[, 1:keep]
    rot <- varimax(L[, 1:4], normalize = TRUE)$rotmat
    V <- e$vectors[, 1:4] %*% rot
    b <- lm.fit(design(W %*% V), env[-g])$coefficients
    sum(b * design(unit[g, , drop = FALSE] %*% V))
  })
}
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
cat(sprintf("CABFAC leave-one-out 200 x 60, 4 factors: %6.0f ms\n", best(loo)))
