# The peer figures for fisher_bench: R's fisher.test (the same network
# algorithm) on the three tables, and chisq.test's Monte Carlo p of the 5 x 8
# table from 999,999 random tables with its margins (the same AS 159 draws).
# Prints each p and the elapsed seconds.
timed <- function(label, expr) {
  t <- system.time(r <- expr)[["elapsed"]]
  cat(sprintf("%-28s %8.3f s   %s\n", label, t, format(r, digits = 6)))
}
t58 <- matrix(c(3, 2, 4, 1, 5, 3, 2, 3,
                2, 4, 3, 3, 2, 3, 4, 2,
                4, 3, 2, 5, 3, 2, 3, 3,
                3, 3, 4, 2, 3, 4, 2, 2,
                2, 3, 2, 4, 2, 3, 4, 6), nrow = 5, byrow = TRUE)
t44 <- matrix(c(8, 5, 7, 6, 6, 7, 5, 8, 7, 6, 8, 5, 5, 7, 6, 4), nrow = 4, byrow = TRUE)
t23 <- matrix(c(850, 820, 830, 840, 810, 850), nrow = 2, byrow = TRUE)
timed("fisher 5x8 n=120", fisher.test(t58, workspace = 2e8)$p.value)
timed("fisher 4x4 n=100", fisher.test(t44, workspace = 2e8)$p.value)
timed("fisher 2x3 n=5000", fisher.test(t23, workspace = 2e8)$p.value)
set.seed(1)
timed("monte carlo 5x8, 999999", chisq.test(t58, simulate.p.value = TRUE, B = 999999)$p.value)
