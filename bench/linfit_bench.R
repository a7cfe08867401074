# The peer figures for linfit_bench: for four x-y pairs of 10,000 points,
# lm, boot::boot with lm (R = 1999) and a permutation test of r by
# replicate(9999, cov(x, sample(y))); and the 9999 shuffles of one pair alone.
# Same model: y = 3 + 1.5 x + e, x ~ N(5, 2), e ~ N(0, 1). Single runs.
suppressMessages(library(boot))
n <- 10000
set.seed(1)
pairs <- lapply(1:4, function(k) { x <- rnorm(n, 5, 2); data.frame(x = x, y = 3 + 1.5 * x + rnorm(n)) })
onepair <- function(d) {
  fit <- lm(y ~ x, data = d)
  b <- boot(d, function(d, i) coef(lm(y ~ x, data = d[i, ])), R = 1999)
  p <- cov(d$x, d$y)
  count <- sum(replicate(9999, cov(d$x, sample(d$y))^2 >= p^2))
  (count + 1) / 10000
}
ms <- function(f) system.time(f())[["elapsed"]] * 1000
cat(sprintf("four pairs (lm, boot R = 1999, 9999 shuffles): %9.0f ms\n", ms(function() lapply(pairs, onepair))))
d <- pairs[[1]]
cat(sprintf("9999 shuffles of one pair:                     %9.0f ms\n",
            ms(function() replicate(9999, cov(d$x, sample(d$y))))))
