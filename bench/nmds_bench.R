# The peer figures for nmds_bench: vegan::metaMDS (k = 2, trymax = 11, no
# autotransform) and MASS::isoMDS on the Bray-Curtis distances of 200, 500
# and 2000 rows, and cmdscale of the Euclidean distances of 2000 rows, best of 3,
# on the coenocline of nmds_bench.cpp. Sizes given as arguments
# (Rscript nmds_bench.R 500) time only those rows, without cmdscale.
suppressMessages({library(vegan); library(MASS)})
coenocline <- function(M, N) {
  i <- seq_len(M); j <- seq_len(N)
  t <- outer(10 * i / M, 10 * j / N, "-")
  floor(20 * exp(-t^2 / 4) + 3 * (1 + sin(0.7 * outer(i, j))))
}
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
sizes <- as.integer(commandArgs(trailingOnly = TRUE))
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
