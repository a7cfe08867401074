# The peer figures for embedding_bench: vegan::isomap and (when installed)
# uwot::umap on data of the same kind, 2000 rows of 10 variables along a
# noisy curve, best of 3, each from the data (distances included).
suppressMessages(library(vegan))
set.seed(1)
M <- 2000
N <- 10
i <- seq_len(M)
j <- seq_len(N)
x <- 3 * sin(0.7 * outer(3 * i / M, j)) + 0.3 * matrix(rnorm(M * N), M, N)
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
k <- M %/% 10 + 1
cat(sprintf("vegan::isomap 2000 rows, k = %d: %6.0f ms\n", k, best(function() isomap(dist(x), k = k, ndim = 2))))
if (requireNamespace("uwot", quietly = TRUE)) {
  cat(sprintf("uwot::umap 2000 rows, 100 epochs: %6.0f ms\n",
              best(function() uwot::umap(x, n_neighbors = 15, n_epochs = 100, n_threads = 8))))
} else {
  cat("uwot is not installed\n")
}
