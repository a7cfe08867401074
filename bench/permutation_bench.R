# The peer figures for permutation_bench: vegan's anosim, adonis2 and
# betadisper with permutest on the same table (500 rows of 50 taxa in 5
# groups, counts from the same formula), Bray-Curtis, 9999 permutations,
# one run each (anosim alone takes minutes); adonis2 of the crossed 5 x 4
# design; vegan's mantel of the table against 500 points; indicator values
# by their formula with 9999 permutations of the groups (labdsv's indval is
# not installed here; this loop is what it computes). Prints the statistic,
# p and the elapsed seconds.
suppressMessages(library(vegan))
n <- 500; taxa <- 50
g <- (seq_len(n) - 1) %% 5 + 1
x <- outer(seq_len(n), seq_len(taxa), function(i, j) {
  floor(3 * (1 + sin(1.3 * j + 0.9 * g[i])) + 8 * (1 + sin(0.37 * i + 0.7 * j)))
})
d <- vegdist(x, "bray")
f <- factor(g)
timed <- function(label, expr) {
  t <- system.time(r <- expr)[["elapsed"]]
  cat(sprintf("%-30s %8.1f s\n", label, t))
  r
}
a <- timed("anosim", anosim(d, f, permutations = 9999))
cat("ANOSIM R", a$statistic, "p", a$signif, "\n")
ad <- timed("adonis2", adonis2(d ~ f, permutations = 9999))
cat("PERMANOVA F", ad$F[1], "p", ad$`Pr(>F)`[1], "\n")
bd <- betadisper(d, f, type = "centroid", bias.adjust = FALSE)
pt <- timed("betadisper + permutest", permutest(betadisper(d, f, type = "centroid", bias.adjust = FALSE),
                                                 permutations = 9999))
cat("PERMDISP F", pt$tab$F[1], "p", pt$tab$`Pr(>F)`[1], "\n")

B <- factor((seq_len(n) - 1) %/% 5 %% 4 + 1)
a2 <- timed("adonis2 A * B", adonis2(d ~ f * B, by = "terms", permutations = 9999))
cat("Two-way PERMANOVA F", a2$F[1:3], "p", a2$`Pr(>F)`[1:3], "\n")
i <- seq_len(n)
xy <- cbind(cos(0.37 * i) + i / 500, sin(0.11 * i))
m <- timed("mantel", mantel(d, dist(xy), permutations = 9999))
cat("Mantel r", m$statistic, "p", m$signif, "\n")
indvals <- function(gr) {
  a <- rowsum(x, gr) / tabulate(gr)
  s <- colSums(a)
  A <- sweep(a, 2, ifelse(s == 0, 1, s), "/")
  B <- rowsum((x > 0) * 1, gr) / tabulate(gr)
  100 * A * B
}
iv <- timed("indval", {
  obs <- indvals(g)
  reached <- matrix(0, nrow(obs), ncol(obs))
  for (r in 1:9999) reached <- reached + (indvals(sample(g)) >= obs * (1 - 1e-12))
  list(obs = obs, p = (reached + 1) / 10000)
})
cat("IndVal group 1 taxon 1", iv$obs[1, 1], "p", iv$p[1, 1], "\n")
