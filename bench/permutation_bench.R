# The peer figures for permutation_bench: vegan's anosim, adonis2 and
# betadisper with permutest on the same table (500 rows of 50 taxa in 5
# groups, counts from the same formula), Bray-Curtis, 9999 permutations,
# one run each (anosim alone takes minutes). Prints the statistic, p and the
# elapsed seconds.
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
