# The peer figures for nmds_bench: vegan::metaMDS (k = 2, trymax = 11, no
# autotransform) and MASS::isoMDS on the Bray-Curtis distances of 200, 500
# and 2000 rows, and cmdscale of the Euclidean distances of 2000 rows, best of 3,
# on the coenocline of nmds_bench.cpp. Sizes given as arguments
# (Rscript nmds_bench.R 500) time only those rows, without cmdscale.
# "Rscript nmds_bench.R euclidean" times once vegan::monoMDS (one random
# start, k = 2) and MASS::isoMDS on the Euclidean distances of 3000 rows of 10
# species, not rounded to counts (run it under /usr/bin/time -v for the peak memory);
# "euclidean monoMDS" runs monoMDS alone.
suppressMessages({library(vegan); library(MASS)})
coenocline <- function(M, N, whole = TRUE) {
  i <- seq_len(M); j <- seq_len(N)
  t <- outer(10 * i / M, 10 * j / N, "-")
  v <- 20 * exp(-t^2 / 4) + 3 * (1 + sin(0.7 * outer(i, j)))
  if (whole) floor(v) else v
}
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
args <- commandArgs(trailingOnly = TRUE)
if (length(args) && args[1] == "euclidean") {
  d <- dist(coenocline(3000, 10, FALSE))
  set.seed(1)
  t <- system.time(m <- monoMDS(d, k = 2))[["elapsed"]]
  cat(sprintf("monoMDS 3000 rows, one start: %8.1f s, %d iterations, stress %.4f\n", t, m$iters, m$stress))
  if (length(args) > 1) quit()
  t <- system.time(s <- isoMDS(d, k = 2, trace = FALSE))[["elapsed"]]
  cat(sprintf("isoMDS 3000 rows:             %8.1f s, stress %.4f\n", t, s$stress / 100))
  quit()
}
sizes <- as.integer(args)
for (M in if (length(sizes)) sizes else c(200, 500, 2000)) {
  x <- coenocline(M, 30)
  d <- vegdist(x, "bray")
  cat(sprintf("metaMDS %d rows:   %8.0f ms\n", M, best(function()
    metaMDS(x, distance = "bray", k = 2, trymax = 11, autotransform = FALSE, wascores = TRUE, trace = 0))))
  cat(sprintf("isoMDS %d rows:    %8.0f ms\n", M, best(function() isoMDS(d, k = 2, trace = FALSE))))
}
if (length(sizes)) quit()
x <- coenocline(2000, 30)
cat(sprintf("cmdscale 2000 rows: %8.0f ms\n", best(function() cmdscale(dist(x), k = 2, eig = TRUE))))
