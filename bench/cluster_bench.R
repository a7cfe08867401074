# The peer figures for cluster_bench: stats::hclust on 4000 x 10 and 8000 x 20
# uniform random rows (average, single, ward.D2, complete), and a 100-replicate column
# bootstrap of average linkage on 500 x 20 written as pvclust's r = 1 loop
# (fastcluster and pvclust are not installed here): resample the columns,
# dist, hclust, compare the clusters with the original tree's.
set.seed(3)
for (size in list(c(4000, 10), c(8000, 20))) {
  x <- matrix(runif(size[1] * size[2]), size[1], size[2])
  d <- dist(x)
  for (m in c("average", "single", "ward.D2", "complete")) {
    t <- min(replicate(3, system.time(hclust(d, m))[["elapsed"]]))
    cat(sprintf("hclust %s, %d x %d: %.0f ms\n", m, size[1], size[2], 1000 * t))
  }
}
y <- matrix(runif(500 * 20), 500, 20)
clusters <- function(hc) {
  n <- nrow(hc$merge); sets <- vector("list", n)
  for (i in seq_len(n)) {
    side <- function(k) if (k < 0) -k else sets[[k]]
    sets[[i]] <- sort(c(side(hc$merge[i, 1]), side(hc$merge[i, 2])))
  }
  vapply(sets, paste, "", collapse = ",")
}
orig <- clusters(hclust(dist(y), "average"))
boot <- function() {
  counts <- integer(length(orig))
  for (b in 1:100) {
    z <- y[, sample.int(20, 20, replace = TRUE)]
    counts <- counts + (orig %in% clusters(hclust(dist(z), "average")))
  }
  counts
}
t <- min(replicate(3, system.time(boot())[["elapsed"]]))
cat(sprintf("bootstrap of average linkage, 100 replicates, 500 x 20: %.0f ms\n", 1000 * t))
