# Peer of shapepca_bench: prcomp over the same numbers of resamples of
# matrices of the same shapes (200 x 80 with 2000 resamples, with and
# without first filling 5 % missing cells by column means, and 300 x 20 logged
# measurements with 1999 resamples for the allometric coefficients).
set.seed(1)
shape <- function(M, N, missing) {
  X <- t(sapply(1:M, function(i) sin(1:N) + 0.05 * rnorm(1) * cos(0.3 * (1:N)) +
                  0.02 * rnorm(1) * sin(0.7 * (1:N)) + 0.01 * rnorm(N)))
  X[runif(M * N) < missing] <- NA
  X
}
boot_eig <- function(X, B) {
  X <- apply(X, 2, function(c) { c[is.na(c)] <- mean(c, na.rm = TRUE); c })
  sapply(1:B, function(b) { p <- prcomp(X[sample(nrow(X), replace = TRUE), ]); 100 * p$sdev^2 / sum(p$sdev^2) })
}
for (missing in c(0, 0.05)) {
  X <- shape(200, 80, missing)
  t <- system.time(boot_eig(X, 2000))[["elapsed"]]
  cat(sprintf("shape bootstrap 200 x 80, B = 2000, %g%% missing: %.0f ms\n", 100 * missing, 1000 * t))
}
size <- rnorm(300)
L <- sapply(1:20, function(j) (0.8 + 0.02 * j) * size + 0.05 * rnorm(300))
t <- system.time(sapply(1:1999, function(b) { v <- prcomp(L[sample(300, replace = TRUE), ])$rotation[, 1]; v / mean(v) }))[["elapsed"]]
cat(sprintf("allometry 300 x 20, 1999 resamples: %.0f ms\n", 1000 * t))
