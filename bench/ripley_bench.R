# Peer of ripley_bench: spatstat's Kest with the isotropic correction at the
# window's 100 distances (r = 0 first, as Kest requires), on uniform patterns
# in a 100 x 60 rectangle: the envelope's 400 patterns of 2000 points, then
# the median of 5 single patterns of 2000 and of 8000 points (nlarge = Inf
# keeps the isotropic correction past 3000 points). Elapsed and CPU ms. Run by
# hand, on one BLAS thread (OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 Rscript
# bench/ripley_bench.R); CI never runs it.
suppressMessages(library(spatstat.explore))
set.seed(1)

window <- owin(c(0, 100), c(0, 60))
d <- (1:100) * 30 / 100
kest <- function(n) {
  X <- ppp(runif(n, 0, 100), runif(n, 0, 60), window = window, check = FALSE)
  Kest(X, r = c(0, d), correction = "isotropic", nlarge = Inf)
}
times <- function(f) {
  t <- system.time(f())
  c(t[["elapsed"]], t[["user.self"]] + t[["sys.self"]]) * 1000
}
median_times <- function(f, repeats = 5) apply(sapply(seq_len(repeats), function(i) times(f)), 1, median)

t <- times(function() for (i in 1:400) kest(2000))
cat(sprintf("spatstat %s Kest isotropic, 400 patterns of 2000: %8.0f ms (CPU %8.0f ms)\n",
            packageVersion("spatstat.explore"), t[1], t[2]))
for (n in c(2000, 8000)) {
  t <- median_times(function() kest(n))
  cat(sprintf("spatstat Kest isotropic, one pattern of %d: %8.1f ms (CPU %8.1f ms)\n", n, t[1], t[2]))
}
