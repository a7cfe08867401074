# The peer figures for twowayanova_bench: the same 200,000 values in the 12 x 12
# layout; R's type II sums of squares from the two lm fits (main effects and
# full model) and the marginal one-way fits, and ptukey over the 1,584 pairs of
# cells of the interaction view, best of 3.
n <- 200000; levels <- 12; k <- 1:n
a <- (k * 7) %% levels + 1; b <- (k * 13 + k %/% 97) %% levels + 1
y <- 50 + 0.3 * a - 0.2 * b + 0.05 * a * b + sin(k * 0.37) * 2
A <- factor(a); B <- factor(b)
best <- function(f) min(replicate(3, system.time(f())[["elapsed"]])) * 1000
anova2 <- function() {
  rss <- function(m) sum(resid(m)^2)
  main <- lm(y ~ A + B); full <- lm(y ~ A * B)
  c(rss(lm(y ~ B)) - rss(main), rss(lm(y ~ A)) - rss(main), rss(main) - rss(full))
}
cm <- tapply(y, list(A, B), mean); cn <- table(A, B)
mse <- sum(resid(lm(y ~ A * B))^2) / (n - levels^2)
tukey <- function() {
  p <- c()
  for (a1 in 1:levels) for (b1 in 1:levels) for (a2 in a1:levels) for (b2 in 1:levels)
    if ((a2 > a1 || b2 > b1) && (a1 == a2 || b1 == b2)) {
      q <- abs(cm[a1, b1] - cm[a2, b2]) / sqrt(mse / sqrt(cn[a1, b1] * cn[a2, b2]))
      p <- c(p, ptukey(q, levels^2, n - levels^2, lower.tail = FALSE))
    }
  p
}
cat(sprintf("two-way ANOVA, type II, 200000 values: %6.0f ms\n", best(anova2)))
cat(sprintf("ptukey over 1584 cell pairs:          %6.0f ms\n", best(tukey)))
