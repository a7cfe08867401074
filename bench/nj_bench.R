# The peer figures for nj_bench: ape::nj on the Jukes-Cantor distances
# (ape::dist.dna, model "JC69") of 2000 sequences of 500 sites, and
# ape::boot.phylo with B = 100 on 200 such sequences (each replicate's
# distances and tree). The sequences evolve as in nj_bench.cpp: each copies
# an earlier one with 3 % of its sites redrawn.
library(ape)
set.seed(7)
sequences <- function(m, n) {
  x <- matrix("a", m, n)
  x[1, ] <- sample(c("a", "c", "g", "t"), n, replace = TRUE)
  for (i in 2:m) {
    from <- sample.int(i - 1, 1)
    x[i, ] <- x[from, ]
    redraw <- runif(n) < 0.03
    x[i, redraw] <- sample(c("a", "c", "g", "t"), sum(redraw), replace = TRUE)
  }
  rownames(x) <- paste0("s", 1:m)
  as.DNAbin(x)
}
x <- sequences(2000, 500)
t <- min(replicate(3, system.time(nj(dist.dna(x, "JC69")))[["elapsed"]]))
cat(sprintf("ape::nj, 2000 x 500 JC: %.0f ms\n", 1000 * t))
y <- sequences(200, 500)
tree <- nj(dist.dna(y, "JC69"))
t <- min(replicate(3, system.time(
  boot.phylo(tree, y, function(z) nj(dist.dna(z, "JC69")), B = 100, quiet = TRUE))[["elapsed"]]))
cat(sprintf("ape::boot.phylo B = 100, 200 x 500: %.0f ms\n", 1000 * t))
