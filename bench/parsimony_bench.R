# The peer figure for parsimony_bench: phangorn is not installed here, so the
# peer is a Fitch length evaluation written in R (Fitch 1971; state sets as
# bit masks, vectorised over the characters, nodes in ape's post-order) of
# random trees (ape::rtree) on a 100 x 200 matrix of four states: trees
# evaluated per second, best of 3 runs of 200 trees.
library(ape)
set.seed(1)
n <- 100; m <- 200
x <- matrix(bitwShiftL(1L, sample(0:3, n * m, replace = TRUE)), n, m)
fitchlength <- function(tree) {
  e <- reorder(tree, "postorder")$edge
  sets <- matrix(0L, 2 * n - 1, m)
  sets[1:n, ] <- x
  steps <- 0L
  for (i in seq(1, nrow(e), by = 2)) {
    p <- e[i, 1]; a <- sets[e[i, 2], ]; b <- sets[e[i + 1, 2], ]
    both <- bitwAnd(a, b)
    empty <- both == 0L
    steps <- steps + sum(empty)
    sets[p, ] <- ifelse(empty, bitwOr(a, b), both)
  }
  steps
}
trees <- lapply(1:200, function(i) rtree(n, rooted = TRUE))
best <- min(replicate(3, system.time(for (t in trees) fitchlength(t))[["elapsed"]]))
cat(sprintf("R Fitch evaluation, 100 taxa x 200 characters: %.0f trees/s\n", 200 / best))
