# The peer figure for genestat_bench: ape's dist.dna with pairwise deletion
# on an alignment of the same shape (1000 sequences of 5000 sites, 2% gaps,
# 30% of the sites changed from the first sequence), the four matrices that
# the program's table summarises (raw p, JC69, transitions, transversions),
# best of 3.
library(ape)
set.seed(1)
n <- 1000; L <- 5000
bases <- c("a", "t", "c", "g")
first <- sample(bases, L, replace = TRUE)
m <- matrix(rep(first, each = n), n, L)
u <- matrix(runif(n * L), n, L)
m[u < 0.3] <- sample(bases, sum(u < 0.3), replace = TRUE)
m[u < 0.02] <- "-"
m[1, ] <- first
rownames(m) <- paste0("s", seq_len(n))
x <- as.DNAbin(m)
all4 <- function() for (model in c("raw", "JC69", "TS", "TV")) dist.dna(x, model = model, pairwise.deletion = TRUE)
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
cat(sprintf("dist.dna raw, JC69, TS, TV 1000 x 5000: %6.0f ms\n", best(all4)))
cat(sprintf("dist.dna raw alone 1000 x 5000:         %6.0f ms\n",
            best(function() dist.dna(x, model = "raw", pairwise.deletion = TRUE))))
