# The vegan peer of distance_bench: vegdist on matrices of the same shapes and
# kind (abundances: 0 with the given probability, else uniform in (0, 10)),
# Euclidean and Bray-Curtis of 2000 x 100, Mahalanobis of 1000 x 50; the
# median of 5 runs. Run by hand (Rscript bench/distance_bench.R); CI never
# runs it.
library(vegan)
set.seed(1)
community <- function(m, n, zeros) {
  x <- matrix(10 * runif(m * n), m, n)
  x[matrix(runif(m * n) < zeros, m, n)] <- 0
  x
}
median_ms <- function(f) median(replicate(5, system.time(f())[["elapsed"]])) * 1000
a <- community(2000, 100, 0.3)
b <- community(1000, 50, 0)
cat(sprintf("vegan %s vegdist euclidean 2000 x 100:  %6.1f ms\n", packageVersion("vegan"),
            median_ms(function() vegdist(a, "euclidean"))))
cat(sprintf("vegan vegdist bray 2000 x 100:       %6.1f ms\n", median_ms(function() vegdist(a, "bray"))))
cat(sprintf("vegan vegdist mahalanobis 1000 x 50: %6.1f ms\n", median_ms(function() vegdist(b, "mahalanobis"))))
